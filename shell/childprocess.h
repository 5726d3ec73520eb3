#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>

#include <vector>

#include <sys/types.h>

// Every program the application starts. It runs in a session and process
// group of its own, without a controlling terminal (no program of ours asks
// for a password there), so that ending it ends whatever it started in turn,
// and the kernel
// ends it when the thread that started it goes (a crash, SIGKILL): start it
// from the window's thread, which lives as long as the process. sudo and su
// are set-user-ID programs, and the kernel drops that setting when they start;
// for them the application's own ending counts.
class ChildProcess : public QProcess
{
    Q_OBJECT

public:
    explicit ChildProcess(QObject *parent = nullptr);
    // A child still running ends with its group.
    ~ChildProcess() override;

    // Starts the program unless a termination signal has come: then the
    // start fails as for a missing program, and nothing runs.
    void start(const QString &program, const QStringList &arguments, OpenMode mode = ReadWrite);
    // The same with each argument as bytes: a QString cannot carry bytes
    // that are not UTF-8, and a value read from a file may hold them.
    void start(const QString &program, const QList<QByteArray> &arguments, OpenMode mode = ReadWrite);

    // Ends the child and its group at once and reaps it.
    void end();
    // SIGTERM to the child alone, which passes it on as sudo and su do; then,
    // after `graceMs`, end(). Reaps it.
    void endGently(int graceMs);
    // Ends every child still running; on the window's thread.
    static void endAll();

    // What a program that asks CUPS gets beyond the CUPS bound itself: its
    // own start and end.
    static const int kMarginMs = 500;

protected:
    void setupChildProcess() override;

private:
    void startChecked(const QString &program, const QStringList &arguments, OpenMode mode);

    const pid_t m_parent;
    // The program's path and the byte arguments, made before the fork: the
    // child only calls exec.
    QList<QByteArray> m_bytes;
    std::vector<char *> m_argv;
    QList<QByteArray> m_environment;
    std::vector<char *> m_envp;
};
