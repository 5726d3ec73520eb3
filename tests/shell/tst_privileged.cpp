/*
 * Tests the privileged path that stores a queue's installable-option defaults. It checks how
 * PrivilegedRunner builds the sudo and su command lines, feeds the password on standard input, and
 * turns a child's exit status, output and timing into an Outcome. It also checks the helper tool's
 * rules for queue names, option words and PPDs. Most cases run short shell scripts, or fake sudo
 * and su programs, through PrivilegedRunner::execute or a clicked PasswordPrompt whose message
 * boxes a ModalCloser collects. The rest need a real password from QB_TEST_PASSWORD and a real
 * queue added through the DialogTestEnv, which init starts and cleanup finishes around every test
 * function and data row.
 */
#include "comboboxex.h"
#include "cupsqueues.h"
#include "dialogtestenv.h"
#include "fakeprogram.h"
#include "modalcloser.h"
#include "passwordprompt.h"
#include "ppdfile.h"
#include "ppdrequest.h"
#include "privilegedrunner.h"
#include "privilegedtest.h"

#include <QtTest>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

// Lets addColumn and QFETCH carry Outcome values through the data tables of exitStatus and
// outcomeWords.
Q_DECLARE_METATYPE(PrivilegedRunner::Outcome)

// The privileged road below the dialog: the command lines for sudo and su, the
// runner's limits, the helper tool's checks, and real runs through sudo and su.
class tst_Privileged : public QObject
{
    Q_OBJECT

private slots:
    void init() { env.start("qbpriv"); }
    void cleanup() { env.finish(); }
    void sudoCommand();
    void suCommandKeepsEveryWord_data();
    void suCommandKeepsEveryWord();
    void passwordGoesToStandardInput_data();
    void passwordGoesToStandardInput();
    void sudoForgetsAroundEveryAttempt_data();
    void sudoForgetsAroundEveryAttempt();
    void exitStatus_data();
    void exitStatus();
    void outcomeWords_data();
    void outcomeWords();
    void queueNames_data();
    void queueNames();
    void toolChecks_data();
    void toolChecks();
    void readBackEndsAsChanged_data();
    void readBackEndsAsChanged();
    void choicesLpadminWouldAlter_data();
    void choicesLpadminWouldAlter();
    void makerRuleIsThePrinterPages_data();
    void makerRuleIsThePrinterPages();
    void sudoStoresTheDefaults();
    void toolRefuses_data();
    void toolRefuses();
    void wrongPasswordFails();
    void refusalInAnyWording_data();
    void refusalInAnyWording();
    void passwordNeverVisible();
    void suStoresTheDefaults();

private:
    // Shared by every test; its queues member adds the real queues that the password-taking tests
    // change and then read back.
    DialogTestEnv env;
};

void tst_Privileged::sudoCommand()
{
    // sudo's -S reads the password from standard input and -p sets the prompt it prints, so the
    // runner can recognise sudoPrompt on standard error. The tool, the printer and the words then
    // follow in their given order.
    const PrivilegedRunner::Command command =
        PrivilegedRunner::command("sudo", "qb_a", {"Option17=True", "Option8=False"});
    QCOMPARE(command.program, QStringLiteral("sudo"));
    QCOMPARE(command.arguments,
             (QStringList{"-S", "-p", PrivilegedRunner::sudoPrompt, "velPPDWrite_F", "qb_a", "Option17=True",
                          "Option8=False"}));
    // For su, -s makes the tool the shell run for root, and "--" ends su's own options, so the
    // printer and every word reach the tool as arguments.
    const PrivilegedRunner::Command su = PrivilegedRunner::command("su", "qb_a", {"Option17=True"});
    QCOMPARE(su.program, QStringLiteral("su"));
    QCOMPARE(su.arguments, (QStringList{"-s", PrivilegedRunner::toolPath, "root", "--", "qb_a", "Option17=True"}));
}

void tst_Privileged::suCommandKeepsEveryWord_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("plain") << "qb_plain" << QStringList{"Option17=True", "Option18=HardDisk"};
    QTest::newRow("single quotes") << "qb_'x'" << QStringList{"A='b'", "'"};
    // If any shell ever expanded these words, the command substitutions would create a file named
    // canary in the working directory.
    QTest::newRow("substitutions") << "qb_$(touch canary)_`touch canary`" << QStringList{"$HOME", "${IFS}x;touch canary"};
    QTest::newRow("backslashes and blanks") << "a\\ b\\" << QStringList{"x y\\", "\"q\" \\'"};
    // With no words, only the printer name is expected to reach the tool.
    QTest::newRow("no words") << "qb" << QStringList();
}

