#include "cupsforwarder.h"
#include "dialogtestenv.h"
#include "fakeprogram.h"
#include "globals.h"
#include "jobtab.h"
#include "lpoptionsrunner.h"
#include "cupsoptionsfile.h"
#include "modalcloser.h"
#include "namelist.h"
#include "optionmodel.h"
#include "testfiles.h"
#include "velbuttongroup.h"
#include "velcheckboxbutton.h"
#include "veldialog.h"
#include "widgetfinder.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QProcess>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cups/cups.h>

#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

typedef QList<QPair<QString, QString>> Options;
Q_DECLARE_METATYPE(Options)

// The user's CUPS options file (~/.cups/lpoptions) around the window's writes:
// what it held for other printers survives lpoptions, it is read as libcups
// reads it, a credential leaves it owner-only, and a file that is no regular
// file is named instead of making CUPS look silent. Against the real cupsd
// behind the forwarder, through the real window.
class tst_OptionsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cutListingKeepsOtherPrinters_data();
    void cutListingKeepsOtherPrinters();
    void readBackReadsAsLibcups_data();
    void readBackReadsAsLibcups();
    void textReachesCupsAsGiven_data();
    void textReachesCupsAsGiven();
    void valueOfTheServerIsConfirmed_data();
    void valueOfTheServerIsConfirmed();
    void hashInAnEmailIsAppliedByTheWindow();
    void credentialLeavesFileOwnerOnly();
    void irregularFileIsNamed_data();
    void irregularFileIsNamed();
    void queueChangesDuringApply_data();
    void queueChangesDuringApply();
    void anotherProgramsChangeStays_data();
    void anotherProgramsChangeStays();
    void anotherPrintersHashSurvives_data();
    void anotherPrintersHashSurvives();
    void twoWindowsApplyTogether();
    void lossIsToldWithTheValues_data();
    void lossIsToldWithTheValues();
    void fileOverTheCapIsAppliedWhole();
    void serverDefaultLeftOutIsNoLoss();
    void appenderDuringTheMendLosesNothing();
    void thousandsOfLossesAreCounted();
    void lineLongerThanCupsReadsIsTold_data();
    void lineLongerThanCupsReadsIsTold();
    void bytesOfTheFileStayBytes();
    void leftoversGoAtStart();
    void applyInAnotherWindow();

private:
    static QPushButton *stdButton(VelDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        return dialog.findChild<QDialogButtonBox *>()->button(which);
    }
    QString addQueue(const QString &base, const QString &ppd = DialogTestEnv::fixture("maker.ppd"))
    {
        return CupsForwarder::addQueue(*env.queues, base, ppd);
    }
    QString optionsFile() const { return env.home() + "/.cups/lpoptions"; }
    // Runs a CUPS client as the user, past the forwarder.
    static QString run(const QString &program, const QStringList &args)
    {
        QString out;
        CupsForwarder::bypassed([&] { return TestQueues::run(program, args, &out); });
        return out;
    }
    // What `lpoptions -p DEST` shows; names lower-cased. lpoptions prints
    // each value as it is, in single quotes when it holds a blank.
    static QHash<QString, QString> shown(const QString &dest)
    {
        QHash<QString, QString> values;
        const QString out = run("lpoptions", {"-p", dest}).trimmed();
        int at = 0;
        while (at < out.size()) {
            const int equals = out.indexOf(QLatin1Char('='), at);
            const int blank = out.indexOf(QLatin1Char(' '), at);
            if (equals < 0 || (blank >= 0 && blank < equals)) {
                // A name without a value.
                const int end = blank < 0 ? out.size() : blank;
                values.insert(out.mid(at, end - at).toLower(), QString());
                at = end + 1;
                continue;
            }
            const QString name = out.mid(at, equals - at).toLower();
            int end;
            QString value;
            if (out.mid(equals + 1, 1) == QLatin1String("'")) {
                end = out.indexOf(QLatin1String("' "), equals + 2);
                if (end < 0)
                    end = out.endsWith(QLatin1Char('\'')) ? out.size() - 1 : out.size();
                value = out.mid(equals + 2, end - equals - 2);
                end += 1;
            } else {
                end = out.indexOf(QLatin1Char(' '), equals);
                if (end < 0)
                    end = out.size();
                value = out.mid(equals + 1, end - equals - 1);
            }
            values.insert(name, value);
            at = end + 1;
        }
        return values;
    }
    static VelButtonGroup *duplex(VelDialog &dialog)
    {
        return findByAccessibleName<VelButtonGroup>(&dialog, "butGroupDuplex");
    }
    static QByteArray settingsFile(const QString &queue) { return readBytes(userSettingsDir + queue + ".cfg"); }

    DialogTestEnv env;
    std::unique_ptr<CupsForwarder> cups;
};

void tst_OptionsFile::init()
{
    // The second window of twoWindowsApplyTogether: its test's user and CUPS.
    if (qEnvironmentVariableIsSet("QB_OTHER_WINDOW"))
        return;
    env.start("qboptfile");
    cups.reset(new CupsForwarder);
    QVERIFY2(cups->isRunning(), qPrintable(cups->problem()));
    QDir(env.home()).removeRecursively();
    QVERIFY(QDir().mkpath(env.home()));
}

void tst_OptionsFile::cleanup()
{
    if (qEnvironmentVariableIsSet("QB_OTHER_WINDOW"))
        return;
    cups.reset();
    env.finish();
}

void tst_OptionsFile::cutListingKeepsOtherPrinters_data()
{
    QTest::addColumn<bool>("firstVisit");
    // The forwarder's command for lpoptions' own listing; empty: no fault.
    QTest::addColumn<QByteArray>("fault");
    // Bytes of instances the file holds besides.
    QTest::addColumn<int>("bulk");
    // "read-only": ~/.cups takes no new file; "linked": the file has a second name.
    QTest::addColumn<QString>("folder");
    const QByteArray cut = "cut marker-change-time 1";
    QTest::newRow("Apply") << false << cut << 0 << "";
    QTest::newRow("first visit") << true << cut << 0 << "";
    QTest::newRow("Apply, 5 MB of instances, no cut") << false << QByteArray() << 5000000 << "";
    QTest::newRow("Apply, 5 MB of instances") << false << cut << 5000000 << "";
    QTest::newRow("Apply, ~/.cups read-only") << false << cut << 0 << "read-only";
    QTest::newRow("Apply, the file linked twice") << false << cut << 0 << "linked";
}

