// Renders every registered page and dialog, filled from a PPD, into PNGs so
// they can be looked at without a display:
//   qb_grab_pages PPD|auto LANG OUTDIR [NAME...]
// Each picture is OUTDIR/NAME-LANG.png; LANG is a locale name such as "de";
// "auto" fills each picture from the sample PPD it registered. With
// QB_GRAB_FRAMED set, under a window manager, each dialog is also taken as
// framed on the screen: OUTDIR/NAME-LANG-framed.png.
#include "globals.h"
#include "grabregistry.h"
#include "optionmodel.h"
#include "pageharness.h"
#include "ppdfile.h"
#include "startup.h"
#include "tab.h"
#include "veltabwidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QExposeEvent>
#include <QScreen>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <xcb/xcb.h>

static QList<GrabEntry> &registry()
{
    static QList<GrabEntry> entries;
    return entries;
}

int registerGrab(const GrabEntry &entry)
{
    registry().append(entry);
    return registry().size();
}

static int grabProblems = 0;

void noteGrabProblem(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    ++grabProblems;
}

// Whether a window is on the screen since it was last shown: exposed after
// its last show or hide. A picture's own steps may hide and show its dialog
// again (the account-ID editor closes after each ID it adds); an exposure
// from before that is no sign the window manager has mapped it anew.
class MapWatch : public QObject
{
    Q_OBJECT

public:
    explicit MapWatch(QWidget *target)
        : QObject(target), m_target(target)
    {
        target->installEventFilter(this);
    }
    bool mapped() const { return m_mapped; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_target && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
            m_mapped = false;
            // The window exists by the first show.
            if (!m_window && m_target->windowHandle()) {
                m_window = m_target->windowHandle();
                m_window->installEventFilter(this);
            }
        } else if (watched == m_window && event->type() == QEvent::Expose) {
            m_mapped = m_target->isVisible() && !static_cast<QExposeEvent *>(event)->region().isEmpty();
        }
        return false;
    }

private:
    QWidget *m_target;
    QWindow *m_window = nullptr;
    bool m_mapped = false;
};