// su starts the tool itself in place of root's shell: run the same argument
// list with a stand-in for the tool that records its arguments; each word
// arrives whole and nothing else happens.
void tst_Privileged::suCommandKeepsEveryWord()
{
    QFETCH(QString, printer);
    QFETCH(QStringList, words);
    QTemporaryDir dir;
    const QString standIn = dir.filePath("velPPDWrite_F");
    // The script writes each argument on its own line to "args" in its working directory; the
    // quoted "$@" keeps blanks, quotes and backslashes inside each word.
    QVERIFY(writeBytes(standIn, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args\n"));
    // Owner read and execute is all the script needs to be started directly by QProcess.
    QVERIFY(QFile::setPermissions(standIn, QFile::ReadOwner | QFile::ExeOwner));
    const PrivilegedRunner::Command command = PrivilegedRunner::command("su", printer, words);
    const QStringList head{"-s", PrivilegedRunner::toolPath, "root", "--"};
    // Only the four su words are checked here; what follows them is given unchanged to the fake
    // tool, as su -s would pass it.
    QCOMPARE(command.arguments.mid(0, head.size()), head);

    QProcess tool;
    tool.setWorkingDirectory(dir.path());
    tool.start(standIn, command.arguments.mid(head.size()));
    QVERIFY(tool.waitForFinished(10000));
    QCOMPARE(tool.exitCode(), 0);
    const QString recorded = QString::fromUtf8(readBytes(dir.filePath("args")));
    // Expected text: the printer, then each word, each ending in a line feed; for the "no words"
    // row this is just "qb\n".
    QCOMPARE(recorded, (QStringList{printer} + words).join('\n') + '\n');
    // The canary is absent only if no word was run through a shell.
    QVERIFY(!QFile::exists(dir.filePath("canary")));
}

void tst_Privileged::passwordGoesToStandardInput_data()
{
    QTest::addColumn<QString>("password");
    // An empty password must still be written as a line of its own, so the file holds a single
    // line feed.
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << " pass word ";
    QTest::newRow("quotes") << "\"it's\"";
    QTest::newRow("substitutions") << "$HOME`id`$(id)";
    QTest::newRow("backslashes") << "a\\b\\\\";
    QTest::newRow("not ascii") << QString::fromUtf8("mot-de-passe-été");
}

void tst_Privileged::passwordGoesToStandardInput()
{
    QFETCH(QString, password);
    QTemporaryDir dir;
    const QString file = dir.filePath("in");
    // Standard input stays open for the run: the first line is the password.
    const PrivilegedRunner::Command command{"/bin/sh", {"-c", "head -n 1 > \"$0\"", file}};
    // The script exits 0, which execute is expected to report as Stored.
    QCOMPARE(PrivilegedRunner::execute(command, password, 10000), PrivilegedRunner::Outcome::Stored);
    // The runner must write the password as UTF-8 followed by one line feed; the non-ASCII row
    // checks the encoding.
    QCOMPARE(readBytes(file), password.toUtf8() + '\n');
}

void tst_Privileged::sudoForgetsAroundEveryAttempt_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QByteArray>("sudo"); // what the stand-ins do after recording
    QTest::addColumn<QByteArray>("su");
    QTest::addColumn<QStringList>("attempt"); // the run between the two "sudo -k"
    QTest::addColumn<QStringList>("boxes");
    // The middle sudo call expected in the two sudo rows; the printer argument is empty because
    // the prompt here is built with no queue.
    const QStringList tool{"-S", "-p", PrivilegedRunner::sudoPrompt, "velPPDWrite_F", "", "Option17=True"};
    QTest::newRow("sudo, accepted") << "sudo" << QByteArray("exit 0") << QByteArray("exit 1") << tool << QStringList();
    // This fake sudo accepts only "-k" and exits 1 for the attempt itself, which must bring up the
    // authorization error box.
    QTest::newRow("sudo, refused") << "sudo" << QByteArray("[ \"$1\" = -k ] || exit 1") << QByteArray("exit 1") << tool
                                   << QStringList{"Error|Could not authorize."};
    // su leaves its mark among sudo's runs, so their order shows.
    QTest::newRow("su, refused") << "su" << QByteArray("exit 0") << QByteArray("sudo su-ran; exit 1")
                                 << QStringList{"su-ran"} << QStringList{"Error|Could not authorize."};
}

// One click of OK is one attempt: sudo forgets any cached login right before
// it, so the typed password is checked, and right after it, whatever came of it.
void tst_Privileged::sudoForgetsAroundEveryAttempt()
{
    QFETCH(QString, method);
    QFETCH(QByteArray, sudo);
    QFETCH(QByteArray, su);
    QFETCH(QStringList, attempt);
    QFETCH(QStringList, boxes);
    // Each fake records the arguments of every call; the body from the table sets what it does
    // after that.
    FakeProgram fakeSudo("sudo", sudo);
    FakeProgram fakeSu("su", su);
    // Closes each modal box that opens and records it in seen as "Kind|text"; the comparisons
    // below rely on that format.
    ModalCloser closer;
    PasswordPrompt prompt(nullptr, "Option17=True ");
    prompt.findChild<ComboBoxEx *>()->setCurrentText(method);
    prompt.findChild<QLineEdit *>()->setText("secret");
    // The comparisons that follow assume the whole attempt, including both "-k" runs, ends before
    // click returns.
    prompt.findChild<QPushButton *>()->click();
    // The two "-k" calls surround the attempt even when it is refused.
    QCOMPARE(fakeSudo.calls(), (QList<QStringList>{{"-k"}, attempt, {"-k"}}));
    // su must run exactly once when chosen, and never for the sudo rows.
    QCOMPARE(fakeSu.runs(), method == "su" ? 1 : 0);
    QCOMPARE(closer.seen, boxes);
}

void tst_Privileged::exitStatus_data()
{
    using Outcome = PrivilegedRunner::Outcome;
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<Outcome>("outcome");
    // The tool prints this line on standard output once it has started; the rows below expect
    // outcomes after it to differ from the same ending before it.
    const QString started = "echo 'velPPDWrite_F: started'; ";
    // Rows without the started line map exit 0 to Stored, 1 to Refused, 2 to NotStored, 6 to
    // Unanswered, and 7, a signal or a missing program to Failed.
    QTest::newRow("success") << "/bin/true" << QStringList() << 10000 << Outcome::Stored;
    QTest::newRow("refused by sudo or su") << "/bin/sh" << QStringList{"-c", "exit 1"} << 10000 << Outcome::Refused;
    QTest::newRow("tool refused the words") << "/bin/sh" << QStringList{"-c", "exit 2"} << 10000 << Outcome::NotStored;
    QTest::newRow("tool found CUPS silent") << "/bin/sh" << QStringList{"-c", "exit 6"} << 10000
                                            << Outcome::Unanswered;
    QTest::newRow("tool ended by a signal") << "/bin/sh" << QStringList{"-c", "exit 7"} << 10000 << Outcome::Failed;
    QTest::newRow("killed by a signal") << "/bin/sh" << QStringList{"-c", "kill -9 $$"} << 10000 << Outcome::Failed;
    QTest::newRow("no such program") << "/nonexistent/velPPDWrite_F" << QStringList() << 10000 << Outcome::Failed;
    // sudo waiting for another try, on standard input that stays open.
    QTest::newRow("asked again") << "/bin/sh" << QStringList{"-c", "echo 'Sorry, try again.' >&2; sleep 30"} << 10000
                                 << Outcome::Refused;
    // sudo-rs words the refusal otherwise; any wording counts once sudo asks again.
    QTest::newRow("asked again by sudo-rs")
        << "/bin/sh" << QStringList{"-c", "echo 'Authentication failed, try again.' >&2; sleep 30"} << 10000
        << Outcome::Refused;
    // $0 holds sudoPrompt. The script prints it, reads the password, prints a refusal in another
    // language and prints the prompt again. That second prompt after the password has been read is
    // what must count as the refusal.
    QTest::newRow("asked again in other words")
        << "/bin/sh"
        << QStringList{"-c", "printf '%s' \"$0\" >&2; read pw; echo 'Falsches Passwort.' >&2; printf '%s' \"$0\" >&2; "
                             "sleep 30",
                       PrivilegedRunner::sudoPrompt}
        << 10000 << Outcome::Refused;
    // A run that never prints the started line and passes the 300 ms limit is reported as Refused.
    QTest::newRow("past the limit before the tool") << "/bin/sleep" << QStringList{"30"} << 300 << Outcome::Refused;
    // The same timeout after the started line is reported as Unanswered instead.
    QTest::newRow("past the limit in the tool") << "/bin/sh" << QStringList{"-c", started + "sleep 30"} << 300
                                                << Outcome::Unanswered;
    // Once lpadmin may have reached CUPS, silence leaves the change open.
    const QString writing = started + "echo 'velPPDWrite_F: writing'; ";
    // After the writing line, exit 6 and a timeout both become Unsure rather than Unanswered.
    QTest::newRow("tool found CUPS silent while writing") << "/bin/sh" << QStringList{"-c", writing + "exit 6"}
                                                          << 10000 << Outcome::Unsure;
    QTest::newRow("past the limit while writing") << "/bin/sh" << QStringList{"-c", writing + "sleep 30"} << 300
                                                  << Outcome::Unsure;
    // Ended once lpadmin may have reached CUPS: the change is open, never "not changed".
    QTest::newRow("tool ended while writing") << "/bin/sh" << QStringList{"-c", writing + "exit 8"} << 10000
                                              << Outcome::Interrupted;
    // Exit 7 after the writing line is expected as Interrupted, not as the Failed it means before
    // writing.
    QTest::newRow("ended while writing, said as before writing")
        << "/bin/sh" << QStringList{"-c", writing + "exit 7"} << 10000 << Outcome::Interrupted;
    // su ends itself by the SIGTERM it passed on.
    QTest::newRow("su ended by its signal while writing")
        << "/bin/sh" << QStringList{"-c", writing + "kill -TERM $$"} << 10000 << Outcome::Interrupted;
    // A crash after the writing line is Interrupted; the "tool crashed" row in outcomeWords shows
    // the same crash before writing as Failed.
    QTest::newRow("crashed while writing") << "/bin/sh" << QStringList{"-c", writing + "kill -SEGV $$"} << 10000
                                           << Outcome::Interrupted;
    // lpadmin ended at the tool's deadline: whether CUPS answered is not said.
    QTest::newRow("lpadmin did not finish") << "/bin/sh" << QStringList{"-c", writing + "exit 9"} << 10000
                                            << Outcome::Unfinished;
    // Exits 11 and 12 only appear after the writing line here; they are expected as Damaged and
    // OtherDriver.
    QTest::newRow("CUPS holds a PPD that is not whole") << "/bin/sh" << QStringList{"-c", writing + "exit 11"}
                                                        << 10000 << Outcome::Damaged;
    QTest::newRow("CUPS holds another driver's PPD") << "/bin/sh" << QStringList{"-c", writing + "exit 12"} << 10000
                                                     << Outcome::OtherDriver;
    // A SIGTERM the front-end ignores: SIGKILL after the grace.
    QTest::newRow("deaf to SIGTERM") << "/bin/sh" << QStringList{"-c", "trap '' TERM; " + started + "sleep 30"} << 300
                                     << Outcome::Unanswered;
}

void tst_Privileged::exitStatus()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, limitMs);
    QFETCH(PrivilegedRunner::Outcome, outcome);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(PrivilegedRunner::execute({program, arguments}, "pw", limitMs), outcome);
    // The bound is the larger of the limit and 3 s, plus endGraceMs and one more second. For a 300
    // ms row it is 3000 + endGraceMs + 1000 ms, so every "sleep 30" must be cut off by the runner
    // rather than waited out.
    QVERIFY(timer.elapsed() < qMax(limitMs, 3000) + PrivilegedRunner::endGraceMs + 1000);
}

