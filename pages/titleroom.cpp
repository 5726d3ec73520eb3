#include "titleroom.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPointer>
#include <QSpacerItem>
#include <QWidget>

namespace {

// A spacer of the title's width in the window's grid or column: a message
// box sets its size from its layout alone, and a fixed-size layout overrides
// any minimum set on the window. There a spacer adds no spacing around
// itself; other windows get a minimum width.
class TitleRoom : public QObject
{
    Q_OBJECT

public:
    explicit TitleRoom(QWidget *window) : QObject(window), window(window) { place(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Show comes before the window's own showEvent, where a message box
        // takes its size; by then it may have built a new layout.
        if (watched == window && (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange))
            place();
        return false;
    }

private:
    void place()
    {
        const int width = titleRoom(window);
        // A window given a fixed size by its code keeps it fixed, at least
        // as wide as its title.
        if (window->minimumWidth() == window->maximumWidth() && window->maximumWidth() < width)
            window->setFixedWidth(width);
        QLayout *layout = window->layout();
        if (!layout) {
            window->setMinimumWidth(qMax(window->minimumWidth(), width));
            return;
        }
        if (placedIn == layout) {
            if (spacer->sizeHint().width() != width) {
                spacer->changeSize(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
                layout->invalidate();
            }
            return;
        }
        spacer = new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        if (auto *grid = qobject_cast<QGridLayout *>(layout))
            grid->addItem(spacer, grid->rowCount(), 0, 1, qMax(1, grid->columnCount()));
        else if (auto *box = qobject_cast<QVBoxLayout *>(layout))
            box->addSpacerItem(spacer);
        else {
            delete spacer;
            spacer = nullptr;
            window->setMinimumWidth(qMax(window->minimumWidth(), width));
            return;
        }
        placedIn = layout;
    }

    QWidget *window;
    QPointer<QLayout> placedIn;
    QSpacerItem *spacer = nullptr;
};

} // namespace

int titleRoom(const QWidget *window)
{
    QFont bold = window->font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    return title.horizontalAdvance(window->windowTitle()) + 6 * title.height();
}

void fitTitle(QWidget *window)
{
    if (window->findChild<TitleRoom *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    window->installEventFilter(new TitleRoom(window));
}

#include "titleroom.moc"
