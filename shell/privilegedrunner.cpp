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

// sudo asked a second time, or said in either wording (sudo's, sudo-rs')
// that it refused the password, or su said so.
bool refusedPassword(const QByteArray &errors)
{
    return errors.count(PrivilegedRunner::sudoPrompt) >= 2 || errors.contains("Sorry, try again.")
           || errors.contains("Authentication failed, try again.") || errors.contains("incorrect password attempt")
           || errors.contains("Authentication failure");
}

// What a program wrote to standard error, without sudo's and su's prompts.
QString wordsOf(QByteArray errors)
{
    errors.replace(PrivilegedRunner::sudoPrompt, "");
    errors.replace("Password: ", "");
    return QString::fromLocal8Bit(errors).trimmed();
}

PrivilegedRunner::Outcome outcomeOf(int status, bool started, bool writing, const QByteArray &errors,
                                    QString *said)
{
    // sudo or su exited before the tool began: a refusal of the password,
    // or their own reason not to start it (a rule such as requiretty).
    if (!started) {
        const QString words = wordsOf(errors);
        if (status == 0)
            return PrivilegedRunner::Outcome::Stored;
        if (refusedPassword(errors) || words.isEmpty())
            return PrivilegedRunner::Outcome::Refused;
        *said = words;
        return PrivilegedRunner::Outcome::NotStarted;
    }
    switch (status) {
    case ToolStatus::Success:
        return PrivilegedRunner::Outcome::Stored;
    case ToolStatus::BadRequest:
    case ToolStatus::NoQueue:
    case ToolStatus::WriteFailed:
    case ToolStatus::NotStored:
        *said = wordsOf(errors);
        return PrivilegedRunner::Outcome::NotStored;
    case ToolStatus::FailedBeforeWriting:
        *said = wordsOf(errors);
        return PrivilegedRunner::Outcome::ToolFailed;
    case ToolStatus::NotWhole:
        *said = wordsOf(errors);
        return PrivilegedRunner::Outcome::Damaged;
    case ToolStatus::OtherDriver:
        *said = wordsOf(errors);
        return PrivilegedRunner::Outcome::OtherDriver;
    case ToolStatus::Unanswered:
        return writing ? PrivilegedRunner::Outcome::Unsure : PrivilegedRunner::Outcome::Unanswered;
    case ToolStatus::EndedWhileWriting:
        return PrivilegedRunner::Outcome::Interrupted;
    case ToolStatus::LpadminUnfinished:
        return PrivilegedRunner::Outcome::Unfinished;
    default:
        // Past the writing line any other end leaves the change open.
        return writing ? PrivilegedRunner::Outcome::Interrupted : PrivilegedRunner::Outcome::Failed;
    }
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

PrivilegedRunner::Outcome PrivilegedRunner::execute(const Command &command, const QString &input, int limitMs,
                                                     QString *said)
{
    QString ignored;
    if (!said)
        said = &ignored;
    said->clear();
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
        if (!output.contains(ToolStatus::kStartedLine))
            return Outcome::Refused;
        return output.contains(ToolStatus::kWritingLine) ? Outcome::Unsure : Outcome::Unanswered;
    }
    // su ends itself by the signal it passed on to the tool.
    if (process.exitStatus() != QProcess::NormalExit || process.error() == QProcess::FailedToStart)
        return output.contains(ToolStatus::kWritingLine) ? Outcome::Interrupted : Outcome::Failed;
    // The tool says "started" once sudo or su let it run; a program standing
    // in for the whole road (the tests') may say nothing and exit.
    const bool started = output.contains(ToolStatus::kStartedLine) || process.exitCode() > ToolStatus::Refused;
    return outcomeOf(process.exitCode(), started, output.contains(ToolStatus::kWritingLine), errors, said);
}

PrivilegedRunner::Outcome PrivilegedRunner::run(const QString &password, const QString &method,
                                                const QString &printer, const QStringList &words, QString *said)
{
    return execute(command(method, printer, words), password, timeoutMs, said);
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