void tst_Privileged::outcomeWords_data()
{
    using Outcome = PrivilegedRunner::Outcome;
    QTest::addColumn<QString>("script");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("box");
    // Prints sudoPrompt on standard error without a line feed, as sudo -S does before it reads the
    // password.
    const QString prompt = QStringLiteral("printf '%s' '") + PrivilegedRunner::sudoPrompt + "' >&2; ";
    const QString started = "echo 'velPPDWrite_F: started'; ";
    // sudo exits 1 with its own message and never shows the prompt; this is expected as
    // NotStarted, with the message as details. A bare exit 1 in exitStatus is Refused.
    QTest::newRow("sudo wants a terminal")
        << "echo 'sudo: sorry, you must have a tty to run sudo' >&2; exit 1" << Outcome::NotStarted
        << "sudo: sorry, you must have a tty to run sudo"
        << "sudo did not start the tool that changes the installed options.";
    // After the prompt and the password, a refusal gives Refused, and sudo's own words are
    // dropped: said stays empty.
    QTest::newRow("sudo refused after the prompt")
        << prompt + "read pw; echo 'sudo: 1 incorrect password attempt' >&2; exit 1" << Outcome::Refused << ""
        << "Could not authorize.";
    QTest::newRow("su refused") << "printf 'Password: ' >&2; read pw; echo 'su: Authentication failure' >&2; exit 1"
                                << Outcome::Refused << "" << "Could not authorize.";
    // Once the tool has started, its error line is kept as said and becomes the box's details.
    QTest::newRow("lpadmin failed")
        << prompt + "read pw; " + started + "echo 'velPPDWrite_F: lpadmin failed: lpadmin: Forbidden' >&2; exit 4"
        << Outcome::NotStored << "velPPDWrite_F: lpadmin failed: lpadmin: Forbidden"
        << "The printing system (CUPS) did not take the change of the installed options.";
    QTest::newRow("answered not found") << started + "echo 'velPPDWrite_F: no such queue: q' >&2; exit 3"
                                        << Outcome::NotStored << "velPPDWrite_F: no such queue: q"
                                        << "The printing system (CUPS) did not take the change of the installed "
                                           "options.";
    QTest::newRow("the tool failed before writing")
        << started + "echo 'velPPDWrite_F: the PPD CUPS sent for queue q does not open: Bad OpenGroup on line 9' >&2; "
                     "exit 10"
        << Outcome::ToolFailed << "velPPDWrite_F: the PPD CUPS sent for queue q does not open: Bad OpenGroup on line 9"
        << "The installed options were not changed: the tool that changes them failed before writing them.";
    // For exit 6 and exit 8, the tool's line is not kept: said stays empty and only the box text
    // tells the user.
    QTest::newRow("no answer before writing")
        << started + "echo 'velPPDWrite_F: CUPS did not answer in time' >&2; exit 6" << Outcome::Unanswered << ""
        << "The printing system (CUPS) does not answer. Please try again later.";
    QTest::newRow("tool ended while writing")
        << started + "echo 'velPPDWrite_F: writing'; echo 'velPPDWrite_F: ended while writing: CUPS may hold the "
                     "change' >&2; exit 8"
        << Outcome::Interrupted << ""
        << "The tool that changes the installed options was ended while it wrote them, so they may or may not have "
           "been changed.";
    QTest::newRow("CUPS holds a PPD that is not whole")
        << started + "echo 'velPPDWrite_F: writing'; echo 'velPPDWrite_F: the PPD CUPS holds now is not whole: it "
                     "ends with \"*UIConstraints: *Option8 Fa\", not as the PPD it changed' >&2; exit 11"
        << Outcome::Damaged
        << "velPPDWrite_F: the PPD CUPS holds now is not whole: it ends with \"*UIConstraints: *Option8 Fa\", not as "
           "the PPD it changed"
        << "The installed options may not have been changed: the printer's PPD file that the printing system (CUPS) "
           "holds after the change is not whole.";
    QTest::newRow("CUPS holds another driver's PPD")
        << started + "echo 'velPPDWrite_F: writing'; echo 'velPPDWrite_F: replaced' >&2; exit 12"
        << Outcome::OtherDriver << "velPPDWrite_F: replaced"
        << "The installed options were not changed as asked: the printer's PPD file was replaced by one of another "
           "driver while they were written.";
    QTest::newRow("tool crashed") << started + "kill -SEGV $$" << Outcome::Failed << ""
                                  << "The installed options were not changed: the tool that changes them did not run "
                                     "to its end.";
}

