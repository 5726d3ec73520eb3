#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP end the application as a close does. The
// handler only writes a byte to a pipe, which the window's thread reads in
// its event loop: a signal that arrives during an action's wait is acted on
// after it, as a close is. Children still running then end with their
// process groups.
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

private:
    void readPipe();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier *m_notifier = nullptr;
};
