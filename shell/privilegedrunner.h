#pragma once

#include <QString>
#include <QStringList>

// Runs the privileged helper tool as root through sudo or su. Nothing goes
// through a shell of ours: the password is written to the standard input of
// sudo or su and never stands in an argument list or the environment.
class PrivilegedRunner
{
public:
    static const char *const toolName;
    // Where the install rules put the tool; su needs it by its full path.
    static const char *const toolPath;
    // The tool bounds its own run; sudo and su get a little more for
    // checking the password (a wrong one costs about 2 s). After that the run
    // is ended: SIGTERM to sudo or su, which pass it on to the tool, and
    // `endGraceMs` later SIGKILL to what is left.
    static const int timeoutMs;
    static const int endGraceMs = 1500;

    // What became of a run, for the window to tell.
    enum class Outcome {
        Stored,     // the tool stored the options
        Refused,    // sudo or su refused the password
        NotStarted, // sudo or su would not start the tool at all; their words say why
        NotStored,  // CUPS did not take the change; the tool's words say why
        Unanswered, // CUPS did not answer before anything was written
        Unsure,     // CUPS stopped answering once the write had started: it may hold the change
        Interrupted, // the tool was ended (a signal, its input gone) once the write had started:
                     // CUPS may hold the change
        Unfinished, // lpadmin was ended at the tool's deadline: CUPS may hold the change
        Failed,     // anything else: no program, a crash or an end before the write
        ToolFailed, // the tool failed on its own side before writing; its words say why
        Damaged,    // lpadmin ran and the PPD CUPS holds now is not whole; the tool's words say how
        OtherDriver, // lpadmin ran and the PPD CUPS holds now is not of the maker's driver:
                     // it was replaced meanwhile
    };

    struct Command
    {
        QString program;
        QStringList arguments;
    };

    // What sudo shows when it asks for the password, on standard error. A
    // second one means it refused the first password, in whatever words
    // (sudo and sudo-rs word the refusal differently).
    static const char *const sudoPrompt;

    // "sudo": sudo reads the password from standard input with our own
    // prompt and starts the tool with the printer and the words as its
    // arguments. Any other method: su starts the tool in place of root's
    // shell ("-s"), with the same arguments after "--".
    static Command command(const QString &method, const QString &printer, const QStringList &words);

    static Outcome run(const QString &password, const QString &method, const QString &printer,
                       const QStringList &words, QString *said = nullptr);
    // Starts the command, writes `input` and a line feed to its standard
    // input and waits at most `limitMs`, or until a termination signal
    // comes. Standard input stays open for the run: the tool takes its end
    // for the application's. `said` gets the words that go with NotStarted
    // (sudo's or su's) and NotStored (the tool's).
    static Outcome execute(const Command &command, const QString &input, int limitMs, QString *said = nullptr);
    // sudo forgets the credentials it cached for this user.
    static void dropSudoCredentials();
};