// What sudo, su and the tool say reaches the user with the outcome, through
// the prompt and its box: only a refused password is "Could not authorize.".
// The box speaks the user's language; their own words are its details.
void tst_Privileged::outcomeWords()
{
    QFETCH(QString, script);
    QFETCH(PrivilegedRunner::Outcome, outcome);
    QFETCH(QString, words);
    QFETCH(QString, box);
    QString said;
    // said is filled with the text the runner keeps for the user, which is compared with the
    // expected words.
    QCOMPARE(PrivilegedRunner::execute({"/bin/sh", {"-c", script}}, "pw", 10000, &said), outcome);
    QCOMPARE(said, words);
    // The fake sudo exits 0 for "-k" and runs the row's script for the attempt, so the prompt
    // meets the same child as execute did above.
    FakeProgram sudo("sudo", ("[ \"$1\" = -k ] && exit 0\n" + script).toUtf8());
    ModalCloser closer;
    PasswordPrompt prompt(nullptr, "Option17=True ");
    prompt.findChild<ComboBoxEx *>()->setCurrentText("sudo");
    // No password is typed, so the attempt sends an empty line; the scripts read it but ignore it.
    prompt.findChild<QPushButton *>()->click();
    QCOMPARE(prompt.outcome(), outcome);
    QCOMPARE(closer.seen, QStringList{"Error|" + box});
    // The runner's kept words must appear unchanged as the box's details, empty where said was
    // empty.
    QCOMPARE(closer.details, QStringList{words});
}