// The connection of lpoptions' own listing (the CUPS-Get-Printers request that
// asks for marker-change-time) is closed before its answer, as a restart
// closes it, or its body cut short: lpoptions still exits 0 and rewrites the
// file from the one printer it knows. Every other printer, instance and the
// default line stay, and the printer written keeps its other defaults and
// its instance; in a folder that takes no new file and through a second
// link too, the file kept in place. A file of several megabytes is kept
// whole, and mended at once.
void tst_OptionsFile::cutListingKeepsOtherPrinters()
{
    QFETCH(bool, firstVisit);
    QFETCH(QByteArray, fault);
    QFETCH(int, bulk);
    QFETCH(QString, folder);
    const QString legal = addQueue("qb_legal");
    const QString a5 = addQueue("qb_a5");
    const QString queue = addQueue("qb_third");
    QVERIFY(!legal.isEmpty() && !a5.isEmpty() && !queue.isEmpty());
    run("lpoptions", {"-p", legal, "-o", "PageSize=Legal"});
    run("lpoptions", {"-p", a5, "-o", "PageSize=A5"});
    run("lpoptions", {"-p", a5 + "/draft", "-o", "Duplex=DuplexNoTumble"});
    run("lpoptions", {"-p", queue, "-o", "PageSize=Legal", "-o", "number-up=2", "-o", "job-priority=77"});
    run("lpoptions", {"-p", queue + "/proof", "-o", "PageSize=A5"});
    run("lpoptions", {"-d", legal});
    if (bulk) {
        // Most of it instances, as a user with many of them has, in the form
        // lpoptions writes them.
        QByteArray text = readBytes(optionsFile());
        for (int i = 0; text.size() < bulk; ++i)
            text += "Dest " + a5.toUtf8() + "/i" + QByteArray::number(i) + " PageSize=A5 Text=" + QByteArray(2000, 'x')
                    + "\n";
        QVERIFY(writeBytes(optionsFile(), text));
    }
    const QByteArray before = readBytes(optionsFile());
    QVERIFY2(before.contains("Default " + legal.toUtf8()), before.left(2000).constData());
    const QFile::Permissions modeBefore = QFileInfo(optionsFile()).permissions();
    const QHash<QString, QString> draftBefore = shown(a5 + "/draft");
    QCOMPARE(draftBefore.value("duplex"), QStringLiteral("DuplexNoTumble"));
    if (folder == "linked")
        QCOMPARE(::link(QFile::encodeName(optionsFile()).constData(), QFile::encodeName(env.home() + "/second").constData()),
                 0);
    if (folder == "read-only")
        QVERIFY(QFile::setPermissions(env.home() + "/.cups", QFile::ReadOwner | QFile::ExeOwner));
    const auto reopen = qScopeGuard([&] { QFile::setPermissions(env.home() + "/.cups", QFileDevice::Permissions(0x7700)); });
    struct stat was;
    QCOMPARE(::stat(QFile::encodeName(optionsFile()).constData(), &was), 0);

    VelDialog dialog;
    ModalCloser closer;
    // lpstat asks the same of CUPS: the fault is armed as lpoptions starts,
    // for its own listing.
    const QByteArray armFault = fault.isEmpty() ? QByteArray()
        : "echo '" + fault + "' >> '" + QFile::encodeName(cups->controlFile()) + "'\n"
            + CupsForwarder::shellAwaitControl("'" + QFile::encodeName(cups->controlFile()) + "'");
    std::unique_ptr<FakeProgram> lpoptions;
    if (!firstVisit) {
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        QVERIFY(DialogTestEnv::settle(dialog));
        QVERIFY2(closer.seen.isEmpty(), qPrintable(closer.seen.join(" / ")));
        duplex(dialog)->buttonAt(1)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
    }
    lpoptions.reset(new FakeProgram("lpoptions", armFault + "exec /usr/bin/lpoptions \"$@\""));
    QElapsedTimer clock;
    clock.start();
    if (firstVisit) {
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        QVERIFY(DialogTestEnv::settle(dialog));
        QCOMPARE(closer.seen, QStringList());
    } else {
        stdButton(dialog, QDialogButtonBox::Apply)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
        qInfo("Apply %lld ms, %d bytes", clock.elapsed(), int(before.size()));
        QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
        QCOMPARE(shown(queue).value("duplex"), QStringLiteral("DuplexNoTumble"));
    }
    QVERIFY(lpoptions->ran());
    lpoptions.reset();
    QVERIFY(cups->normal());
    const QByteArray after = readBytes(optionsFile());
    const QList<QByteArray> afterLines = after.split('\n');
    const QSet<QByteArray> kept(afterLines.cbegin(), afterLines.cend());
    for (const QByteArray &line : before.split('\n')) {
        // lpoptions writes the printer's own lines anew.
        if (!line.startsWith("Dest " + queue.toUtf8()))
            QVERIFY2(kept.contains(line), qPrintable("lost \"" + line.left(200) + "\" from " + QString::number(afterLines.size())
                                                     + " lines:\n" + after.left(600)));
    }
    QCOMPARE(shown(legal).value("pagesize"), QStringLiteral("Legal"));
    QCOMPARE(shown(a5).value("pagesize"), QStringLiteral("A5"));
    QCOMPARE(shown(a5 + "/draft"), draftBefore);
    QVERIFY2(run("lpstat", {"-d"}).contains(legal), qPrintable(run("lpstat", {"-d"})));
    // The printer written keeps what it held besides, and its instance.
    const QHash<QString, QString> own = shown(queue);
    QCOMPARE(own.value("number-up"), QStringLiteral("2"));
    QCOMPARE(own.value("job-priority"), QStringLiteral("77"));
    QCOMPARE(shown(queue + "/proof").value("pagesize"), QStringLiteral("A5"));
    // Kept in the form lpoptions writes it, owner and mode as they were.
    struct stat now;
    QCOMPARE(::stat(QFile::encodeName(optionsFile()).constData(), &now), 0);
    QCOMPARE(now.st_uid, geteuid());
    QCOMPARE(QFileInfo(optionsFile()).permissions(), modeBefore);
    if (!folder.isEmpty()) {
        QCOMPARE(now.st_ino, was.st_ino);
        QCOMPARE(now.st_nlink, was.st_nlink);
    }
    QVERIFY(after.contains("Dest " + queue.toUtf8()));
}

void tst_OptionsFile::readBackReadsAsLibcups_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("serverDefault");
    QTest::addColumn<bool>("homeUnset");
    // %Q is the queue's name.
    QTest::newRow("# starts a comment in a value") << QByteArray("Dest %Q Jn=\"Report #3\" Zz=1\n") << "" << false;
    QTest::newRow("# starts a comment after blanks") << QByteArray("Dest %Q Jn=Report  #Zz=1\n") << "" << false;
    QTest::newRow("\\# is no comment") << QByteArray("Dest %Q Jn=Report\\#3 Zz=1\n") << "" << false;
    QTest::newRow("tab after Dest") << QByteArray("Dest\t%Q\tJn=tab\n") << "" << false;
    QTest::newRow("two lines, a later value wins") << QByteArray("Dest %Q Jn=one Zz=1\nDest %Q Jn=two\n") << ""
                                                   << false;
    QTest::newRow("Default and Dest lines") << QByteArray("Default %Q Jn=a\nDest %Q Zz=2\n") << "" << false;
    QTest::newRow("another case") << QByteArray("DEST %U Jn=upper\n") << "" << false;
    QTest::newRow("an instance is another destination") << QByteArray("Dest %Q/x Jn=inst\n") << "" << false;
    QTest::newRow("CR ends lines") << QByteArray("Dest %Q Jn=cr\rDest %Q Zz=3\r\n") << "" << false;
    QTest::newRow("leading blanks") << QByteArray("  \tDest %Q Jn=lead\n") << "" << false;
    QTest::newRow("server default with a quote") << QByteArray() << "Jn-default=a\\\"b" << false;
    QTest::newRow("server default with a bracket") << QByteArray() << "Jn-default=x[y" << false;
    QTest::newRow("server default with a backslash") << QByteArray() << "Jn-default=p\\\\q" << false;
    QTest::newRow("server default with blanks") << QByteArray() << "Jn-default='a b'" << false;
    QTest::newRow("server default with a quote and blanks") << QByteArray() << "Jn-default='a \" b'" << false;
    QTest::newRow("HOME unset") << QByteArray() << "" << true;
}

