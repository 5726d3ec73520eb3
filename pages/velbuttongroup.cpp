/*
 * Builds a captioned row of checkable icon buttons in an exclusive QButtonGroup and keeps their
 * icons and caption in step with the selection. Buttons sit in row 1 of the grid, below a caption
 * spanning four columns. Three parallel lists hold each button, its icon name and its source name
 * at the button's row position. A selection made by click or by setButton goes through
 * selectByName, which gives each button its plain or selected icon and rewrites the caption.
 * Listeners hear of a click only after that, once as the button and once as its row index.
 */
#include "velbuttongroup.h"

#include "errormark.h"
#include "iconcache.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

// ":/icons/duplex-long.svg" is shown as ":/icons/duplex-long-selected.svg"
// once chosen.
QString selectedIconName(const QString &iconName)
{
    // Example: in ":/icons/error" no dot follows the last slash, so "-selected" is appended at the
    // very end.
    const int dot = iconName.lastIndexOf(QLatin1Char('.'));
    const int cut = dot > iconName.lastIndexOf(QLatin1Char('/')) ? dot : iconName.size();
    return QString(iconName).insert(cut, QLatin1String("-selected"));
}

} // namespace

VelButtonGroup::VelButtonGroup(QWidget *parent, const QString &caption)
    : QFrame(parent), m_caption(caption)
{
    m_captionLabel = new QLabel(caption, this);
    m_grid = new QGridLayout;
    m_grid->setSpacing(3);
    // The caption's normal colour is taken once, from the parent's palette when there is a parent;
    // setCaptionEnabledColor restores it later.
    m_captionColor = (parent ? parent->palette() : palette()).color(QPalette::WindowText);
    setStyleSheet(QStringLiteral("QPushButton{ border: none; outline: none; }"));
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    setFocusPolicy(Qt::StrongFocus);
    m_grid->addWidget(m_captionLabel, 0, 0, 1, 4, Qt::AlignLeft);
    m_grid->setContentsMargins(0, 0, 0, 0);
    setLayout(m_grid);
    // The selection follows the click before anyone hears of it.
    connect(m_group, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(setButton(QAbstractButton*)),
            Qt::UniqueConnection);
    connect(m_group, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(emit_buttonClicked(QAbstractButton*)));
}

// Buttons are added left to right in row 1, and this order is the index used by buttonAt,
// checkedIndex and the three lists. QButtonGroup gives each button an id of its own, and
// pushButton looks buttons up by that id, not by row position.
void VelButtonGroup::addButton(const QString &name, const QString &iconName, const QString &sourceName)
{
    QPushButton *button = new QPushButton(this);
    button->setAccessibleName(name);
    button->setIcon(cachedIcon(iconName));
    button->setIconSize(QSize(50, 50));
    button->setCheckable(true);
    button->setFocusPolicy(Qt::StrongFocus);
    m_buttons.append(button);
    m_iconNames.append(iconName);
    m_sourceNames.append(sourceName);
    m_group->addButton(button);
    m_grid->addWidget(button, 1, m_nextColumn, 1, 1, Qt::AlignLeft);
    ++m_nextColumn;
}

// An unmatched name falls back to the first button, so a non-empty row always ends up with a
// checked button; the plain caption is shown only for an empty row.
void VelButtonGroup::selectByName(const QString &name)
{
    bool matched = false;
    for (int i = 0; i < m_buttons.size(); ++i) {
        QPushButton *button = m_buttons.at(i);
        if (button->accessibleName() == name) {
            setIconIfChanged(button, cachedIcon(selectedIconName(m_iconNames.at(i))));
            button->setChecked(true);
            matched = true;
        } else {
            setIconIfChanged(button, cachedIcon(m_iconNames.at(i)));
        }
    }
    if (!matched && !m_buttons.isEmpty()) {
        setIconIfChanged(m_buttons.first(), cachedIcon(selectedIconName(m_iconNames.first())));
        m_buttons.first()->setChecked(true);
    }
    if (m_group->checkedButton())
        constructLabel();
    else
        m_captionLabel->setText(m_caption);
}

