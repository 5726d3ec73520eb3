#include "childprocess.h"

#include "terminationsignals.h"

#include <QFile>
#include <QSet>
#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Created and ended on the window's thread only.
QSet<ChildProcess *> &startedChildren()
{
    static QSet<ChildProcess *> all;
    return all;
}

} // namespace

ChildProcess::ChildProcess(QObject *parent)
    : QProcess(parent), m_parent(::getpid())
{
    startedChildren().insert(this);
}

ChildProcess::~ChildProcess()
{
    startedChildren().remove(this);
    end();
}

void ChildProcess::start(const QString &program, const QStringList &arguments, OpenMode mode)
{
    m_argv.clear();
    m_bytes.clear();
    m_envp.clear();
    m_environment.clear();
    startChecked(program, arguments, mode);
}

void ChildProcess::startChecked(const QString &program, const QStringList &arguments, OpenMode mode)
{
    // After a termination signal, read or not yet, the action starts nothing new.
    if (TerminationSignals::pending() || TerminationSignals::received()) {
        QProcess::start(QString(), QStringList(), mode);
        return;
    }
    QProcess::start(program, arguments, mode);
}

void ChildProcess::start(const QString &program, const QList<QByteArray> &arguments, OpenMode mode)
{
    QStringList shown;
    for (const QByteArray &argument : arguments)
        shown.append(QString::fromUtf8(argument));
    const QString path = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    m_argv.clear();
    m_bytes.clear();
    m_envp.clear();
    m_environment.clear();
    if (!path.isEmpty()) {
        m_bytes = QList<QByteArray>{QFile::encodeName(path)} + arguments;
        for (QByteArray &bytes : m_bytes)
            m_argv.push_back(bytes.data());
        m_argv.push_back(nullptr);
        // An environment set for the child is its own, as QProcess gives it.
        for (const QString &variable : processEnvironment().toStringList())
            m_environment.append(QFile::encodeName(variable));
        for (QByteArray &variable : m_environment)
            m_envp.push_back(variable.data());
        if (!m_envp.empty())
            m_envp.push_back(nullptr);
    }
    startChecked(program, shown, mode);
}

void ChildProcess::endGently(int graceMs)
{
    if (state() == NotRunning)
        return;
    const qint64 leader = processId();
    if (leader > 0)
        ::kill(pid_t(leader), SIGTERM);
    if (!waitForFinished(graceMs))
        end();
}

void ChildProcess::end()
{
    if (state() == NotRunning)
        return;
    const qint64 leader = processId();
    if (leader > 0)
        ::kill(pid_t(-leader), SIGKILL);
    kill();
    waitForFinished(1000);
}

void ChildProcess::endAll()
{
    const QSet<ChildProcess *> running = startedChildren();
    for (ChildProcess *child : running)
        child->end();
}

void ChildProcess::setupChildProcess()
{
    // A session of its own, so a group of its own too, and no controlling
    // terminal: libcups' password prompt would open the terminal, and the
    // terminal stops a process group in the background that reads from it.
    if (::setsid() < 0)
        ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The application may have ended before the line above took effect, or
    // a termination signal came after start() looked.
    if (::getppid() != m_parent || TerminationSignals::pending())
        ::_exit(127);
    // Should this fail, QProcess runs the program itself and tells the failure.
    if (!m_argv.empty() && !m_envp.empty())
        ::execve(m_argv[0], m_argv.data(), m_envp.data());
    else if (!m_argv.empty())
        ::execv(m_argv[0], m_argv.data());
}