// What the read-back takes the printer's defaults to be is what libcups
// gives any program: the oracle is the real `lpoptions -p QUEUE`.
void tst_OptionsFile::readBackReadsAsLibcups()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, serverDefault);
    QFETCH(bool, homeUnset);
    const QString queue = addQueue("qb_readback");
    QVERIFY(!queue.isEmpty());
    if (!serverDefault.isEmpty())
        QVERIFY(CupsForwarder::bypassed([&] { return TestQueues::run("lpadmin", {"-p", queue, "-o", serverDefault}); }));
    QVERIFY(QDir().mkpath(env.home() + "/.cups"));
    file.replace("%Q", queue.toUtf8()).replace("%U", queue.toUpper().toUtf8());
    QVERIFY(writeBytes(optionsFile(), file));
    const QByteArray home = qgetenv("HOME");
    if (homeUnset)
        qunsetenv("HOME");
    const auto restore = qScopeGuard([&] { qputenv("HOME", home); });
    if (homeUnset) {
        const struct passwd *account = getpwuid(getuid());
        QVERIFY(account);
        QCOMPARE(LpOptionsRunner::userOptionsFile(), QString::fromLocal8Bit(account->pw_dir) + "/.cups/lpoptions");
    }
    QHash<QString, QString> ours;
    QCOMPARE(LpOptionsRunner::heldDefaults(queue, &ours), LpOptionsRunner::Lookup::Found);
    const QHash<QString, QString> theirs = shown(queue);
    // Every default lpoptions shows, as it shows it (the attributes that are
    // no defaults aside), and nothing it does not.
    static const QStringList notDefaults{"device-uri", "marker-change-time", "printer-commands", "printer-info",
                                         "printer-is-accepting-jobs", "printer-is-shared", "printer-is-temporary",
                                         "printer-location", "printer-make-and-model", "printer-state",
                                         "printer-state-change-time", "printer-state-reasons", "printer-type",
                                         "printer-uri-supported"};
    QHash<QString, QString> expected = theirs;
    for (const QString &name : notDefaults)
        expected.remove(name);
    QVERIFY(expected.contains("finishings"));
    QCOMPARE(ours, expected);
}

void tst_OptionsFile::textReachesCupsAsGiven_data()
{
    QTest::addColumn<QByteArray>("file"); // the user's file before; %Q is the queue
    QTest::addColumn<Options>("options");
    QTest::addColumn<Options>("held"); // what libcups then gives the queue
    QTest::newRow("# inside") << QByteArray() << Options{{"Jn", "Report #3"}, {"Zz", "1"}}
                              << Options{{"Jn", "Report #3"}, {"Zz", "1"}};
    QTest::newRow("# first") << QByteArray() << Options{{"Jn", "#3"}, {"Zz", "1"}}
                             << Options{{"Jn", "#3"}, {"Zz", "1"}};
    QTest::newRow("# last, no blank") << QByteArray() << Options{{"Jn", "No#"}, {"Zz", "1"}}
                                      << Options{{"Jn", "No#"}, {"Zz", "1"}};
    QTest::newRow("three # in a value") << QByteArray() << Options{{"Jn", "a#b##c"}, {"Zz", "1"}}
                                        << Options{{"Jn", "a#b##c"}, {"Zz", "1"}};
    QTest::newRow("# in two values") << QByteArray() << Options{{"Jn", "p#q"}, {"Ab", "x #y"}, {"Zz", "1"}}
                                     << Options{{"Jn", "p#q"}, {"Ab", "x #y"}, {"Zz", "1"}};
    QTest::newRow("a backslash before #") << QByteArray() << Options{{"Jn", "a\\#b\\"}, {"Zz", "1"}}
                                          << Options{{"Jn", "a\\#b\\"}, {"Zz", "1"}};
    QTest::newRow("quotes, backslashes and blanks with #")
        << QByteArray() << Options{{"Jn", "say \"hi\" \\ #1 it's"}, {"Zz", "1"}}
        << Options{{"Jn", "say \"hi\" \\ #1 it's"}, {"Zz", "1"}};
    // The page's own quoting (a watermark text) is read as lpoptions reads it.
    QTest::newRow("# in a text the page quoted") << QByteArray() << Options{{"Wtxt", "\"No\\ \\#1\\ \\\"x\\\"\""}}
                                                 << Options{{"Wtxt", "No #1 \"x\""}};
    QTest::newRow("quotes, backslashes and blanks") << QByteArray() << Options{{"Jn", " a \"b\" c\\d 'e' "}}
                                                    << Options{{"Jn", " a \"b\" c\\d 'e' "}};
    // lpoptions writes a value with "#" it held for the queue back bare: the
    // first one on the line stays as it was instead of cutting the line.
    QTest::newRow("# held before in another option")
        << QByteArray("Dest %Q Ab=\"x\\\\#y\" Mm=2\n") << Options{{"Jn", "p#q"}, {"Zz", "1"}}
        << Options{{"Ab", "x#y"}, {"Jn", "p#q"}, {"Mm", "2"}, {"Zz", "1"}};
    QTest::newRow("# on the Default line")
        << QByteArray("Default %Q Mm=2\n") << Options{{"Jn", "p #q"}, {"Zz", "1"}}
        << Options{{"Jn", "p #q"}, {"Mm", "2"}, {"Zz", "1"}};
}

// Every text reaches CUPS as libcups reads it back, "#" included (libcups
// reads the first one of a line as a comment unless a backslash stands before
// it), and the read-back says so: the oracle is the real `lpoptions -p QUEUE`.
void tst_OptionsFile::textReachesCupsAsGiven()
{
    QFETCH(QByteArray, file);
    QFETCH(Options, options);
    QFETCH(Options, held);
    const QString queue = addQueue("qb_hash");
    QVERIFY(!queue.isEmpty());
    if (!file.isEmpty()) {
        QVERIFY(QDir().mkpath(env.home() + "/.cups"));
        QVERIFY(writeBytes(optionsFile(), file.replace("%Q", queue.toUtf8())));
    }
    QCOMPARE(LpOptionsRunner::setDefaults(queue, options), LpOptionsRunner::Outcome::Confirmed);
    // lpoptions prints each value as it is, in single quotes when it holds a blank.
    const QString shownLine = ' ' + run("lpoptions", {"-p", queue}).trimmed() + ' ';
    for (const auto &option : held) {
        const QString value = option.second.contains(' ') ? '\'' + option.second + '\'' : option.second;
        QVERIFY2(shownLine.contains(' ' + option.first + '=' + value + ' '),
                 qPrintable(option.first + '=' + value + " not in:" + shownLine));
    }
}