void tst_Privileged::queueNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "qb_4020" << true;
    // Shell characters are allowed in queue names, because neither sudo nor su passes the name
    // through a shell.
    QTest::newRow("shell characters") << "qb_$(x)_`y`;z" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "qb 4020" << false;
    QTest::newRow("slash") << "qb/4020" << false;
    QTest::newRow("backslash") << "qb\\4020" << false;
    QTest::newRow("single quote") << "qb'4020" << false;
    QTest::newRow("double quote") << "qb\"4020" << false;
    QTest::newRow("hash") << "qb#4020" << false;
    QTest::newRow("question mark") << "qb?" << false;
    QTest::newRow("line feed") << "qb\n" << false;
    QTest::newRow("leading dash") << "-x" << false;
    // toStdString gives UTF-8, so the limit counts bytes: 127 of them pass and 128 are refused.
    QTest::newRow("127 bytes") << QString(127, 'q') << true;
    QTest::newRow("128 bytes") << QString(128, 'q') << false;
}

void tst_Privileged::queueNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    // Calls the tool's check directly, without any privilege.
    QCOMPARE(isValidQueueName(name.toStdString()), valid);
}

void tst_Privileged::readBackEndsAsChanged_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("whole");
    // head holds the default that the change sets; last is a line the change leaves alone.
    const QByteArray head = "*PPD-Adobe: \"4.3\"\n*DefaultOption18: None\n";
    const QByteArray last = "*UIConstraints: *PageSize Letter *Option8 False\n";
    const QStringList hardDisk{"Option18=HardDisk"};
    const QByteArray changedHead = "*PPD-Adobe: \"4.3\"\n*DefaultOption18: HardDisk\n";
    // changedHead differs from head only in its value: HardDisk is four bytes longer than None.
    // That is why cutting the changed text at the old size drops the last four bytes of the last
    // line.
    QTest::newRow("whole") << head + last << changedHead + last << hardDisk << true;
    // A write cut at the caller's file-size limit: the old size, 4 bytes short.
    QTest::newRow("cut inside the last line") << head + last << (changedHead + last).left(head.size() + last.size())
                                              << hardDisk << false;
    // This text ends at a line end yet lacks the last line, so it must not count as whole.
    QTest::newRow("cut at a line's end") << head + last << changedHead << hardDisk << false;
    QTest::newRow("nothing") << head + last << QByteArray() << hardDisk << false;
    // A CRLF line end and trailing blank or space-only lines after the last line are ignored when
    // comparing ends.
    QTest::newRow("line ends and blank lines after it") << head + last << changedHead + last.chopped(1) + "\r\n\n \n"
                                                       << hardDisk << true;
    const QByteArray defaultLast = "*DefaultOption18: None\n";
    // When the last line is the very default being changed, the read-back must end with its new
    // value.
    QTest::newRow("the last line a default given") << head + defaultLast << head + "*DefaultOption18: HardDisk\n"
                                                   << hardDisk << true;
    QTest::newRow("the last line a default given, cut") << head + defaultLast << head + "*DefaultOption18: Hard\n"
                                                        << hardDisk << false;
    // Reading back the old value of a changed default means the change did not land, so this is
    // not whole.
    QTest::newRow("the last line a default given, left as it was")
        << head + defaultLast << head + defaultLast << hardDisk << false;
    // lpadmin writes every default line again in its own spacing.
    QTest::newRow("the last line a default not given") << head + "*DefaultOption17:False\n"
                                                       << changedHead + "*DefaultOption17: False\n" << hardDisk << true;
    QTest::newRow("the last line a default not given, changed")
        << head + "*DefaultOption17: False\n" << changedHead + "*DefaultOption17: True\n" << hardDisk << false;
}

// What the tool reads back must end as the PPD it changed would.
void tst_Privileged::readBackEndsAsChanged()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, words);
    QFETCH(bool, whole);
    std::vector<std::string> list;
    for (const QString &word : words)
        list.push_back(word.toStdString());
    // Converts the words to the tool's std::string form and compares the result with the expected
    // verdict.
    QCOMPARE(endsAsChanged(before.toStdString(), after.toStdString(), list), whole);
}

