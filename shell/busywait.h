#pragma once

#include <QDeadlineTimer>

#include <functional>

class QProcess;

// Work the window has to wait for. The window's thread blocks in the wait
// itself: no event loop runs meanwhile, so nothing else (a close, a network
// answer, a timer, the user's typing) runs in the middle of the action, and
// the input the window system queued arrives afterwards, in order. Every
// wait is bounded by its caller, and ends as soon as a termination signal is
// pending: the caller then ends what it waited for as at its bound. Once a
// wait lasts longer than a moment the busy cursor shows. Scopes nest.
class BusyWait
{
public:
    BusyWait();
    ~BusyWait();
    BusyWait(const BusyWait &) = delete;
    BusyWait &operator=(const BusyWait &) = delete;

    // Runs `work` on a thread of its own, which shares the current CUPS wait
    // limit, and returns once it ended; bound `work` itself. At a termination
    // signal its CUPS requests are cut (CupsConnection).
    static void run(const std::function<void()> &work);
    // The same; `meanwhile` runs on the caller's thread once `work` is under
    // way (after it, when no thread could be had). It must not touch what
    // `work` uses.
    static void run(const std::function<void()> &work, const std::function<void()> &meanwhile);
    // Waits until `finished` answers true (asked every few milliseconds) or
    // the deadline passes; true when it answered true.
    static bool until(const std::function<bool()> &finished, const QDeadlineTimer &deadline);
    // Waits until the started process ends, the deadline passes or a
    // termination signal is pending; true when it ended (false too when it
    // could not start).
    static bool finished(QProcess &process, const QDeadlineTimer &deadline);
    // The same, and it stops waiting as soon as `giveUp` (asked every few
    // milliseconds) answers true.
    static bool finished(QProcess &process, const QDeadlineTimer &deadline, const std::function<bool()> &giveUp);

    // A wait shorter than this goes unremarked: no cursor flicker. Counted
    // from the outermost scope's start: a user action that holds a scope for
    // its whole length shows the busy cursor once its waits passed the
    // moment, and keeps it until the action is over.
    static constexpr int kMomentMs = 250;

    // While it lives, the user has the window's thread (a dialog the action
    // opens waits for input): no busy cursor, and waits meanwhile count as
    // outermost ones.
    class UserTurn
    {
    public:
        UserTurn();
        ~UserTurn();
        UserTurn(const UserTurn &) = delete;
        UserTurn &operator=(const UserTurn &) = delete;

    private:
        int m_savedDepth = 0;
        qint64 m_savedStartMs = 0;
    };

private:
    // Shows the busy cursor, once per outermost scope, once that scope is
    // older than a moment.
    static void showCursorWhenDue();
    // What is left of the outermost scope's moment.
    static qint64 momentLeftMs();
};