void tst_OptionsFile::valueOfTheServerIsConfirmed_data()
{
    QTest::addColumn<QString>("value");
    for (const char *value : {"a\"b", "x[y", "p\\q", "a b", "gray"})
        QTest::newRow(value) << QString::fromUtf8(value);
}

// The administrator's default for the queue equals the user's choice:
// lpoptions leaves it out of the user's file, as libcups compares the raw
// values, and the read-back confirms it in one run.
void tst_OptionsFile::valueOfTheServerIsConfirmed()
{
    QFETCH(QString, value);
    const QString queue = addQueue("qb_serverdefault");
    QVERIFY(!queue.isEmpty());
    QString quoted = value;
    quoted.replace("\\", "\\\\").replace("\"", "\\\"").replace(" ", "\\ ");
    QVERIFY(CupsForwarder::bypassed([&] { return TestQueues::run("lpadmin", {"-p", queue, "-o", "Jn-default=" + quoted}); }));
    QCOMPARE(shown(queue).value("jn"), value);
    FakeProgram lpoptions("lpoptions", "exec /usr/bin/lpoptions \"$@\"");
    QCOMPARE(LpOptionsRunner::setDefaults(queue, {{"Jn", value}}), LpOptionsRunner::Outcome::Confirmed);
    QCOMPARE(lpoptions.runs(), 1);
    QCOMPARE(shown(queue).value("jn"), value);
}

// A text that reaches lpoptions with "#" (an e-mail address set from a
// stored file, past the field's own check) reaches CUPS as it is.
void tst_OptionsFile::hashInAnEmailIsAppliedByTheWindow()
{
    const QString queue = addQueue("qb_hashmail", DialogTestEnv::fixture("jobpage.ppd"));
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    closer.seen.clear();
    auto *job = dialog.findChild<JobTab *>();
    QVERIFY(job);
    findByAccessibleName<VelCheckBoxButton>(job, "chkButJobEmail")->setChecked(true);
    findByAccessibleName<QLineEdit>(job, "lnEditJobEmail")->setText("ann#x@example.org");
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    QCOMPARE(shown(queue).value("email"), QStringLiteral("ann#x@example.org"));
    QVERIFY(settingsFile(queue).contains("ann#x@example.org"));
}

// The User login on the Job page puts a name and password into Apply's
// options; where the user's ~/.cups is 0755 the file they reach is owner-only.
void tst_OptionsFile::credentialLeavesFileOwnerOnly()
{
    // The Job page's PPD with the login as options of its own, as a model
    // that takes them from the job declares them.
    QByteArray ppd = readBytes(DialogTestEnv::fixture("jobpage.ppd"));
    for (const QByteArray &keyword : {QByteArray("UserLoginName"), QByteArray("UserLoginPass")})
        ppd.replace("*CloseGroup: Job", "*OpenUI *" + keyword + "/" + keyword + ": PickOne\n*Default" + keyword
                                            + ": None\n*" + keyword + " None/None: \"\"\n*CloseUI: *" + keyword
                                            + "\n*Custom" + keyword + " True: \"\"\n*ParamCustom" + keyword
                                            + " Text/Text: 1 string 0 128\n*CloseGroup: Job");
    const QString ppdPath = env.home() + "/login.ppd";
    QVERIFY(writeBytes(ppdPath, ppd));
    const QString queue = addQueue("qb_login", ppdPath);
    const QString other = addQueue("qb_other");
    QVERIFY(!queue.isEmpty() && !other.isEmpty());
    QVERIFY(QDir().mkpath(env.home() + "/.cups"));
    QVERIFY(QFile::setPermissions(env.home() + "/.cups", QFileDevice::Permissions(0x7755)));
    run("lpoptions", {"-p", other, "-o", "PageSize=Letter"});
    QCOMPARE(QFileInfo(optionsFile()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFile::ReadOther | QFile::ReadGroup);
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    auto *job = dialog.findChild<JobTab *>();
    QVERIFY(job);
    findByAccessibleName<VelCheckBoxButton>(job, "chkButUserLogin")->setChecked(true);
    QTest::keyClicks(findByAccessibleName<QLineEdit>(job, "lnEditLoginUserName"), "ann");
    QTest::keyClicks(findByAccessibleName<QLineEdit>(job, "lnEditLoginPassword"), "Wolke7");
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(optionsFile()).constData(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(int(st.st_mode & 0777), 0600);
    QCOMPARE(st.st_uid, geteuid());
    QVERIFY(readBytes(optionsFile()).contains("UserLoginPass="));
    QCOMPARE(shown(other).value("pagesize"), QStringLiteral("Letter"));
    // A later write keeps it so.
    findByAccessibleName<QLineEdit>(job, "lnEditLoginPassword")->clear();
    QTest::keyClicks(findByAccessibleName<QLineEdit>(job, "lnEditLoginPassword"), "Regen8");
    closer.seen.clear();
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    QCOMPARE(::stat(QFile::encodeName(optionsFile()).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);
}

void tst_OptionsFile::irregularFileIsNamed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a FIFO") << "fifolink";
    QTest::newRow("link to /dev/zero") << "zero";
}

// The user's options file is no regular file: lpstat and lpoptions would
// wait on it (libcups opens it without a bound). Start-up, the first visit
// and Apply stay within their bounds and name the file, not a silent CUPS.
void tst_OptionsFile::irregularFileIsNamed()
{
    QFETCH(QString, kind);
    const QString queue = addQueue("qb_fifo");
    QVERIFY(!queue.isEmpty());
    QVERIFY(QDir().mkpath(env.home() + "/.cups"));
    const QString fifo = env.home() + "/fifo";
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    if (kind == "fifo")
        QVERIFY(QFile::rename(fifo, optionsFile()));
    else
        QVERIFY(QFile::link(kind == "zero" ? QStringLiteral("/dev/zero") : fifo, optionsFile()));
    const QString told = "Error|Your CUPS options file\n" + optionsFile()
                         + "\nis not a regular file, so the printing system (CUPS) cannot read it.\n"
                           "Please remove it or replace it with a regular file.";
    QElapsedTimer clock;
    clock.start();
    VelDialog dialog;
    ModalCloser closer;
    const qint64 startMs = clock.elapsed();
    QVERIFY2(DialogTestEnv::rowOf(dialog, queue) >= 0, "the queue is listed");
    // Told at start-up once, not only in each row's state.
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen, QStringList{told});
    closer.seen.clear();
    clock.restart();
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    const qint64 visitMs = clock.elapsed();
    QCOMPARE(closer.seen, QStringList{told});
    closer.seen.clear();
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    clock.restart();
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    const qint64 applyMs = clock.elapsed();
    qInfo("start-up %lld ms, first visit %lld ms, Apply %lld ms", startMs, visitMs, applyMs);
    QCOMPARE(closer.seen, QStringList{told});
    // lpstat alone waited 11.5 s on such a file at start-up.
    QVERIFY2(startMs < 6000, qPrintable(QString::number(startMs)));
    for (qint64 ms : {visitMs, applyMs})
        QVERIFY2(ms < 3000, qPrintable(QString::number(ms)));
    QVERIFY(currentOptionModel);
    QVERIFY(!settingsFile(queue).contains("DuplexNoTumble"));
}

void tst_OptionsFile::queueChangesDuringApply_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("box");
    QTest::newRow("the queue removed") << "self"
                                       << "Error|The printer %1 is no longer installed; nothing was applied.\n"
                                          "Reloading list now.";
    QTest::newRow("another queue removed") << "other" << "Success|Settings applied.";
    QTest::newRow("the queue's PPD another model's") << "model"
                                                     << "Error|The printer %1 has changed in the printing system; "
                                                        "nothing was applied.\nReloading list now.";
}