void tst_Privileged::toolChecks_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("refusal");
    // An empty refusal means every word passed.
    QTest::newRow("all installable") << QStringList{"Option17=True", "Option8=False", "Option18=HardDisk",
                                                    "Option19=True", "Option22=Booklet"} << "";
    QTest::newRow("none") << QStringList() << "no options given";
    QTest::newRow("no equals sign") << QStringList{"Option17"} << "not KEYWORD=CHOICE: Option17";
    QTest::newRow("empty choice") << QStringList{"Option17="} << "not KEYWORD=CHOICE: Option17=";
    QTest::newRow("not installable") << QStringList{"PageSize=Letter"} << "not an installable option: PageSize";
    QTest::newRow("installable elsewhere only") << QStringList{"Option99=True"} << "not an installable option: Option99";
    // Keywords and choices are matched with case, so lowercase forms are refused.
    QTest::newRow("keyword case") << QStringList{"option17=True"} << "not an installable option: option17";
    QTest::newRow("not in this PPD") << QStringList{"Option20=True"} << "the PPD has no option Option20";
    QTest::newRow("unknown choice") << QStringList{"Option17=Maybe"} << "the PPD has no choice Maybe for Option17";
    QTest::newRow("choice case") << QStringList{"Option17=true"} << "the PPD has no choice true for Option17";
    // A keyword given twice is refused even when both choices would be valid.
    QTest::newRow("twice") << QStringList{"Option17=True", "Option17=False"} << "option given twice: Option17";
    // The refusal names the first bad word, whatever valid words come with it.
    QTest::newRow("one bad among good") << QStringList{"Option17=True", "Option18=Tape"}
                                        << "the PPD has no choice Tape for Option18";
}

void tst_Privileged::toolChecks()
{
    QFETCH(QStringList, words);
    QFETCH(QString, refusal);
    // All choices are checked against this fixture's options.
    PpdFile ppd(DialogTestEnv::fixture("installable.ppd"));
    QVERIFY(ppd.isOpen());
    std::vector<std::string> list;
    for (const QString &word : words)
        list.push_back(word.toStdString());
    // checkWords returns the refusal text, or an empty string when every word passes.
    QCOMPARE(QString::fromStdString(checkWords(ppd.ppd(), list)), refusal);
}

void tst_Privileged::choicesLpadminWouldAlter_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("passes");
    // Quotes, backslashes, braces, commas, blanks, control characters including DEL, and non-ASCII
    // bytes are refused. Parentheses, equals signs, hash, semicolon and the listed punctuation
    // pass.
    QTest::newRow("double quote inside") << "a\"b" << false;
    QTest::newRow("double quote first") << "\"ab" << false;
    QTest::newRow("single quote first") << "'ab" << false;
    QTest::newRow("single quote inside") << "a'b" << false;
    QTest::newRow("backslash inside") << "a\\b" << false;
    QTest::newRow("backslash last") << "ab\\" << false;
    QTest::newRow("braces") << "{ab}" << false;
    QTest::newRow("opening brace") << "a{b" << false;
    QTest::newRow("closing brace") << "a}b" << false;
    QTest::newRow("comma") << "a,b" << false;
    QTest::newRow("blank") << "a b" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("line feed") << "True\n*cupsFilter: x" << false;
    QTest::newRow("delete") << "a\x7f" << false;
    QTest::newRow("not ASCII") << QString::fromUtf8("caf\xc3\xa9") << false;
    QTest::newRow("word") << "HardDisk" << true;
    QTest::newRow("parentheses") << "a(b)" << true;
    QTest::newRow("punctuation") << "x-y.z_1+2" << true;
    QTest::newRow("equals sign") << "a=b" << true;
    QTest::newRow("hash and semicolon") << "#a;b" << true;
}

// Only a choice lpadmin passes on as it is may go further; the others are
// refused before the PPD is even asked.
void tst_Privileged::choicesLpadminWouldAlter()
{
    QFETCH(QString, choice);
    QFETCH(bool, passes);
    // UTF-8 bytes, so the "not ASCII" row reaches the check as two bytes for the accented letter.
    const std::string bytes = choice.toStdString();
    QCOMPARE(passesLpadminUnchanged(bytes), passes);
    PpdFile ppd(DialogTestEnv::fixture("oddchoices.ppd"));
    QVERIFY(ppd.isOpen());
    // Option17=True comes first, so a refusal here can only be about the Option18 choice.
    const QString refusal = QString::fromStdString(checkWords(ppd.ppd(), {"Option17=True", "Option18=" + bytes}));
    if (passes)
        QVERIFY2(refusal.isEmpty() || refusal.startsWith("the PPD has no choice"), qPrintable(refusal));
    else
        QCOMPARE(refusal, QStringLiteral("lpadmin would alter the choice for Option18"));
}

void tst_Privileged::makerRuleIsThePrinterPages_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("maker");
    QTest::newRow("maker") << "installable.ppd" << true;
    QTest::newRow("partner brand") << "partner.ppd" << true;
    QTest::newRow("another maker, same options") << "installable-othermaker.ppd" << false;
    QTest::newRow("another maker") << "othermaker.ppd" << false;
    QTest::newRow("no driver filter") << "nofilter.ppd" << false;
    QTest::newRow("no device ID") << "noid.ppd" << false;
    QTest::newRow("another device ID") << "wrongid.ppd" << false;
    // A PPD with two filters still counts as the maker's, while a manufacturer name with a suffix
    // does not.
    QTest::newRow("two filters") << "twofilters.ppd" << true;
    QTest::newRow("manufacturer with a suffix") << "suffix.ppd" << false;
}

