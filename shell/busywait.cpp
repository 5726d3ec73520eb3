#include "busywait.h"

#include "cupsclock.h"
#include "cupsconnection.h"
#include "runningdeadline.h"
#include "terminationsignals.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

#include <future>
#include <system_error>
#include <thread>

namespace {

// The outermost wait's, on the window's thread only.
int depth = 0;
bool cursorShown = false;
// When the outermost scope began, on the monotonic clock.
qint64 outermostStartMs = 0;

bool onWindowThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

bool hasWindows()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// How often a wait that may give up early asks whether to.
const int kGiveUpSliceMs = 10;

} // namespace

BusyWait::BusyWait()
{
    if (onWindowThread() && hasWindows() && depth++ == 0)
        outermostStartMs = CupsClock::nowMs();
}

BusyWait::~BusyWait()
{
    if (!onWindowThread() || !hasWindows() || --depth > 0)
        return;
    if (!cursorShown)
        return;
    cursorShown = false;
    QGuiApplication::restoreOverrideCursor();
}

BusyWait::UserTurn::UserTurn()
{
    if (!onWindowThread() || !hasWindows())
        return;
    m_savedDepth = depth;
    m_savedStartMs = outermostStartMs;
    depth = 0;
    if (cursorShown) {
        cursorShown = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

BusyWait::UserTurn::~UserTurn()
{
    if (!onWindowThread() || !hasWindows())
        return;
    if (cursorShown) {
        cursorShown = false;
        QGuiApplication::restoreOverrideCursor();
    }
    depth = m_savedDepth;
    // The action goes on from here: the user's time is not its own.
    outermostStartMs = CupsClock::nowMs();
}

qint64 BusyWait::momentLeftMs()
{
    return qMax<qint64>(0, outermostStartMs + kMomentMs - CupsClock::nowMs());
}

void BusyWait::showCursorWhenDue()
{
    if (depth == 0 || cursorShown || momentLeftMs() > 0)
        return;
    cursorShown = true;
    // The platform hands the cursor to the window system at once; nothing
    // else changes on screen while the window's thread waits.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void BusyWait::run(const std::function<void()> &work)
{
    run(work, std::function<void()>());
}

void BusyWait::run(const std::function<void()> &work, const std::function<void()> &meanwhile)
{
    if (!onWindowThread()) {
        work();
        if (meanwhile)
            meanwhile();
        return;
    }
    const BusyWait busy;
    const CupsWaitLimit::Shared limit = CupsWaitLimit::current();
    std::promise<void> done;
    std::future<void> ended = done.get_future();
    std::thread worker;
    try {
        worker = std::thread([&] {
            const CupsWaitLimit::Join joined(limit);
            work();
            done.set_value();
        });
    } catch (const std::system_error &) {
        // No thread to spare: the same work, without the busy cursor.
        work();
        if (meanwhile)
            meanwhile();
        return;
    }
    if (meanwhile)
        meanwhile();
    // The work cannot be left running: it uses the caller's data. At a
    // termination signal CupsConnection cuts whatever request it waits for,
    // and refuses to start another, so it ends at once.
    if (ended.wait_for(std::chrono::milliseconds(momentLeftMs())) != std::future_status::ready) {
        showCursorWhenDue();
        ended.wait();
    }
    worker.join();
}

bool BusyWait::until(const std::function<bool()> &finished, const QDeadlineTimer &deadline)
{
    if (finished())
        return true;
    const BusyWait busy;
    // Time the process was stopped is no time the awaited thing was refused.
    RunningDeadline running(deadline);
    while (!running.hasExpired() && !TerminationSignals::pending()) {
        QThread::msleep(5);
        if (finished())
            return true;
        if (onWindowThread())
            showCursorWhenDue();
    }
    return finished();
}

bool BusyWait::finished(QProcess &process, const QDeadlineTimer &deadline)
{
    return finished(process, deadline, [] { return false; });
}

bool BusyWait::finished(QProcess &process, const QDeadlineTimer &deadline, const std::function<bool()> &giveUp)
{
    if (process.state() == QProcess::NotRunning)
        return process.error() != QProcess::FailedToStart;
    const BusyWait busy;
    // The program went on while we were stopped: its end then gets a look.
    RunningDeadline running(deadline);
    for (;;) {
        // waitForFinished watches the process's pipes alone: no event loop runs.
        const int slice = running.isForever() ? kGiveUpSliceMs
                                              : int(qBound<qint64>(0, running.remainingTime(), kGiveUpSliceMs));
        if (process.waitForFinished(slice))
            return true;
        if (process.state() == QProcess::NotRunning)
            return process.error() != QProcess::FailedToStart;
        if (running.hasExpired() || TerminationSignals::pending() || giveUp())
            return false;
        if (onWindowThread())
            showCursorWhenDue();
    }
}