// CUPS changes while Apply runs (lpoptions stands in for the administrator's
// moment) or between the listing and Apply: what the box says is what
// happened, the settings file follows it, and the list shows CUPS's queues.
void tst_OptionsFile::queueChangesDuringApply()
{
    QFETCH(QString, change);
    QFETCH(QString, box);
    const QString queue = addQueue("qb_changing");
    const QString other = addQueue("qb_going");
    QVERIFY(!queue.isEmpty() && !other.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY(DialogTestEnv::rowOf(dialog, other) >= 0);
    closer.seen.clear();
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    std::unique_ptr<FakeProgram> lpoptions;
    if (change == "model") {
        QByteArray ppd = readBytes(DialogTestEnv::fixture("maker.ppd"));
        ppd.replace("QB 4020", "QB 6030");
        const QString path = env.home() + "/other-model.ppd";
        QVERIFY(writeBytes(path, ppd));
        QVERIFY(CupsForwarder::bypassed([&] { return TestQueues::run("lpadmin", {"-p", queue, "-P", path}); }));
    } else {
        const QString gone = change == "self" ? queue : other;
        // lpadmin administers over the local socket only, past the forwarder.
        lpoptions.reset(new FakeProgram("lpoptions", "env -u CUPS_SERVER lpadmin -x '" + gone.toUtf8()
                                                         + "'\nexec /usr/bin/lpoptions \"$@\""));
    }
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen, QStringList{box.contains("%1") ? box.arg(queue) : box});
    const bool applied = change == "other";
    QCOMPARE(settingsFile(queue).contains("DuplexNoTumble"), applied);
    // What lpoptions wrote for a queue that was gone is taken out again; the
    // first visit's line stays as it was.
    if (change == "self")
        QVERIFY2(!readBytes(optionsFile()).contains("DuplexNoTumble"), readBytes(optionsFile()).constData());
    QCOMPARE(DialogTestEnv::rowOf(dialog, other) >= 0, change != "other");
    QCOMPARE(currentOptionModel != nullptr, applied);
}

void tst_OptionsFile::anotherProgramsChangeStays_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("another printer's value changed") << "change";
    QTest::newRow("another printer's entry removed") << "remove";
    QTest::newRow("another printer made the default") << "default";
}

// Another program changes the user's file while the window's write runs
// (between the window's read and lpoptions' own): lpoptions keeps that
// change, and so does the mend.
void tst_OptionsFile::anotherProgramsChangeStays()
{
    QFETCH(QString, step);
    const QString other = addQueue("qb_other");
    const QString removed = addQueue("qb_removed");
    const QString queue = addQueue("qb_written");
    QVERIFY(!other.isEmpty() && !removed.isEmpty() && !queue.isEmpty());
    run("lpoptions", {"-p", other, "-o", "PageSize=Legal"});
    run("lpoptions", {"-p", removed, "-o", "PageSize=A5"});
    run("lpoptions", {"-d", removed});
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    closer.seen.clear();
    const QByteArray meanwhile = step == "change" ? "-p '" + other.toUtf8() + "' -o PageSize=Executive"
                                 : step == "remove" ? "-x '" + removed.toUtf8() + "'"
                                                    : "-d '" + other.toUtf8() + "'";
    auto lpoptions = std::make_unique<FakeProgram>("lpoptions", "/usr/bin/lpoptions " + meanwhile
                                                                    + "\nexec /usr/bin/lpoptions \"$@\"");
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    QCOMPARE(lpoptions->runs(), 1);
    lpoptions.reset();
    const QByteArray after = readBytes(optionsFile());
    QCOMPARE(shown(queue).value("duplex"), QStringLiteral("DuplexNoTumble"));
    QCOMPARE(shown(other).value("pagesize"), step == "change" ? QStringLiteral("Executive") : QStringLiteral("Legal"));
    QCOMPARE(after.contains("Dest " + removed.toUtf8()) || after.contains("Default " + removed.toUtf8()),
             step != "remove");
    const QString defaultLine = run("lpstat", {"-d"});
    QVERIFY2(defaultLine.contains(step == "default" ? other : removed) || step == "remove", qPrintable(defaultLine));
}

// Two windows of the application, one user, apply two printers at once:
// each lpoptions rewrites the whole file from what it read, so the later
// one would write the earlier one's printer back as it was. The windows
// take turns, and both changes stay.
void tst_OptionsFile::anotherPrintersHashSurvives_data()
{
    QTest::addColumn<QByteArray>("line"); // %P is the other printer
    QTest::addColumn<QString>("text");
    QTest::newRow("quoted") << QByteArray("Dest %P Wtxt=\"No \\\\#1 here\" Zz=1\n") << "No #1 here";
    QTest::newRow("plain") << QByteArray("Dest %P Wtxt=a\\#b Zz=1\n") << "a#b";
}

// lpoptions writes every other line back with its "#" bare, which libcups
// then reads as a comment: a write on one printer keeps another's text whole.
void tst_OptionsFile::anotherPrintersHashSurvives()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    const QString other = addQueue("qb_hashother");
    const QString queue = addQueue("qb_hashq");
    QVERIFY(!other.isEmpty() && !queue.isEmpty());
    QVERIFY(QDir().mkpath(env.home() + "/.cups"));
    QVERIFY(writeBytes(optionsFile(), line.replace("%P", other.toUtf8())));
    QCOMPARE(shown(other).value("wtxt"), text);
    QCOMPARE(LpOptionsRunner::setDefaults(queue, {{"PageSize", "Letter"}}), LpOptionsRunner::Outcome::Confirmed);
    const QHash<QString, QString> now = shown(other);
    QCOMPARE(now.value("wtxt"), text);
    QCOMPARE(now.value("zz"), QStringLiteral("1"));
    QCOMPARE(shown(queue).value("pagesize"), QStringLiteral("Letter"));
}

