#pragma once

#include <csignal>
#include <functional>

// A deadline that leaves out the time the process could not run: stopped
// (SIGSTOP, a terminal's stop, a debugger) or not given a processor. The
// monotonic clock goes on meanwhile, so a deadline taken from it runs out
// while nothing of ours could look, and CUPS's answer, come meanwhile, would
// be taken for silence. Once it runs out, the time lost since it was taken
// (while a CupsWatch::Hold was held) is added, once, so that a wait that ran
// out while the process was stopped gets another look at what it waits for
// before it gives up. Without `creditStops` it is the plain deadline.
class CupsDeadline
{
public:
    CupsDeadline() = default;
    CupsDeadline(long long deadlineMs, bool creditStops);

    bool passed();
    long long deadlineMs() const { return m_deadlineMs; }
    // How long until passed() may say yes, 0 when it does now.
    long long remainingMs();

private:
    long long m_deadlineMs = 0;
    long long m_startMs = 0;
    long long m_creditedMs = 0;
    bool m_creditStops = false;
};

// The process's one watch over its waits on CUPS, in the window and in the
// privileged tool alike: a thread of its own, started at first use, that
//  - ends each armed wait at its deadline: libcups bounds an answer only by
//    its pauses, so a server that sends a byte every 100 ms, or a TLS
//    handshake (libcups puts its own 10 s there), is never asked about;
//  - ends every armed wait at once, and every later one as it is armed, once
//    the process is ending (a termination signal, the parent gone);
//  - notes the time the process could not run while a wait holds it: it
//    sleeps a short tick at a time, and a tick that comes far later than
//    asked marks the time between as lost. It ticks only while a wait holds
//    it: a stop outside every wait shortens no deadline, and an idle process
//    is not woken 20 times a second. (CLOCK_BOOTTIME against CLOCK_MONOTONIC
//    tells a suspended machine only, which the monotonic clock already
//    leaves out; the process's CPU time stands still as much while a wait
//    sleeps.)
class CupsWatch
{
public:
    // Held for as long as a wait whose deadline gives back stopped time runs.
    class Hold
    {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };

    // How much of the time since `sinceMs` (CupsClock::nowMs()) the process
    // could not run while a Hold was held, a stop still being left counted.
    static long long lostSince(long long sinceMs);

    // Runs `cut` on the watch's thread when `deadline` passes, or at once
    // when the process is ending. `cut` runs under the watch's lock: it must
    // be quick and must not arm or disarm. It returns 0, or a moment
    // (CupsClock::nowMs()) to be run again at, the end notwithstanding.
    // One arming per key; arming a key again replaces it.
    static void arm(const void *key, const CupsDeadline &deadline, std::function<long long()> cut);
    // Once it returns, the key's cut runs no more.
    static void disarm(const void *key);

    // The process is ending for `reason` (not 0): every armed wait is cut.
    // The first reason stays. Safe in a signal handler and from any thread.
    static void end(int reason);
    // The first reason end() was given, or 0.
    static int endReason();
    // end(reason) when one of `stops` comes: they are blocked in the
    // calling thread, and in every thread it starts later, so call it before
    // any thread starts. False when the signals could not be watched.
    static bool endAtSignals(const sigset_t &stops, int reason);
    // end(reason) when the writer of `fd` (a pipe) goes. What comes down the
    // pipe meanwhile is read and not kept where it can be read without
    // blocking (a pipe opened again through /proc, a socket); elsewhere it is
    // not read, and is left to the descriptor's other readers.
    static bool endAtHangUp(int fd, int reason);

    // A tick this much later than asked is a stop; anything shorter is a
    // busy machine's delay.
    static constexpr int kTickMs = 50;
    static constexpr int kLateMs = 250;
};
