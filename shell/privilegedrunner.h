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
    // Generous, but a run that hangs must not freeze the dialog for good.
    static const int timeoutMs = 60000;

    // What came of a run: the options stored, root refused (a wrong
    // password, no right to run the tool), CUPS did not answer the tool, or
    // the tool failed otherwise.
    enum class Outcome { Stored, Refused, Unanswered, Failed };

    struct Command
    {
        QString program;
        QStringList arguments;
    };

    // "sudo": sudo reads the password from standard input with an empty
    // prompt and starts the tool with the printer and the words as its
    // arguments. Any other method: su starts the tool in place of root's
    // shell ("-s"), with the same arguments after "--".
    static Command command(const QString &method, const QString &printer, const QStringList &words);

    // The exit status of the tool's run: 0 when it stored the options. 1 when
    // the program could not start, crashed or ran past the time limit.
    static int run(const QString &password, const QString &method, const QString &printer,
                   const QStringList &words);
    // Starts the command, writes `input` and a line feed to its standard
    // input, discards its output and waits at most `limitMs`.
    static int execute(const Command &command, const QString &input, int limitMs);
    // sudo forgets the credentials it cached for this user.
    static void dropSudoCredentials();
};