void VelButtonGroup::setButton(int index)
{
    // Positions outside the row are ignored.
    if (index < 0 || index >= m_buttons.size())
        return;
    selectByName(m_buttons.at(index)->accessibleName());
}

void VelButtonGroup::setButton(QAbstractButton *button)
{
    if (button)
        selectByName(button->accessibleName());
}

void VelButtonGroup::constructLabel()
{
    // Most pages give the caption its blank already ("Collate: "); one blank
    // before the choice either way.
    const QString separator = m_caption.isEmpty() || m_caption.back().isSpace() ? QString() : QStringLiteral(" ");
    // Example: caption "Collate:" with "On" checked reads "Collate: On".
    m_captionLabel->setText(m_caption + separator + checkedName());
}

QString VelButtonGroup::checkedName() const
{
    QAbstractButton *checked = m_group->checkedButton();
    return checked ? checked->accessibleName() : QString();
}

QString VelButtonGroup::checkedSourceName() const
{
    return m_sourceNames.value(checkedIndex());
}

int VelButtonGroup::checkedIndex() const
{
    // This is the checked button's position in the row, or -1 with none checked; for -1,
    // checkedSourceName gets an empty string from QStringList::value.
    QAbstractButton *checked = m_group->checkedButton();
    return checked ? m_buttons.indexOf(qobject_cast<QPushButton *>(checked)) : -1;
}

int VelButtonGroup::checkedPushButtonIndex() const
{
    return checkedIndex();
}

QStringList VelButtonGroup::buttonNames() const
{
    QStringList names;
    for (const QPushButton *button : m_buttons)
        names.append(button->accessibleName());
    return names;
}

QPushButton *VelButtonGroup::pushButton(int id) const
{
    return qobject_cast<QPushButton *>(m_group->button(id));
}

QPushButton *VelButtonGroup::buttonAt(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

void VelButtonGroup::setEnabled(bool enabled)
{
    // Disabling also greys the caption; Tab re-colours it afterwards where a locked group should
    // stay readable.
    QWidget::setEnabled(enabled);
    setCaptionEnabledColor(enabled);
}

void VelButtonGroup::setCaptionEnabledColor(bool enabled)
{
    QPalette palette = m_captionLabel->palette();
    palette.setBrush(m_captionLabel->foregroundRole(),
                     QBrush(enabled ? m_captionColor : QColor(QStringLiteral("#9f9e9e"))));
    m_captionLabel->setPalette(palette);
}

void VelButtonGroup::enableButton(QAbstractButton *button, bool on)
{
    // Does nothing while the group itself is disabled, so the group must be enabled before single
    // buttons are changed.
    if (button && isEnabled())
        button->setEnabled(on);
}

void VelButtonGroup::enableButton(int index, bool on)
{
    enableButton(buttonAt(index), on);
}

// Beyond the marker, this also sets a tooltip and style sheet. clearError removes the marker and
// the tooltip; markError touches only the marker.
void VelButtonGroup::setError(const QString &tip)
{
    m_captionLabel->setTextFormat(Qt::RichText);
    m_captionLabel->setText(withoutErrorMarker(m_captionLabel->text()) + errorMarker());
    m_captionLabel->setToolTip(tip);
    m_captionLabel->setStyleSheet(errorToolTipStyle());
}

void VelButtonGroup::clearError()
{
    m_captionLabel->setText(withoutErrorMarker(m_captionLabel->text()));
    m_captionLabel->setToolTip(QString());
}

void VelButtonGroup::markError(bool on)
{
    const QString text = withoutErrorMarker(m_captionLabel->text());
    if (on) {
        m_captionLabel->setTextFormat(Qt::RichText);
        m_captionLabel->setText(text + errorMarker());
    } else {
        m_captionLabel->setText(text);
    }
}

void VelButtonGroup::emit_buttonClicked(QAbstractButton *button)
{
    emit buttonClicked(button);
    // The index is the button's row position, or -1 for a button not in the row.
    emit buttonClicked(m_buttons.indexOf(qobject_cast<QPushButton *>(button)));
}
