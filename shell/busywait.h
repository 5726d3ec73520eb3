#pragma once

#include <QDeadlineTimer>

#include <functional>

class QProcess;

// Work the window has to wait for: meanwhile it keeps painting and takes no
// input. Once the wait lasts longer than a moment the busy cursor shows, and
// what the user typed or clicked during it is dropped at its end, so no click
// runs an action late. Scopes nest; the window's own thread only (elsewhere
// they just wait).
class BusyWait
{
public:
    BusyWait();
    ~BusyWait();
    BusyWait(const BusyWait &) = delete;
    BusyWait &operator=(const BusyWait &) = delete;

    // Runs `work` on a thread of its own and returns once it ended.
    static void run(const std::function<void()> &work);
    // Waits until `finished` answers true (asked every few milliseconds) or
    // the deadline passes; true when it answered true.
    static bool until(const std::function<bool()> &finished, const QDeadlineTimer &deadline);
    // Waits until the started process ends or the deadline passes; true when
    // it ended (false too when it could not start).
    static bool finished(QProcess &process, const QDeadlineTimer &deadline);
};
