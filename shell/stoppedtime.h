#pragma once

#include <QDeadlineTimer>

// Time the process could not run: stopped (SIGSTOP, a terminal's stop, a
// debugger) or not given a processor. The monotonic clock goes on meanwhile,
// so a deadline taken from it runs out while nothing of ours could look, and
// CUPS's answer, come meanwhile, would be taken for silence. A thread of its
// own sleeps a short tick at a time; a tick that comes far later than asked
// marks the time between as lost. It ticks only while a wait holds it: a
// stop outside every wait shortens no deadline, and an idle application is
// not woken 20 times a second. (CLOCK_BOOTTIME against CLOCK_MONOTONIC
// tells a suspended machine only, which the monotonic clock already leaves
// out; the process's CPU time stands still as much while a wait sleeps.)
class StoppedTime
{
public:
    // Held for as long as a wait that asks lostSince() runs.
    class Hold
    {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };

    // The monotonic clock, in milliseconds.
    static qint64 nowMs();
    // How much of the time since `sinceMs` (nowMs()) the process could not
    // run while a Hold was held, a stop still being left counted as well.
    static qint64 lostSince(qint64 sinceMs);

    // A tick this much later than asked is a stop; anything shorter is a
    // busy machine's delay.
    static constexpr int kTickMs = 50;
    static constexpr int kLateMs = 250;
};

// A deadline that leaves out the time the process could not run: once it
// runs out, the time lost since it was taken is added, once, so that a wait
// that ran out while the process was stopped gets another look at what it
// waits for before it gives up.
class RunningDeadline
{
public:
    explicit RunningDeadline(const QDeadlineTimer &deadline);
    bool hasExpired();
    qint64 remainingTime();
    bool isForever() const { return m_deadline.isForever(); }

private:
    const StoppedTime::Hold m_hold;
    QDeadlineTimer m_deadline;
    qint64 m_startMs;
    qint64 m_creditedMs = 0;
};
