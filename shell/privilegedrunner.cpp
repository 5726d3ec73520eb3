#include "privilegedrunner.h"

#include "busywait.h"
#include "childprocess.h"

#include <QDeadlineTimer>
#include <QProcess>

const char *const PrivilegedRunner::toolName = "velPPDWrite_F";
const char *const PrivilegedRunner::toolPath = QB_TOOL_PATH;

PrivilegedRunner::Command PrivilegedRunner::command(const QString &method, const QString &printer,
                                                    const QStringList &words)
{
    if (method == QLatin1String("sudo"))
        return {QStringLiteral("sudo"),
                QStringList{QStringLiteral("-S"), QStringLiteral("-p"), QString(), QLatin1String(toolName), printer}
                    + words};
    // The tool stands in for root's shell, so su starts it directly with the
    // words as its arguments: no command line is ever read by a shell.
    return {QStringLiteral("su"), QStringList{QStringLiteral("-s"), QLatin1String(toolPath), QStringLiteral("root"),
                                              QStringLiteral("--"), printer}
                                      + words};
}

int PrivilegedRunner::execute(const Command &command, const QString &input, int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    ChildProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(command.program, command.arguments);
    if (process.state() == QProcess::NotRunning)
        return 1;
    // Goes out as soon as it started; the window keeps painting meanwhile.
    QByteArray bytes = input.toUtf8() + '\n';
    process.write(bytes);
    bytes.fill('\0');
    process.closeWriteChannel();
    if (!BusyWait::finished(process, deadline)) {
        process.end();
        return 1;
    }
    // What sudo, su and the tool report is of no use to the user.
    process.readAllStandardError();
    if (process.exitStatus() != QProcess::NormalExit)
        return 1;
    return process.exitCode();
}

int PrivilegedRunner::run(const QString &password, const QString &method, const QString &printer,
                          const QStringList &words)
{
    return execute(command(method, printer, words), password, timeoutMs);
}

void PrivilegedRunner::dropSudoCredentials()
{
    ChildProcess sudo;
    sudo.setStandardOutputFile(QProcess::nullDevice());
    sudo.setStandardErrorFile(QProcess::nullDevice());
    sudo.start(QStringLiteral("sudo"), {QStringLiteral("-k")});
    if (!BusyWait::finished(sudo, QDeadlineTimer(30000)))
        sudo.end();
}