// The tool changes exactly the queues the Printer page lists.
void tst_Privileged::makerRuleIsThePrinterPages()
{
    QFETCH(QString, fixture);
    QFETCH(bool, maker);
    PpdFile ppd(DialogTestEnv::fixture(fixture));
    QVERIFY(ppd.isOpen());
    // The tool's rule and the one CupsQueues applies must agree on every fixture.
    QCOMPARE(isMakerPpd(ppd.ppd()), maker);
    QCOMPARE(CupsQueues::isMakerPPD(ppd.ppd()), maker);
}

void tst_Privileged::sudoStoresTheDefaults()
{
    // Gives the login user's password as password for the real sudo run below.
    QB_TEST_PASSWORD(password, loginName());
    // A unique name, so runs do not collide with queues already on the system.
    const QString queue = TestQueues::uniqueName("qb_sudo");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("installable.ppd")));
    // Goes through the real sudo, the tool and CUPS.
    QCOMPARE(PrivilegedRunner::run(password, "sudo", queue, {"Option17=True", "Option18=HardDisk", "Option8=False"}),
             PrivilegedRunner::Outcome::Stored);
    // The defaults are read back from CUPS after the run.
    const QHash<QString, QString> defaults = listedDefaults(queue);
    QCOMPARE(defaults.value("Option17"), QStringLiteral("True"));
    QCOMPARE(defaults.value("Option18"), QStringLiteral("HardDisk"));
    QCOMPARE(defaults.value("Option8"), QStringLiteral("False"));
    // PageSize was not among the words, so it must keep the fixture's A4.
    QCOMPARE(defaults.value("PageSize"), QStringLiteral("A4"));
}

void tst_Privileged::toolRefuses_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QStringList>("words");
    // An empty queue means the test uses the real queue it adds, so only the words are wrong.
    QTest::newRow("not installable") << "" << QStringList{"Option17=True", "Option99=True"};
    QTest::newRow("choice the PPD lacks") << "" << QStringList{"Option17=True", "Option18=Tape"};
    QTest::newRow("not a PPD option") << "" << QStringList{"PageSize=Letter"};
    QTest::newRow("unknown queue") << "qb_no_such_queue_here" << QStringList{"Option17=True"};
    // A name the queue-name check refuses, used in place of the real queue.
    QTest::newRow("not a queue name") << "qb'x" << QStringList{"Option17=True"};
    QTest::newRow("no words") << "" << QStringList();
}

// Nothing is stored unless every word passes, whatever the others are.
void tst_Privileged::toolRefuses()
{
    QFETCH(QString, queue);
    QFETCH(QStringList, words);
    QB_TEST_PASSWORD(password, loginName());
    const QString real = TestQueues::uniqueName("qb_refuse");
    QVERIFY(env.queues->add(real, DialogTestEnv::fixture("installable.ppd")));
    // The whole defaults table is saved, so any change at all would be seen.
    const QHash<QString, QString> before = listedDefaults(real);
    QVERIFY(!before.isEmpty());
    QString said;
    QCOMPARE(PrivilegedRunner::run(password, "sudo", queue.isEmpty() ? real : queue, words, &said),
             PrivilegedRunner::Outcome::NotStored);
    // The refusal text must come from the tool, not from sudo.
    QVERIFY2(said.startsWith("velPPDWrite_F: "), qPrintable(said));
    QCOMPARE(listedDefaults(real), before);
}

void tst_Privileged::refusalInAnyWording_data()
{
    QTest::addColumn<QByteArray>("refusal");
    QTest::newRow("sudo") << QByteArray("Sorry, try again.");
    QTest::newRow("sudo-rs") << QByteArray("Authentication failed, try again.");
    QTest::newRow("words of its own") << QByteArray("Mauvais mot de passe.");
}

// A sudo that refuses the password and asks again, whatever its words: the
// run ends at the refusal, not at its bound, and the prompt says so.
void tst_Privileged::refusalInAnyWording()
{
    QFETCH(QByteArray, refusal);
    // As sudo -S does: the prompt on standard error, the refusal, the prompt again.
    FakeProgram sudo("sudo", "[ \"$1\" = -k ] && exit 0\nprintf '%s' \"$3\" >&2; read pw\nsleep 0.3; echo '" + refusal
                                 + "' >&2; printf '%s' \"$3\" >&2; sleep 30");
    ModalCloser closer;
    PasswordPrompt prompt(nullptr, "Option17=True ");
    prompt.findChild<ComboBoxEx *>()->setCurrentText("sudo");
    prompt.findChild<QLineEdit *>()->setText("wrong");
    QElapsedTimer timer;
    timer.start();
    prompt.findChild<QPushButton *>()->click();
    // Measured around the whole click, boxes included.
    const qint64 took = timer.elapsed();
    qInfo("refused after %lld ms", took);
    QCOMPARE(prompt.outcome(), PrivilegedRunner::Outcome::Refused);
    QCOMPARE(closer.seen, QStringList{"Error|Could not authorize."});
    // Well under the 30 s hang, so the second prompt must have ended the run.
    QVERIFY2(took < 3000, qPrintable(QString::number(took)));
}

