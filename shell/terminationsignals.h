#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP end the application as a close does. The
// handler only notes the signal and writes a byte to a pipe, which the
// window's thread reads in its event loop: a signal that arrives during an
// action's wait is acted on after it, as a close is, and a wait that may last
// long asks pending() to cut itself short. Children still running then end
// with their process groups. A signal ignored when the application started
// (nohup, a background job) stays ignored.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // A signal came: no event loop is to be entered again, a box's neither.
    static bool received();
    // A signal came, whether or not the event loop has seen it yet: nothing
    // new is to start. Safe from any thread.
    static bool pending();
    // Once the close is done: ends the process by the signal that came, with
    // its default action, as a shell expects. Returns when none came.
    static void endBySignal();

private:
    void readPipe();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};