void tst_OptionsFile::twoWindowsApplyTogether()
{
    const QString first = addQueue("qb_first");
    const QString second = addQueue("qb_second");
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    QTemporaryDir flags;
    const QString go = flags.filePath("go");
    QProcess otherWindow;
    otherWindow.setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QB_OTHER_WINDOW", second);
    environment.insert("QB_OTHER_GO", go);
    environment.insert("QB_OTHER_HOME", env.home());
    otherWindow.setProcessEnvironment(environment);
    otherWindow.start(QCoreApplication::applicationFilePath(), {"applyInAnotherWindow"});
    QVERIFY(otherWindow.waitForStarted(10000));
    const auto end = qScopeGuard([&] {
        otherWindow.kill();
        otherWindow.waitForFinished(5000);
    });

    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, first));
    QVERIFY(DialogTestEnv::settle(dialog));
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    closer.seen.clear();
    // Ready once the other window chose its printer.
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(go + ".ready"); }, 30000));
    // Each listing slow, so lpoptions reads the file well before it writes
    // it; the other window applies as this one's lpoptions starts.
    QVERIFY(cups->slow(CupsForwarder::printerListing(), 400));
    auto lpoptions = std::make_unique<FakeProgram>(
        "lpoptions", "touch '" + QFile::encodeName(go) + "'\nsleep 0.6\nexec /usr/bin/lpoptions \"$@\"");
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog, 60000));
    QVERIFY(otherWindow.waitForFinished(60000));
    lpoptions.reset();
    QVERIFY(cups->normal());
    const QByteArray told = otherWindow.readAllStandardOutput();
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    QVERIFY2(told.contains("seen: Success|Settings applied.\n"), told.constData());
    QCOMPARE(shown(first).value("duplex"), QStringLiteral("DuplexNoTumble"));
    QCOMPARE(shown(second).value("duplex"), QStringLiteral("DuplexNoTumble"));
}

void tst_OptionsFile::lossIsToldWithTheValues_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the file made read-only meanwhile") << "read-only";
    QTest::newRow("a file over the size the window holds") << "large";
}

// The values reach CUPS, yet what lpoptions dropped of the file cannot be
// put back (another program made the file and its folder read-only as
// lpoptions ended, or the file is larger than the window holds): one box
// says both, and no "Settings applied." besides.
void tst_OptionsFile::lossIsToldWithTheValues()
{
    QFETCH(QString, how);
    const QString other = addQueue("qb_kept");
    const QString queue = addQueue("qb_told");
    QVERIFY(!other.isEmpty() && !queue.isEmpty());
    run("lpoptions", {"-p", other, "-o", "PageSize=Legal"});
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    closer.seen.clear();
    if (how == "large") {
        // Blank lines after the entries, as libcups reads them.
        QFile file(optionsFile());
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.write(QByteArray(int(CupsOptionsFile::maxBytes), '\n')) > 0);
        file.close();
    }
    const QByteArray file = QFile::encodeName(optionsFile());
    const QByteArray lockUp = how == "read-only" ? "chmod 0444 '" + file + "'\nchmod 0555 '"
                                                       + QFile::encodeName(env.home()) + "/.cups'\n"
                                                 : QByteArray();
    const QByteArray armCut = "echo 'cut marker-change-time 1' >> '" + QFile::encodeName(cups->controlFile())
                              + "'\n"
        + CupsForwarder::shellAwaitControl("'" + QFile::encodeName(cups->controlFile()) + "'");
    auto lpoptions = std::make_unique<FakeProgram>("lpoptions", armCut + "/usr/bin/lpoptions \"$@\"\nstatus=$?\n"
                                                                    + lockUp + "exit $status");
    const auto reopen = qScopeGuard([&] {
        QFile::setPermissions(env.home() + "/.cups", QFileDevice::Permissions(0x7700));
        QFile::setPermissions(optionsFile(), QFileDevice::Permissions(0x6600));
    });
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog, 60000));
    lpoptions.reset();
    QVERIFY(cups->normal());
    const QString path = optionsFile();
    // Over the size the window holds, the file's outline still names what was dropped.
    const QString loss = "Your defaults for " + other + " could not be put back.\nThey were lost from your CUPS "
                         "options file\n" + path + "\nPlease set them again.";
    QCOMPARE(closer.seen, QStringList{"Warning|The printer's defaults were set, but not all of your CUPS options file "
                                      "was kept.\n" + loss});
    QCOMPARE(shown(queue).value("duplex"), QStringLiteral("DuplexNoTumble"));
    // CUPS holds the values: the settings file follows them.
    QVERIFY(settingsFile(queue).contains("DuplexNoTumble"));
}

// A user's file larger than the window holds at once (34.6 MB, 17,106
// instances of another printer), which lpoptions reads and writes whole:
// the values are applied and confirmed in one run, and every line stays.
void tst_OptionsFile::fileOverTheCapIsAppliedWhole()
{
    const QString other = addQueue("qb_many");
    const QString queue = addQueue("qb_large");
    QVERIFY(!other.isEmpty() && !queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    closer.seen.clear();
    // Written as lpoptions writes them, so each line reads back byte for byte.
    QByteArray text;
    const QByteArray value(2000, 'x');
    for (int i = 0; i < 17106; ++i)
        text += "Dest " + other.toUtf8() + "/i" + QByteArray::number(i) + " Text=" + value + '\n';
    QVERIFY(text.size() > CupsOptionsFile::maxBytes);
    QVERIFY(QDir().mkpath(env.home() + "/.cups"));
    QVERIFY(writeBytes(optionsFile(), text));
    FakeProgram lpoptions("lpoptions", "exec /usr/bin/lpoptions \"$@\"");
    QElapsedTimer clock;
    clock.start();
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog, 120000));
    qInfo("%d bytes applied in %lld ms, %d lpoptions runs", int(text.size()), clock.elapsed(), lpoptions.runs());
    for (const QString &box : qAsConst(closer.seen))
        qInfo("box: %s", qPrintable(box));
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    QCOMPARE(lpoptions.runs(), 1);
    // lpoptions writes the instances in its own order, and lines for the
    // queues other tests on the machine add meanwhile.
    QList<QByteArray> before = text.split('\n');
    QList<QByteArray> after;
    const QByteArray others = "Dest " + other.toUtf8() + '/';
    bool ownLine = false;
    for (const QByteArray &line : readBytes(optionsFile()).split('\n')) {
        if (line.startsWith(others) || line.isEmpty())
            after.append(line);
        ownLine = ownLine || line.startsWith("Dest " + queue.toUtf8() + ' ');
    }
    QVERIFY(ownLine);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    QCOMPARE(after.size(), before.size());
    QVERIFY(after == before);
    QCOMPARE(shown(queue).value("duplex"), QStringLiteral("DuplexNoTumble"));
    QVERIFY(run("lpoptions", {"-p", queue, "-l"}).contains("*DuplexNoTumble"));
    QVERIFY(settingsFile(queue).contains("DuplexNoTumble"));
}

// A file over the size the window holds, the printer's own line holding
// copies=1: lpoptions leaves that value out, as it equals the server's
// default, and CUPS still gives it. Nothing is lost, nothing is told lost.
void tst_OptionsFile::serverDefaultLeftOutIsNoLoss()
{
    const QString queue = addQueue("qb_copies");
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    closer.seen.clear();
    QVERIFY(QDir().mkpath(env.home() + "/.cups"));
    // Blank lines after the entry, as libcups reads them.
    QVERIFY(writeBytes(optionsFile(), "Dest " + queue.toUtf8() + " copies=1\n"
                                          + QByteArray(int(CupsOptionsFile::maxBytes), '\n')));
    FakeProgram lpoptions("lpoptions", "exec /usr/bin/lpoptions \"$@\"");
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog, 60000));
    QCOMPARE(lpoptions.runs(), 1);
    // lpoptions did leave it out: the case is the one meant.
    QVERIFY2(!readBytes(optionsFile()).contains(" copies="), readBytes(optionsFile()).constData());
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    const QHash<QString, QString> held = shown(queue);
    QCOMPARE(held.value("copies"), QStringLiteral("1"));
    QCOMPARE(held.value("duplex"), QStringLiteral("DuplexNoTumble"));
}

