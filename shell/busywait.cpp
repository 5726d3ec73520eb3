#include "busywait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

// A wait shorter than this goes unremarked: no cursor flicker, and input
// typed meanwhile arrives as usual.
const int kMomentMs = 250;

// The outermost wait's, on the window's thread only.
int depth = 0;
QTimer *cursorDelay = nullptr;
bool cursorShown = false;

// The thread that runs the application's event loop; in a program without a
// window, the one that runs QCoreApplication's.
bool onWindowThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

bool hasWindows()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// Swallows input that the window system queued while the window was busy.
class InputDropper : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }
};

// An event loop that takes no user input, left when `quit` is called or at
// the deadline, whichever comes first.
void spin(QEventLoop &loop, const QDeadlineTimer &deadline)
{
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (!deadline.isForever())
        limit.start(int(qMax<qint64>(0, deadline.remainingTime())));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

BusyWait::BusyWait()
{
    if (!onWindowThread() || !hasWindows() || depth++ > 0)
        return;
    cursorShown = false;
    cursorDelay = new QTimer;
    cursorDelay->setSingleShot(true);
    QObject::connect(cursorDelay, &QTimer::timeout, [] {
        cursorShown = true;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    });
    cursorDelay->start(kMomentMs);
}

BusyWait::~BusyWait()
{
    if (!onWindowThread() || !hasWindows() || --depth > 0)
        return;
    delete cursorDelay;
    cursorDelay = nullptr;
    if (!cursorShown)
        return;
    cursorShown = false;
    InputDropper dropper;
    QCoreApplication::instance()->installEventFilter(&dropper);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&dropper);
    QGuiApplication::restoreOverrideCursor();
}

void BusyWait::run(const std::function<void()> &work)
{
    if (!onWindowThread()) {
        work();
        return;
    }
    const BusyWait busy;
    QEventLoop loop;
    std::thread worker([&] {
        work();
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    spin(loop, QDeadlineTimer(QDeadlineTimer::Forever));
    worker.join();
}

bool BusyWait::until(const std::function<bool()> &finished, const QDeadlineTimer &deadline)
{
    if (finished())
        return true;
    if (!onWindowThread()) {
        while (!deadline.hasExpired()) {
            QThread::msleep(5);
            if (finished())
                return true;
        }
        return false;
    }
    const BusyWait busy;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished())
            loop.quit();
    });
    poll.start(5);
    spin(loop, deadline);
    return finished();
}

bool BusyWait::finished(QProcess &process, const QDeadlineTimer &deadline)
{
    // It may have ended in an event loop that ran meanwhile.
    if (process.state() == QProcess::NotRunning)
        return process.error() != QProcess::FailedToStart;
    // A thread of our own may have no event loop to wait in, and no window.
    if (!onWindowThread())
        return process.waitForFinished(int(qMax<qint64>(0, deadline.remainingTime())));
    const BusyWait busy;
    QEventLoop loop;
    bool ended = false;
    const auto done = QObject::connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                                       &loop, [&] {
                                           ended = true;
                                           loop.quit();
                                       });
    const auto failed = QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    spin(loop, deadline);
    QObject::disconnect(done);
    QObject::disconnect(failed);
    return ended;
}

#include "busywait.moc"