// The window manager's frame round a window, title bar included, in screen
// coordinates, as the X server has it now: Qt's frame geometry is the
// window's own with margins read once, which go stale when the window manager
// frames it anew. Empty while the window is not framed.
static QRect frameOnScreen(xcb_connection_t *connection, WId window)
{
    xcb_window_t child = xcb_window_t(window);
    xcb_window_t root = XCB_NONE;
    xcb_window_t parent = XCB_NONE;
    // Up to the window whose parent is the root: the frame.
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, child), nullptr);
        if (!tree)
            return QRect();
        root = tree->root;
        parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_NONE)
            break;
        child = parent;
    }
    if (child == xcb_window_t(window) || parent != root)
        return QRect();
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, child), nullptr);
    if (!geometry)
        return QRect();
    const QRect frame(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                      geometry->height + 2 * geometry->border_width);
    std::free(geometry);
    return frame;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setStyle(QStringLiteral("Fusion"));
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: qb_grab_pages PPD|auto LANG OUTDIR [NAME...]\n");
        return 2;
    }
    QTranslator translator;
    installTranslation(translator, args.at(1));

    // No settings file: every page shows the PPD's defaults.
    QTemporaryDir home;
    userSettingsDir = home.path() + QLatin1Char('/');
    currentProfilePath = home.path() + QLatin1String("/Sample.cfg");

    QList<GrabEntry> entries = registry();
    std::sort(entries.begin(), entries.end(), [](const GrabEntry &a, const GrabEntry &b) {
        return a.order != b.order ? a.order < b.order : qstrcmp(a.name, b.name) < 0;
    });
    const QStringList wanted = args.mid(3);
    const bool framed = qEnvironmentVariableIsSet("QB_GRAB_FRAMED");
    xcb_connection_t *x = framed ? xcb_connect(nullptr, nullptr) : nullptr;
    if (framed && xcb_connection_has_error(x)) {
        std::fprintf(stderr, "framed pictures need the X server of $DISPLAY\n");
        return 1;
    }
    QDir().mkpath(args.at(2));
    int failures = 0;
    for (const GrabEntry &entry : qAsConst(entries)) {
        if (!wanted.isEmpty() && !wanted.contains(QLatin1String(entry.name)))
            continue;
        const QString ppdPath = args.at(0) == QLatin1String("auto")
                                    ? QStringLiteral(QB_SOURCE_DIR "/") + QLatin1String(entry.ppd)
                                    : args.at(0);
        PpdFile ppd(ppdPath);
        if (!ppd.isOpen()) {
            std::fprintf(stderr, "%s\n", qPrintable(ppd.errorString()));
            ++failures;
            continue;
        }
        OptionModel model;
        model.setPrinterName(QStringLiteral("Sample"));
        OptionModel::loadFromPPD(ppd.ppd(), &model);
        currentOptionModel = &model;
        PageHarness harness;
        QWidget *target = entry.build(&harness);
        for (Tab *page : harness.pages()) {
            page->updateTexts();
            if (page->isSupported())
                page->reloadPage();
        }
        harness.setConstraints();
        if (entry.settle)
            entry.settle(target, &harness);
        // The main dialog's tab strip and page area (605x622 there).
        harness.tabWidget()->applyDialogStyle();
        harness.resize(800, 644);
        harness.show();
        MapWatch *watch = framed && target->isWindow() ? new MapWatch(target) : nullptr;
        if (target->isWindow())
            target->show();
        QApplication::processEvents();
        // Under load the window manager maps and frames a window late (a
        // shown again one too), and the window may take another size then:
        // wait for both since its last show, then until the frame and the
        // window have kept their place and size for a moment, so both
        // pictures show the window's last size, drawn whole; at most 5 s.
        QRect frame;
        qint64 steadySince = -1;
        if (framed && target->isWindow()) {
            QElapsedTimer clock;
            clock.start();
            QSize size;
            while (clock.elapsed() < 5000 && (steadySince < 0 || clock.elapsed() - steadySince < 700)) {
                QApplication::processEvents(QEventLoop::AllEvents, 50);
                const QRect now = watch->mapped() ? frameOnScreen(x, target->winId()) : QRect();
                if (now != frame || target->size() != size || now.isEmpty()) {
                    frame = now;
                    size = target->size();
                    steadySince = now.isEmpty() ? -1 : clock.elapsed();
                }
            }
        }
        QWidget *shot = qobject_cast<Tab *>(target) ? static_cast<QWidget *>(&harness) : target;
        const QString out = QStringLiteral("%1/%2-%3.png").arg(args.at(2), QLatin1String(entry.name), args.at(1));
        if (shot->grab().save(out)) {
            std::printf("%s\n", qPrintable(out));
        } else {
            std::fprintf(stderr, "could not save %s\n", qPrintable(out));
            ++failures;
        }
        // A dialog as the window manager frames it, title bar included: the
        // title is the window manager's to cut.
        if (framed && target->isWindow()) {
            const QString framedOut = QStringLiteral("%1/%2-%3-framed.png").arg(args.at(2), QLatin1String(entry.name), args.at(1));
            const QRect screenRect = QGuiApplication::primaryScreen()->geometry();
            // A window not framed in time, or framed partly off the screen,
            // gives no picture rather than a scrap of one.
            if (steadySince < 0 || !screenRect.contains(frame)
                || !frame.contains(target->geometry())) {
                std::fprintf(stderr, "%s: the window manager did not frame %s whole on the screen (frame %d,%d %dx%d)\n",
                             qPrintable(framedOut), entry.name, frame.x(), frame.y(), frame.width(), frame.height());
                ++failures;
            } else if (QGuiApplication::primaryScreen()->grabWindow(0).copy(frame).save(framedOut)) {
                std::printf("%s\n", qPrintable(framedOut));
            }
        }
    }
    currentOptionModel = nullptr;
    if (x)
        xcb_disconnect(x);
    return failures || grabProblems ? 1 : 0;
}

#include "grab_pages.moc"