// Another program appends to the user's file from the moment lpoptions
// exits, a line at a time, until the Apply is over, while the window puts
// back what lpoptions dropped (an instance of a printer CUPS does not list)
// through a new file renamed over the old one: every line it appended stays,
// the instance is back, and no loss is told.
void tst_OptionsFile::appenderDuringTheMendLosesNothing()
{
    const QString queue = addQueue("qb_appended");
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    closer.seen.clear();
    QVERIFY(QDir().mkpath(env.home() + "/.cups"));
    const QByteArray ghost = "Dest QB_NO_SUCH_QUEUE/x a=1";
    QVERIFY(writeBytes(optionsFile(), readBytes(optionsFile()) + ghost + '\n'));
    struct stat was;
    QCOMPARE(::stat(QFile::encodeName(optionsFile()).constData(), &was), 0);
    QTemporaryDir flags;
    const QByteArray stop = QFile::encodeName(flags.filePath("stop"));
    const QByteArray count = QFile::encodeName(flags.filePath("count"));
    const QByteArray file = QFile::encodeName(optionsFile());
    // Bounded by a count too, should the test end early: the file stays
    // well under the size the window holds whole.
    auto lpoptions = std::make_unique<FakeProgram>(
        "lpoptions", "/usr/bin/lpoptions \"$@\"\nstatus=$?\n"
                     "( i=0\n"
                     "  while [ ! -e '" + stop + "' ] && [ $i -lt 50000 ]; do\n"
                     "    printf 'Dest QB_NO_SUCH_QUEUE/a%d k=%d\\n' $i $i >> '" + file + "'\n"
                     "    i=$((i+1))\n"
                     "  done\n"
                     "  echo $i > '" + count + ".part' && mv '" + count + ".part' '" + count + "'\n"
                     ") </dev/null >/dev/null 2>&1 &\n"
                     "exit $status");
    const auto stopAppending = qScopeGuard([&] { writeBytes(QFile::decodeName(stop), ""); });
    // The mend is over once the window tells the outcome: the appending
    // stops there, before the file grows past what lpstat reads in time.
    closer.onModal = [&](QWidget *) {
        writeBytes(QFile::decodeName(stop), "");
        return false;
    };
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog, 60000));
    QVERIFY(writeBytes(QFile::decodeName(stop), ""));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QFile::decodeName(count)), 30000);
    QCOMPARE(lpoptions->runs(), 1);
    lpoptions.reset();
    const int appended = readBytes(QFile::decodeName(count)).trimmed().toInt();
    QVERIFY(appended > 0);
    const QByteArray after = readBytes(optionsFile());
    const QList<QByteArray> lines = after.split('\n');
    const QSet<QByteArray> kept(lines.cbegin(), lines.cend());
    int lost = 0;
    for (int i = 0; i < appended; ++i)
        lost += !kept.contains("Dest QB_NO_SUCH_QUEUE/a" + QByteArray::number(i) + " k=" + QByteArray::number(i));
    qInfo("%d lines appended, %d lost", appended, lost);
    for (const QString &box : qAsConst(closer.seen))
        qInfo("box: %s", qPrintable(box.left(300)));
    QCOMPARE(lost, 0);
    QVERIFY(kept.contains(ghost));
    // The mend went through a new file, renamed over the old one.
    struct stat now;
    QCOMPARE(::stat(QFile::encodeName(optionsFile()).constData(), &now), 0);
    QVERIFY(now.st_ino != was.st_ino);
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    QCOMPARE(shown(queue).value("duplex"), QStringLiteral("DuplexNoTumble"));
}

// A file over the size the window holds whole (40 MB), of 19,600 instances of
// a printer CUPS does not list, which lpoptions drops: the values are applied,
// and one box of a few lines names the first instances and how many more,
// with the path on its own line; every box fits the screen, and its details
// hold the longer list.
void tst_OptionsFile::thousandsOfLossesAreCounted()
{
    const QString queue = addQueue("qb_counted");
    QVERIFY(!queue.isEmpty());
    const QString ghost = QStringLiteral("qb_ghost_%1").arg(QCoreApplication::applicationPid());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    closer.seen.clear();
    QByteArray text;
    const QByteArray value(2020, 'x');
    for (int i = 0; i < 19600; ++i)
        text += "Dest " + ghost.toUtf8() + "/i" + QByteArray::number(i).rightJustified(6, '0') + " Text=" + value
                + '\n';
    QVERIFY(text.size() > 40 * 1000 * 1000);
    QVERIFY(QDir().mkpath(env.home() + "/.cups"));
    QVERIFY(writeBytes(optionsFile(), text));
    text.clear();
    QList<QSize> sizes;
    QStringList details;
    QRect screen;
    closer.onModal = [&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            sizes.append(box->frameGeometry().size());
            details.append(box->detailedText());
            screen = box->screen()->availableGeometry();
            // The details shown, too.
            for (QAbstractButton *button : box->buttons()) {
                if (box->buttonRole(button) == QMessageBox::ActionRole)
                    button->click();
            }
            sizes.append(box->frameGeometry().size());
        }
        return false;
    };
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog, 180000));
    for (int i = 0; i < closer.seen.size(); ++i)
        qInfo("box %d: %d characters, %d x %d, with its details %d x %d", i, int(closer.seen.at(i).size()),
              sizes.value(2 * i).width(), sizes.value(2 * i).height(), sizes.value(2 * i + 1).width(),
              sizes.value(2 * i + 1).height());
    QCOMPARE(closer.seen.size(), 1);
    const QString expected = "Warning|The printer's defaults were set, but not all of your CUPS options file was "
                             "kept.\nYour defaults for " + ghost + "/i000000, " + ghost + "/i000001, " + ghost
                             + "/i000002, " + ghost + "/i000003 …and 19,596 more could not be put back.\nThey were "
                               "lost from your CUPS options file\n" + optionsFile() + "\nPlease set them again.";
    QCOMPARE(closer.seen.value(0), expected);
    QCOMPARE(sizes.size(), 2);
    for (const QSize &size : qAsConst(sizes)) {
        QVERIFY2(size.height() <= screen.height() && size.width() <= screen.width(),
                 qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                .arg(size.width()).arg(size.height()).arg(screen.width()).arg(screen.height())));
    }
    const QStringList listed = details.value(0).split('\n');
    QCOMPARE(listed.size(), NameList::kDetailNames + 1);
    QCOMPARE(listed.first(), ghost + "/i000000");
    QCOMPARE(listed.last(), QStringLiteral("…and 18,600 more"));
    QCOMPARE(shown(queue).value("duplex"), QStringLiteral("DuplexNoTumble"));
}

void tst_OptionsFile::lineLongerThanCupsReadsIsTold_data()
{
    QTest::addColumn<QByteArray>("name"); // of the long value; lpoptions writes names in order
    QTest::addColumn<bool>("applied");
    QTest::newRow("values the window writes are cut") << QByteArray("Aaa") << false;
    QTest::newRow("only the older value is cut") << QByteArray("Zzz") << true;
}