void tst_Privileged::wrongPasswordFails()
{
    QB_TEST_PASSWORD(password, loginName());
    const QString queue = TestQueues::uniqueName("qb_wrongpw");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("installable.ppd")));
    QElapsedTimer timer;
    timer.start();
    // One extra character makes the password wrong.
    QCOMPARE(PrivilegedRunner::run(password + "x", "sudo", queue, {"Option17=True"}),
             PrivilegedRunner::Outcome::Refused);
    // sudo asks again on standard input, which stays open: the first refusal ends the run.
    QVERIFY2(timer.elapsed() < 3500, qPrintable(QString::number(timer.elapsed())));
    // Option17 keeps the value it had in the fixture.
    QCOMPARE(listedDefaults(queue).value("Option17"), QStringLiteral("False"));
}

// Scans /proc/*/FILE for `needle` with plain system calls: under the
// sanitizers every allocation is slow, and a slow scan would miss a run that
// takes a tenth of a second.
static int countProcessFilesWith(const char *file, const QByteArray &needle)
{
    // 64 KiB shared by every call, so only the first 64 KiB of each file is searched. The buffer
    // is used by the calling thread alone.
    static char buffer[1 << 16];
    int found = 0;
    DIR *proc = opendir("/proc");
    if (!proc)
        return 0;
    while (const dirent *entry = readdir(proc)) {
        // Only entries that start with a digit are process directories.
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        char path[300];
        std::snprintf(path, sizeof path, "/proc/%s/%s", entry->d_name, file);
        const int fd = open(path, O_RDONLY);
        // Processes of other users, or ones that have already ended, cannot be opened and are
        // skipped.
        if (fd < 0)
            continue;
        const ssize_t size = read(fd, buffer, sizeof buffer);
        close(fd);
        // memmem, not a string search, because cmdline and environ hold NUL-separated entries.
        if (size > 0 && memmem(buffer, size_t(size), needle.constData(), size_t(needle.size())))
            ++found;
    }
    closedir(proc);
    return found;
}

// While sudo and the tool run, no command line or environment we can read
// holds the password; and the substitutions in it left no file behind.
void tst_Privileged::passwordNeverVisible()
{
    QB_TEST_PASSWORD(password, loginName());
    const QString queue = TestQueues::uniqueName("qb_proc");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("installable.ppd")));
    std::atomic<bool> done(false);
    // Written by the runner thread; it is read only after join.
    PrivilegedRunner::Outcome status = PrivilegedRunner::Outcome::Failed;
    // The run happens on its own thread, so this thread can poll /proc while sudo and the tool are
    // alive.
    std::thread runner([&] {
        status = PrivilegedRunner::run(password, "sudo", queue, {"Option17=True"});
        done = true;
    });
    // The tool's own argument list, as /proc keeps it with NUL separators.
    const QByteArray toolArgs = QByteArray("velPPDWrite_F") + '\0' + queue.toUtf8() + '\0';
    const QByteArray secret = password.toUtf8();
    bool sawRun = false;
    int leaks = 0;
    while (!done) {
        // sawRun proves that at least one scan overlapped the tool itself, so a zero leak count
        // means something.
        sawRun |= countProcessFilesWith("cmdline", toolArgs) > 0;
        // Counts every process whose command line or environment holds the password bytes, over
        // all scans.
        leaks += countProcessFilesWith("cmdline", secret) + countProcessFilesWith("environ", secret);
    }
    // join waits for the thread to finish before status is read.
    runner.join();
    QCOMPARE(status, PrivilegedRunner::Outcome::Stored);
    QVERIFY(sawRun);
    QCOMPARE(leaks, 0);
    QVERIFY(!QFile::exists("qbpw-canary"));
    // The working directory and the home directory are both checked for the canary file.
    QVERIFY(!QFile::exists(QDir::home().filePath("qbpw-canary")));
}

void tst_Privileged::suStoresTheDefaults()
{
    QB_TEST_PASSWORD(password, "root");
    // ${IFS} stands for the blank, because blanks are refused in queue names while $, backticks
    // and semicolons are not.
    const QString queue = TestQueues::uniqueName("qb_$(touch${IFS}qbq-canary)_`touch${IFS}qbq-canary`;su");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("installable.ppd")));
    // A wrong password first: it must be refused and must leave Option17 at the fixture's False.
    QCOMPARE(PrivilegedRunner::run(password + "x", "su", queue, {"Option17=True"}), PrivilegedRunner::Outcome::Refused);
    QCOMPARE(listedDefaults(queue).value("Option17"), QStringLiteral("False"));
    // With the right password, both words must be stored through su.
    QCOMPARE(PrivilegedRunner::run(password, "su", queue, {"Option17=True", "Option19=True"}),
             PrivilegedRunner::Outcome::Stored);
    QCOMPARE(listedDefaults(queue).value("Option17"), QStringLiteral("True"));
    QCOMPARE(listedDefaults(queue).value("Option19"), QStringLiteral("True"));
    // Neither canary may exist, so neither the queue name nor the password was ever run through a
    // shell.
    QVERIFY(!QFile::exists("qbq-canary"));
    QVERIFY(!QFile::exists("qbrootpw-canary"));
}

QTEST_MAIN(tst_Privileged)
#include "tst_privileged.moc"
