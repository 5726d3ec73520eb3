#include "privilegedrunner.h"

#include "busywait.h"
#include "childprocess.h"
#include "terminationsignals.h"
#include "toolstatus.h"

#include <QDeadlineTimer>
#include <QProcess>

const char *const PrivilegedRunner::toolName = "velPPDWrite_F";
const char *const PrivilegedRunner::toolPath = QB_TOOL_PATH;
// No "%": sudo would expand it.
const char *const PrivilegedRunner::sudoPrompt = "[velPPDWrite_F] password: ";
// The tool's run, its own end of lpadmin, and the password check before it.
const int PrivilegedRunner::timeoutMs = ToolStatus::kRunMs + 1000 + 3000;

namespace {

PrivilegedRunner::Outcome outcomeOf(int status)
{
    switch (status) {
    case ToolStatus::Success:
        return PrivilegedRunner::Outcome::Stored;
    case ToolStatus::Refused:
        return PrivilegedRunner::Outcome::Refused;
    case ToolStatus::Unanswered:
        return PrivilegedRunner::Outcome::Unanswered;
    default:
        return PrivilegedRunner::Outcome::Failed;
    }
}

// sudo asked a second time, or said in either wording (sudo's, sudo-rs')
// that it refused the password.
bool refusedPassword(const QByteArray &errors)
{
    return errors.count(PrivilegedRunner::sudoPrompt) >= 2 || errors.contains("Sorry, try again.")
           || errors.contains("Authentication failed, try again.");
}

} // namespace

PrivilegedRunner::Command PrivilegedRunner::command(const QString &method, const QString &printer,
                                                    const QStringList &words)
{
    if (method == QLatin1String("sudo"))
        return {QStringLiteral("sudo"),
                QStringList{QStringLiteral("-S"), QStringLiteral("-p"), QLatin1String(sudoPrompt), QLatin1String(toolName),
                            printer}
                    + words};
    // The tool stands in for root's shell, so su starts it directly with the
    // words as its arguments: no command line is ever read by a shell.
    return {QStringLiteral("su"), QStringList{QStringLiteral("-s"), QLatin1String(toolPath), QStringLiteral("root"),
                                              QStringLiteral("--"), printer}
                                      + words};
}

PrivilegedRunner::Outcome PrivilegedRunner::execute(const Command &command, const QString &input, int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    ChildProcess process;
    // sudo's own words in a form we can recognise.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(command.program, command.arguments);
    if (process.state() == QProcess::NotRunning)
        return Outcome::Failed;
    // Goes out as soon as it started; the window keeps painting meanwhile.
    QByteArray bytes = input.toUtf8() + '\n';
    process.write(bytes);
    bytes.fill('\0');
    process.waitForBytesWritten(int(qMax<qint64>(0, deadline.remainingTime())));
    QByteArray output;
    QByteArray errors;
    bool refused = false;
    const bool ended = BusyWait::until(
        [&] {
            const bool finished = process.state() == QProcess::NotRunning || process.waitForFinished(0);
            output += process.readAllStandardOutput();
            errors += process.readAllStandardError();
            // Standard input stays open, so sudo would wait for another try.
            refused = !output.contains(ToolStatus::kStartedLine) && refusedPassword(errors);
            return finished || refused || TerminationSignals::pending();
        },
        deadline);
    if (process.state() != QProcess::NotRunning) {
        // sudo and su pass the SIGTERM on to the tool, which stops without
        // writing; the group's SIGKILL does not reach a root process.
        process.endGently(endGraceMs);
        if (refused)
            return Outcome::Refused;
        if (ended)
            return Outcome::Failed;
        // Still at the password when the time ran out: not CUPS's doing.
        return output.contains(ToolStatus::kStartedLine) ? Outcome::Unanswered : Outcome::Refused;
    }
    // What sudo, su and the tool report is of no use to the user.
    if (process.exitStatus() != QProcess::NormalExit || process.error() == QProcess::FailedToStart)
        return Outcome::Failed;
    return outcomeOf(process.exitCode());
}

PrivilegedRunner::Outcome PrivilegedRunner::run(const QString &password, const QString &method,
                                                const QString &printer, const QStringList &words)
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