// The printer's line already holds a long value, and the window's options
// make it longer than libcups reads (8191 bytes): CUPS loses the values past
// that, as with lpoptions alone. The box says so and names them as the pages
// caption them ("Print size", not "PageSize"); it does not ask for another
// try, which would write the same line. Where the window's values are all
// read, they are applied, yet the box still says what is lost.
void tst_OptionsFile::lineLongerThanCupsReadsIsTold()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, applied);
    const QString queue = addQueue("qb_longline");
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    duplex(dialog)->buttonAt(1)->click();
    // Not the server's default, so lpoptions writes it too.
    QComboBox *size = DialogTestEnv::combo(dialog, "cmbBxPageSize");
    QVERIFY(size && size->findText("Letter") >= 0);
    size->setCurrentIndex(size->findText("Letter"));
    QVERIFY(DialogTestEnv::settle(dialog));
    closer.seen.clear();
    QVERIFY(QDir().mkpath(env.home() + "/.cups"));
    // The line ends 6 bytes short of libcups' limit: the first option the
    // window writes after it crosses.
    const QByteArray start = "Dest " + queue.toUtf8() + ' ' + name + '=';
    QVERIFY(writeBytes(optionsFile(), start + QByteArray(8185 - start.size(), 'a') + '\n'));
    FakeProgram lpoptions("lpoptions", "exec /usr/bin/lpoptions \"$@\"");
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog, 60000));
    QCOMPARE(lpoptions.runs(), 1);
    QCOMPARE(closer.seen.size(), 1);
    // Applied, the values are kept and the box warns; not applied, it is an error.
    const QString told = QLatin1String(applied ? "Warning" : "Error") + "|Your CUPS options file\n" + optionsFile()
                          + "\nholds the printer's defaults on a line too long for the printing system (CUPS) to read "
                            "whole, so CUPS does not see these settings: ";
    const QString box = closer.seen.value(0);
    QVERIFY2(box.startsWith(told) && box.endsWith('.'), qPrintable(box));
    QVERIFY(!box.contains("again"));
    const QStringList named = box.mid(told.size()).chopped(1).split(", ");
    // The oracle: the line as written, and what lpoptions shows of it.
    QByteArray line;
    for (const QByteArray &each : readBytes(optionsFile()).split('\n')) {
        if (each.startsWith("Dest " + queue.toUtf8() + ' '))
            line = each.mid(queue.size() + 6);
    }
    QVERIFY(line.size() > 8191);
    QHash<QString, QString> written;
    CupsOptionsFile::addParsed(line, &written);
    const QHash<QString, QString> held = shown(queue);
    // The pages' captions of the fixture's options, the media size under
    // each of its names one setting; a name no page shows stays as written.
    const QHash<QString, QString> captions{{"pagesize", "Print size"}, {"pageregion", "Print size"},
                                           {"duplex", "Duplex"}};
    QStringList unseen;
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        const QString caption = captions.value(it.key(), it.key()).toLower();
        if (held.value(it.key()) != it.value() && !unseen.contains(caption))
            unseen.append(caption);
    }
    QStringList namedLower;
    for (const QString &name : named)
        namedLower.append(name.toLower());
    unseen.sort();
    namedLower.sort();
    QVERIFY(!unseen.isEmpty());
    QCOMPARE(unseen.contains("print size"), !applied);
    QCOMPARE(namedLower, unseen);
    QCOMPARE(unseen.contains(QString::fromUtf8(name).toLower()), applied);
    // The pages' own file follows what CUPS holds.
    QCOMPARE(shown(queue).value("duplex") == QLatin1String("DuplexNoTumble"), applied);
    QCOMPARE(settingsFile(queue).contains("DuplexNoTumble"), applied);
}

// A value of the printer's own line holds a byte that is no UTF-8 before a
// "#": it goes to lpoptions again (so the "#" stays escaped) byte for byte.
void tst_OptionsFile::bytesOfTheFileStayBytes()
{
    const QString queue = addQueue("qb_bytes");
    QVERIFY(!queue.isEmpty());
    QVERIFY(QDir().mkpath(env.home() + "/.cups"));
    QVERIFY(writeBytes(optionsFile(), "Dest " + queue.toUtf8() + " Ab=\"caf\xe9\\\\#1\" Mm=2\n"));
    QCOMPARE(LpOptionsRunner::setDefaults(queue, {{"Zz", "1"}}), LpOptionsRunner::Outcome::Confirmed);
    QByteArray out;
    CupsForwarder::bypassed([&] {
        QProcess lpoptions;
        lpoptions.start("lpoptions", {"-p", queue});
        const bool done = lpoptions.waitForFinished(60000);
        out = ' ' + lpoptions.readAllStandardOutput().trimmed() + ' ';
        return done;
    });
    for (const QByteArray &held : {QByteArray("Ab=caf\xe9#1"), QByteArray("Mm=2"), QByteArray("Zz=1")})
        QVERIFY2(out.contains(' ' + held + ' '), out.constData());
}

// A write of ours ended midway (SIGKILL) leaves its temporary file beside
// the file it was to replace: the next start removes it, in the per-user
// directory and beside the user's CUPS options file; a write under way in
// another window (a fresh one) and every other file stay.
void tst_OptionsFile::leftoversGoAtStart()
{
    QVERIFY(QDir().mkpath(env.home() + "/.cups"));
    const QStringList old{env.userDir + "P1.cfg.Ab12xZ", env.userDir + "Settings.q1W2e3",
                          optionsFile() + ".k9Lm0p"};
    const QStringList kept{env.userDir + "P2.cfg", env.userDir + "P3.cfg.fresh1", optionsFile(),
                           env.home() + "/.cups/other.k9Lm0p"};
    for (const QString &path : old + kept) {
        QVERIFY(writeBytes(path, "[Profile]\n"));
        const struct timeval then[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
        if (!path.endsWith("fresh1"))
            QCOMPARE(::utimes(QFile::encodeName(path).constData(), then), 0);
    }
    VelDialog dialog;
    for (const QString &path : old)
        QVERIFY2(!QFile::exists(path), qPrintable(path));
    for (const QString &path : kept)
        QVERIFY2(QFile::exists(path), qPrintable(path));
}

// The other window of twoWindowsApplyTogether, in a process of its own:
// skipped when run on its own.
void tst_OptionsFile::applyInAnotherWindow()
{
    const QString queue = qEnvironmentVariable("QB_OTHER_WINDOW");
    if (queue.isEmpty())
        QSKIP("the second window of twoWindowsApplyTogether");
    qputenv("HOME", qgetenv("QB_OTHER_HOME"));
    const QString go = qEnvironmentVariable("QB_OTHER_GO");
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    closer.seen.clear();
    QVERIFY(writeBytes(go + ".ready", ""));
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(go); }, 30000));
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog, 60000));
    for (const QString &box : qAsConst(closer.seen))
        printf("seen: %s\n", qPrintable(box));
    fflush(stdout);
}

QTEST_MAIN(tst_OptionsFile)
#include "tst_optionsfile.moc"
