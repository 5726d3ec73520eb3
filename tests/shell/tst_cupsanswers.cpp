#include "cupsconnection.h"
#include "cupsforwarder.h"
#include "dialogtestenv.h"
#include "fakeprogram.h"
#include "globals.h"
#include "lpoptionsrunner.h"
#include "modalcloser.h"
#include "optionmodel.h"
#include "passwordprompt.h"
#include "comboboxex.h"
#include "testfiles.h"
#include "velbuttongroup.h"
#include "veldialog.h"
#include "veltabwidget.h"
#include "widgetfinder.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <thread>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>

// What the main dialog makes of CUPS's answers: only CUPS saying that a
// queue is gone may drop it; a refusal, a closed connection or silence keeps
// the printer and the user's edits, and what the window reports about a
// write is what it read back. Against the real cupsd behind the forwarder.
class tst_CupsAnswers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void droppedConnectionsDuringApplyKeepThePrinter_data();
    void droppedConnectionsDuringApplyKeepThePrinter();
    void silenceAsLpoptionsEndsCostsOneBound();
    void refusedListingIsToldNamingCups();
    void serverDefaultInAnotherCaseIsKept();
    void unwritableOptionsFileIsNamed_data();
    void unwritableOptionsFileIsNamed();
    void privilegedWriteWithoutAnswerIsReadBack_data();
    void privilegedWriteWithoutAnswerIsReadBack();
    void serverGoneAfterAnAnswerEndsEachAction_data();
    void serverGoneAfterAnAnswerEndsEachAction();
    void signalEndsAStartUpThatMeetsAGoneServer_data();
    void signalEndsAStartUpThatMeetsAGoneServer();
    void ppdCutShortIsNoAnswer_data();
    void ppdCutShortIsNoAnswer();
    void ppdThatDoesNotOpenIsToldUnread_data();
    void ppdThatDoesNotOpenIsToldUnread();
    void firstVisitTellsWhyNothingCame_data();
    void firstVisitTellsWhyNothingCame();
    void unreadableListingIsToldOnce();
    void ownFailureAtFirstVisitIsOurs_data();
    void ownFailureAtFirstVisitIsOurs();

private:
    static QString silentBox() { return QStringLiteral("Error|The printing system (CUPS) does not answer. Please try again later."); }
    static QPushButton *stdButton(VelDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        return dialog.findChild<QDialogButtonBox *>()->button(which);
    }
    QString addQueue(const QString &base, const QString &ppdPath)
    {
        return CupsForwarder::addQueue(*env.queues, base, ppdPath);
    }
    static QString demoPpd() { return qEnvironmentVariable("QB_FIXTURES") + QLatin1String("/demo/velmora-qb8060ci.ppd"); }
    // keyword -> default that `lpoptions -p QUEUE -l` marks, asked of the real cupsd.
    static QMap<QString, QString> held(const QString &queue)
    {
        return CupsForwarder::bypassed([&] { return DialogTestEnv::listedDefaultsOf(queue); });
    }
    static VelButtonGroup *duplex(VelDialog &dialog)
    {
        return findByAccessibleName<VelButtonGroup>(&dialog, "butGroupDuplex");
    }
    static QByteArray settingsFile(const QString &queue) { return readBytes(userSettingsDir + queue + ".cfg"); }
    // The queue chosen, its first visit over, and no box about it.
    static bool chosenQuietly(VelDialog &dialog, ModalCloser &closer, const QString &queue)
    {
        return DialogTestEnv::choose(dialog, queue) && DialogTestEnv::settle(dialog) && closer.seen.isEmpty();
    }
    // Appends a command to the forwarder's control file after `ms`, from a
    // thread of its own: the window's thread is held by the action meanwhile.
    void commandLater(const QByteArray &command, int ms)
    {
        const QString control = cups->controlFile();
        later.emplace_back([control, command, ms] {
            QThread::msleep(ulong(ms));
            QFile file(control);
            if (file.open(QIODevice::Append))
                file.write(command + '\n');
        });
    }

    // Sets the forwarder to answer once (426, or with "Connection: close")
    // and then accept nothing, as a host gone off the network.
    bool goneAfterOneAnswer(const QString &how)
    {
        if (how == QLatin1String("upgrade"))
            return cups->upgrade(QStringLiteral("."), 1, true);
        return cups->closeAll() && cups->deafAfter(QStringLiteral("."), 1);
    }

    DialogTestEnv env;
    std::unique_ptr<CupsForwarder> cups;
    std::vector<std::thread> later;
};

void tst_CupsAnswers::init()
{
    env.start("qbanswers");
    cups.reset(new CupsForwarder);
    QVERIFY2(cups->isRunning(), qPrintable(cups->problem()));
}

void tst_CupsAnswers::cleanup()
{
    for (std::thread &thread : later)
        thread.join();
    later.clear();
    cups.reset();
    env.finish();
}

void tst_CupsAnswers::droppedConnectionsDuringApplyKeepThePrinter_data()
{
    QTest::addColumn<bool>("restart");
    QTest::addColumn<int>("dropAtMs");
    for (int ms : {100, 500, 1000, 1500, 2000, 2500, 2800})
        QTest::addRow("every connection closed %d ms into Apply", ms) << false << ms;
    for (int ms : {300, 1000, 2000})
        QTest::addRow("cupsd restarted %d ms into Apply", ms) << true << ms;
}

// CUPS answers each request in 300 ms and closes every connection once, as a
// restart does (the forwarder's drop, or a real restart of cupsd behind it),
// somewhere in the Apply: the queue is still there, so the printer and the
// edit stay, and the box says what CUPS then holds.
void tst_CupsAnswers::droppedConnectionsDuringApplyKeepThePrinter()
{
    QFETCH(bool, restart);
    QFETCH(int, dropAtMs);
    // Root restarts the system's cupsd on request (tst_toolasroot).
    const QString restarter = qEnvironmentVariable("QB_CUPS_RESTARTER");
    if (restart && restarter.isEmpty())
        QSKIP("needs root to restart cupsd (run by tst_toolasroot)");
    const QString queue = addQueue("QB8060ci_Studio", demoPpd());
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY2(chosenQuietly(dialog, closer, queue), qPrintable(closer.seen.join("; ")));
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(held(queue).value("Duplex"), QStringLiteral("None"));
    QVERIFY(cups->delay(300));
    const QDir control(restarter);
    if (!restart) {
        commandLater("drop 300", dropAtMs);
    } else {
        QFile::remove(control.filePath("restarted"));
        later.emplace_back([control, dropAtMs] {
            QThread::msleep(ulong(dropAtMs));
            writeBytes(control.filePath("restart"), "");
        });
    }
    QElapsedTimer clock;
    clock.start();
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    const qint64 appliedMs = clock.elapsed();
    // cupsd is back (root waits for it) before what it holds is read.
    if (restart)
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(control.filePath("restarted")); }, 30000));
    QVERIFY(DialogTestEnv::settle(dialog, 30000));
    QVERIFY(cups->normal());
    const QMap<QString, QString> after = held(queue);
    qInfo("closed %d ms in, Apply took %lld ms; boxes: %s; CUPS holds Duplex=%s", dropAtMs, appliedMs,
          qPrintable(closer.seen.join("; ")), qPrintable(after.value("Duplex")));
    // One box about the write; a listing that met the close may also have
    // told which queues it could not read.
    QStringList writeBoxes;
    for (const QString &seen : qAsConst(closer.seen)) {
        QVERIFY2(!seen.contains("no longer installed") && !seen.contains("have changed"), qPrintable(seen));
        if (!seen.startsWith(QLatin1String("Warning|These printers could not be read:")))
            writeBoxes.append(seen);
    }
    QVERIFY2(writeBoxes.size() == 1, qPrintable(closer.seen.join("; ")));
    const QString box = writeBoxes.first();
    QVERIFY(currentOptionModel);
    QCOMPARE(currentOptionModel->printerName(), queue);
    QCOMPARE(duplex(dialog)->checkedIndex(), 1);
    // Success exactly when CUPS holds the new value, and the settings file follows.
    const bool applied = box == QLatin1String("Success|Settings applied.");
    QVERIFY2(applied
                 || box == QLatin1String("Error|The printing system (CUPS) does not answer. Please try again later.")
                 || box == QLatin1String("Error|The printing system (CUPS) did not keep the printer's new defaults.\n"
                                         "Please apply them again.")
                 || box == QLatin1String("Error|Error: Printer does not exist or lpoptions failed."),
             qPrintable(box));
    QCOMPARE(after.value("Duplex") == QLatin1String("DuplexNoTumble"), applied);
    QCOMPARE(settingsFile(queue).contains("DuplexNoTumble"), applied);
}

// lpoptions ends as CUPS falls silent, having written nothing: the window
// reads back on its own bounded connection, once, and says CUPS does not answer.
void tst_CupsAnswers::silenceAsLpoptionsEndsCostsOneBound()
{
    const QString queue = addQueue("qb_quiet", DialogTestEnv::fixture("maker.ppd"));
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY2(chosenQuietly(dialog, closer, queue), qPrintable(closer.seen.join("; ")));
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    const QByteArray control = "'" + QFile::encodeName(cups->controlFile()) + "'";
    FakeProgram lpoptions("lpoptions", "echo silent >> " + control + "\n"
                                           + CupsForwarder::shellAwaitControl(control) + "exit 0");
    QElapsedTimer clock;
    clock.start();
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    const qint64 heldMs = clock.elapsed();
    QVERIFY(DialogTestEnv::settle(dialog));
    qInfo("the window was held %lld ms", heldMs);
    QVERIFY(lpoptions.ran());
    QCOMPARE(closer.seen, QStringList{"Error|The printing system (CUPS) does not answer. Please try again later."});
    // One request's bound, the lpoptions stand-in and a margin.
    QVERIFY2(heldMs < CupsConnection::kOperationMs + 2500, qPrintable(QString::number(heldMs)));
    QVERIFY(currentOptionModel);
    QCOMPARE(duplex(dialog)->checkedIndex(), 1);
}

// CUPS refuses the printer list (as cupsd refuses a language tag it does not
// take): the window says so, naming CUPS, instead of showing no printers.
void tst_CupsAnswers::refusedListingIsToldNamingCups()
{
    const QString queue = addQueue("qb_refused", DialogTestEnv::fixture("maker.ppd"));
    QVERIFY(!queue.isEmpty());
    QVERIFY(cups->refuse(CupsForwarder::printerListing()));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::settle(dialog));
    const QString refusal = QStringLiteral("The printing system (CUPS) refused the request: "
                                           "client-error-bad-request (Bad request)");
    QCOMPARE(closer.seen, QStringList{"Error|" + refusal});
    auto *label = findByAccessibleName<QLabel>(&dialog, "lblReadingPrinters");
    QVERIFY(label && label->isVisibleTo(&dialog));
    QCOMPARE(label->text(), refusal);
    // Once CUPS answers, the list is there.
    QVERIFY(cups->normal());
    findByAccessibleName<QPushButton>(&dialog, "butRetryListing")->click();
    QVERIFY(DialogTestEnv::rowOf(dialog, queue) >= 0);
}

// The administrator set a server default that differs from the user's choice
// only in letter case; lpoptions then leaves it out of the user's file, as
// libcups compares without regard to case.
void tst_CupsAnswers::serverDefaultInAnotherCaseIsKept()
{
    const QString queue = addQueue("qb_case", demoPpd());
    QVERIFY(!queue.isEmpty());
    QVERIFY(CupsForwarder::bypassed([&] {
        return TestQueues::run("lpadmin", {"-p", queue, "-o", "ColorModel-default=gray"});
    }));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    closer.seen.clear();
    findByAccessibleName<VelButtonGroup>(&dialog, "butGroupColorModelGeneral")->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    for (int round = 0; round < 2; ++round) {
        stdButton(dialog, QDialogButtonBox::Apply)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
        QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
        closer.seen.clear();
    }
    QVERIFY(settingsFile(queue).contains("Gray"));
    QVERIFY(CupsForwarder::bypassed([&] { return DialogTestEnv::defaultsOf(queue); }).contains("ColorModel=gray"));
}

void tst_CupsAnswers::unwritableOptionsFileIsNamed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("read-only ~/.cups") << "folder";
    QTest::newRow("read-only lpoptions") << "file";
    QTest::newRow("dangling lpoptions link") << "link";
}

// lpoptions exits 0 without writing the user's file: applying again cannot
// help, so the box names the file.
void tst_CupsAnswers::unwritableOptionsFileIsNamed()
{
    QFETCH(QString, how);
    const QString queue = addQueue("qb_rofile", DialogTestEnv::fixture("maker.ppd"));
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY2(chosenQuietly(dialog, closer, queue), qPrintable(closer.seen.join("; ")));
    const QString folder = QDir(env.home()).filePath(".cups");
    const QString file = folder + "/lpoptions";
    QVERIFY(QDir().mkpath(folder));
    // The user's file as the first visit left it; lpoptions writes an
    // existing file in place, so a read-only folder counts for a new one.
    const QByteArray saved = readBytes(file);
    QFile::remove(file);
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(file);
        writeBytes(file, saved);
    });
    if (how == QLatin1String("link")) {
        QVERIFY(QFile::link(env.home() + "/no/such/folder/lpoptions", file));
    } else if (how == QLatin1String("file")) {
        QVERIFY(writeBytes(file, saved));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
    } else {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen, QStringList{"Error|The printing system (CUPS) did not keep the printer's new defaults.\n"
                                      "Your CUPS options file\n" + file + "\ncannot be written."});
    QVERIFY(currentOptionModel);
    QVERIFY(!settingsFile(queue).contains("DuplexNoTumble"));
}

void tst_CupsAnswers::privilegedWriteWithoutAnswerIsReadBack_data()
{
    QTest::addColumn<QString>("tool");
    QTest::newRow("CUPS took the write") << "made";
    QTest::newRow("CUPS did not take it") << "lost";
    QTest::newRow("CUPS answers only later") << "unknown";
}

// The privileged tool's request reached CUPS (or not), and its answer never
// came: the tool says CUPS did not answer. The window reads back what CUPS
// holds and reports that; when CUPS stays silent it says the change may or
// may not have been made, and shows what CUPS holds once it answers.
void tst_CupsAnswers::privilegedWriteWithoutAnswerIsReadBack()
{
    QFETCH(QString, tool);
    const QString queue = addQueue("qb_unsure", DialogTestEnv::fixture("installable.ppd"));
    QVERIFY(!queue.isEmpty());
    // sudo -S -p '' TOOL QUEUE WORDS: the stand-in reads the password, makes
    // the write or not past the forwarder, and exits as the tool does when
    // CUPS's answer never came.
    QByteArray script = "read -r password\nshift 4\n"
                        "echo 'velPPDWrite_F: started'\necho 'velPPDWrite_F: writing'\n";
    if (tool == QLatin1String("made"))
        script += "env -u CUPS_SERVER lpadmin -p \"$1\" -o Option17=True >/dev/null 2>&1\n";
    if (tool == QLatin1String("unknown"))
        script += "echo silent >> '" + QFile::encodeName(cups->controlFile()) + "'\n"
            + CupsForwarder::shellAwaitControl("'" + QFile::encodeName(cups->controlFile()) + "'");
    script += "exit 6";
    FakeProgram sudo("sudo", script);
    VelDialog dialog;
    ModalCloser closer;
    closer.onModal = [](QWidget *modal) {
        auto *prompt = qobject_cast<PasswordPrompt *>(modal);
        if (!prompt)
            return false;
        QMetaObject::invokeMethod(
            prompt,
            [prompt] {
                prompt->findChild<QLineEdit *>()->setText("secret");
                prompt->findChild<ComboBoxEx *>()->setCurrentText("sudo");
                for (QPushButton *button : prompt->findChildren<QPushButton *>()) {
                    if (button->text() == "OK")
                        button->click();
                }
            },
            Qt::QueuedConnection);
        return true;
    };
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    closer.seen.clear();
    auto *feeder = findByAccessibleName<QCheckBox>(&dialog, "chkBxOption17");
    QVERIFY(feeder);
    feeder->setChecked(true);
    QVERIFY(DialogTestEnv::settle(dialog));
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY(sudo.ran());
    QVERIFY(cups->normal());
    QVERIFY(currentOptionModel);
    QCOMPARE(currentOptionModel->printerName(), queue);
    if (tool == QLatin1String("made")) {
        QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
        QCOMPARE(held(queue).value("Duplex"), QStringLiteral("DuplexNoTumble"));
        QVERIFY(!findByAccessibleName<QLabel>(&dialog, "lblRootWarning")->isVisibleTo(&dialog));
        return;
    }
    if (tool == QLatin1String("lost")) {
        QCOMPARE(closer.seen, QStringList{"Error|The installed options were not changed: the printing system (CUPS) "
                                          "answers again and does not hold the change."});
        QCOMPARE(held(queue).value("Option17"), QStringLiteral("False"));
        // The edits stay, still to be applied.
        QVERIFY(feeder->isChecked());
        QCOMPARE(duplex(dialog)->checkedIndex(), 1);
        return;
    }
    QCOMPARE(closer.seen, QStringList{"Error|The printing system (CUPS) did not answer, so the installed options may "
                                      "or may not have been changed.\nThe Printer page shows what CUPS holds once "
                                      "it answers again."});
    // The edits stay, still to be applied; how the page catches up once CUPS
    // answers again is tst_installable's untoldWriteCatchesUp.
    QVERIFY(feeder->isChecked());
    QCOMPARE(duplex(dialog)->checkedIndex(), 1);
}

void tst_CupsAnswers::serverGoneAfterAnAnswerEndsEachAction_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("action");
    for (const char *how : {"upgrade", "close"}) {
        for (const char *action : {"start-up", "printer change", "Apply"})
            QTest::addRow("%s, then nothing accepted, at %s", how, action) << how << action;
    }
}

// libcups reconnects on its own for 30 s after a 426 or a closing answer;
// the window's actions end within their bound, told once that CUPS does not
// answer (at start-up over the empty list).
void tst_CupsAnswers::serverGoneAfterAnAnswerEndsEachAction()
{
    QFETCH(QString, how);
    QFETCH(QString, action);
    const QString queue = addQueue("qb_gone", DialogTestEnv::fixture("maker.ppd"));
    QVERIFY(!queue.isEmpty());
    QElapsedTimer clock;
    qint64 took = 0;
    if (action == QLatin1String("start-up")) {
        QVERIFY(goneAfterOneAnswer(how));
        clock.start();
        VelDialog dialog;
        took = clock.elapsed();
        ModalCloser closer;
        QVERIFY(DialogTestEnv::settle(dialog));
        auto *label = findByAccessibleName<QLabel>(&dialog, "lblReadingPrinters");
        qInfo("start-up took %lld ms; boxes: %s; label: %s", took, qPrintable(closer.seen.join("; ")),
              qPrintable(label->text()));
        QVERIFY(closer.seen.isEmpty() || closer.seen == QStringList{silentBox()});
        QVERIFY(closer.seen.size() == 1 || (label->isVisibleTo(&dialog)
                                            && label->text() == QLatin1String("The printing system (CUPS) does not answer.")));
    } else {
        VelDialog dialog;
        ModalCloser closer;
        if (action == QLatin1String("Apply")) {
            QVERIFY2(chosenQuietly(dialog, closer, queue), qPrintable(closer.seen.join("; ")));
            duplex(dialog)->buttonAt(1)->click();
            QVERIFY(DialogTestEnv::settle(dialog));
        }
        QVERIFY(goneAfterOneAnswer(how));
        clock.start();
        if (action == QLatin1String("Apply"))
            stdButton(dialog, QDialogButtonBox::Apply)->click();
        else
            QVERIFY(DialogTestEnv::choose(dialog, queue));
        took = clock.elapsed();
        QVERIFY(DialogTestEnv::settle(dialog));
        qInfo("%s took %lld ms; boxes: %s", qPrintable(action), took, qPrintable(closer.seen.join("; ")));
        QCOMPARE(closer.seen, QStringList{silentBox()});
    }
    // One question's bound, the time lpoptions or lpstat get on top, a margin.
    QVERIFY2(took < CupsConnection::kOperationMs + 1500, qPrintable(QString::number(took)));
}

void tst_CupsAnswers::signalEndsAStartUpThatMeetsAGoneServer_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("426, then nothing accepted") << "upgrade";
    QTest::newRow("Connection: close, then nothing accepted") << "close";
}

// The application itself, held at start-up by a server that answered once
// and then accepts nothing: SIGTERM ends it within a second.
void tst_CupsAnswers::signalEndsAStartUpThatMeetsAGoneServer()
{
    QFETCH(QString, how);
    const QString queue = addQueue("qb_gonesig", DialogTestEnv::fixture("maker.ppd"));
    QVERIFY(!queue.isEmpty());
    QVERIFY(goneAfterOneAnswer(how));
    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(qEnvironmentVariable("QB_APP"), QStringList());
    QVERIFY(app.waitForStarted(10000));
    QTest::qWait(1500);
    QCOMPARE(app.state(), QProcess::Running);
    ::kill(pid_t(app.processId()), SIGTERM);
    QElapsedTimer clock;
    clock.start();
    const bool ended = app.waitForFinished(10000);
    const qint64 took = clock.elapsed();
    qInfo("ended %lld ms after SIGTERM", took);
    if (!ended) {
        app.kill();
        app.waitForFinished(5000);
    }
    QVERIFY(ended);
    QVERIFY2(took < 1000, qPrintable(QString::number(took)));
    QCOMPARE(app.exitStatus(), QProcess::CrashExit);
    QCOMPARE(app.exitCode(), int(SIGTERM));
}

void tst_CupsAnswers::ppdCutShortIsNoAnswer_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("where");
    for (int bytes : {300, 3000}) {
        for (const char *where : {"listing", "first visit", "Apply"})
            QTest::addRow("cut after %d bytes at %s", bytes, where) << bytes << where;
    }
}

// A PPD download that announces the whole file and closes after part of it
// is asked again, then told as CUPS not answering: the queue stays listed,
// no model is built from a part, and no part is applied.
void tst_CupsAnswers::ppdCutShortIsNoAnswer()
{
    QFETCH(int, bytes);
    QFETCH(QString, where);
    const QString queue = addQueue("QB8060ci_Cut", demoPpd());
    QVERIFY(!queue.isEmpty());
    const QString download = CupsForwarder::ppdDownload(queue);
    if (where == QLatin1String("listing")) {
        // A queue that answers: were no queue read at all, the listing would
        // rightly take CUPS for silent and list none.
        QVERIFY(!addQueue("QB8060ci_Whole", demoPpd()).isEmpty());
        QVERIFY(cups->shortBody(download, 1000, bytes));
        VelDialog dialog;
        ModalCloser closer;
        QVERIFY(DialogTestEnv::settle(dialog));
        qInfo("boxes: %s", qPrintable(closer.seen.join("; ")));
        const int row = DialogTestEnv::rowOf(dialog, queue);
        QVERIFY(row >= 0);
        QCOMPARE(DialogTestEnv::printerTable(dialog)->item(row, 2)->text(), QStringLiteral("Could not be read"));
        return;
    }
    VelDialog dialog;
    ModalCloser closer;
    if (where == QLatin1String("first visit")) {
        QVERIFY(cups->shortBody(download, 1000, bytes));
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        QVERIFY(DialogTestEnv::settle(dialog));
        QVERIFY(!currentOptionModel);
        QCOMPARE(closer.seen, QStringList{silentBox()});
        return;
    }
    QVERIFY2(chosenQuietly(dialog, closer, queue), qPrintable(closer.seen.join("; ")));
    const int options = currentOptionModel->options().size();
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY(cups->shortBody(download, 1000, bytes));
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY(cups->normal());
    qInfo("Apply's boxes: %s", qPrintable(closer.seen.join("; ")));
    // The list read again after the failed write may name the queue whose
    // PPD still comes cut short.
    QVERIFY(!closer.seen.isEmpty());
    QCOMPARE(closer.seen.first(), silentBox());
    for (const QString &seen : closer.seen.mid(1))
        QVERIFY2(seen.startsWith(QLatin1String("Warning|These printers could not be read:")), qPrintable(seen));
    QVERIFY(currentOptionModel);
    QCOMPARE(currentOptionModel->printerName(), queue);
    QCOMPARE(currentOptionModel->options().size(), options);
    QCOMPARE(duplex(dialog)->checkedIndex(), 1);
    QVERIFY(held(queue).value("Duplex") != QLatin1String("DuplexNoTumble"));
}

void tst_CupsAnswers::ppdThatDoesNotOpenIsToldUnread_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("where");
    const struct
    {
        const char *name;
        const char *kind;
        int bytes;
    } bodies[] = {
        {"gzip magic, then 20 KB of junk", "gzip", 20000},
        {"gzip magic, then 400 KB of junk", "gzip", 400000},
        {"a gzip stream of 400 KB of junk", "gzipped", 400000},
        {"a PPD that stops parsing half-way", "broken", 10000},
    };
    for (const auto &body : bodies) {
        for (const char *where : {"listing", "first visit", "Apply"})
            QTest::addRow("%s at %s", body.name, where) << body.kind << body.bytes << where;
    }
}

// CUPS sends the whole PPD it announced, and it does not open as one: an
// answer that could not be read, told so and naming the queue, which stays
// listed. Never CUPS not answering, never a queue gone without a word.
void tst_CupsAnswers::ppdThatDoesNotOpenIsToldUnread()
{
    QFETCH(QString, kind);
    QFETCH(int, bytes);
    QFETCH(QString, where);
    const QString queue = addQueue("QB8060ci_Junk", demoPpd());
    QVERIFY(!queue.isEmpty());
    const QString download = CupsForwarder::ppdDownload(queue);
    const QString told = "Warning|These printers could not be read:\n" + queue;
    QElapsedTimer clock;
    if (where == QLatin1String("listing")) {
        QVERIFY(!addQueue("QB8060ci_Whole", demoPpd()).isEmpty());
        QVERIFY(cups->junk(download, kind, bytes));
        clock.start();
        VelDialog dialog;
        const qint64 took = clock.elapsed();
        ModalCloser closer;
        QVERIFY(DialogTestEnv::settle(dialog));
        qInfo("listing took %lld ms; boxes: %s", took, qPrintable(closer.seen.join("; ")));
        const int row = DialogTestEnv::rowOf(dialog, queue);
        QVERIFY(row >= 0);
        QCOMPARE(DialogTestEnv::printerTable(dialog)->item(row, 2)->text(), QStringLiteral("Could not be read"));
        // Other users' queues may be named beside ours.
        QCOMPARE(closer.seen.size(), 1);
        QVERIFY2(closer.seen.first().startsWith(QLatin1String("Warning|These printers could not be read:\n"))
                     && closer.seen.first().split('\n').contains(queue),
                 qPrintable(closer.seen.first()));
        return;
    }
    VelDialog dialog;
    ModalCloser closer;
    if (where == QLatin1String("first visit")) {
        QVERIFY(cups->junk(download, kind, bytes));
        clock.start();
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        const qint64 took = clock.elapsed();
        QVERIFY(DialogTestEnv::settle(dialog));
        qInfo("first visit took %lld ms; boxes: %s", took, qPrintable(closer.seen.join("; ")));
        QVERIFY(!currentOptionModel);
        QCOMPARE(closer.seen, QStringList{told});
        const int row = DialogTestEnv::rowOf(dialog, queue);
        QVERIFY(row >= 0);
        QCOMPARE(DialogTestEnv::printerTable(dialog)->item(row, 2)->text(), QStringLiteral("Could not be read"));
        return;
    }
    QVERIFY2(chosenQuietly(dialog, closer, queue), qPrintable(closer.seen.join("; ")));
    const int options = currentOptionModel->options().size();
    duplex(dialog)->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY(cups->junk(download, kind, bytes));
    clock.start();
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    const qint64 took = clock.elapsed();
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY(cups->normal());
    qInfo("Apply took %lld ms; boxes: %s", took, qPrintable(closer.seen.join("; ")));
    QCOMPARE(closer.seen, QStringList{told});
    QVERIFY(currentOptionModel);
    QCOMPARE(currentOptionModel->printerName(), queue);
    QCOMPARE(currentOptionModel->options().size(), options);
    QCOMPARE(duplex(dialog)->checkedIndex(), 1);
    QVERIFY(held(queue).value("Duplex") != QLatin1String("DuplexNoTumble"));
    QVERIFY(!settingsFile(queue).contains("DuplexNoTumble"));
}

void tst_CupsAnswers::firstVisitTellsWhyNothingCame_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("box");
    QTest::newRow("download forbidden") << 403 << "Error|The printing system (CUPS) refused the request: 403 Forbidden";
    QTest::newRow("download unavailable")
        << 503 << "Error|The printing system (CUPS) refused the request: 503 Service Unavailable";
    QTest::newRow("download redirected")
        << 307
        << QStringLiteral("Error|The printing system (CUPS) redirects the request to another address, which this "
                          "application does not follow\u00a0(HTTP\u00a0307).");
    QTest::newRow("download asks a password")
        << 401
        << "Error|The printing system (CUPS) refused the request: CUPS asks for a user name and password that this "
           "application does not send.";
    // No status: CUPS is not running (its port refuses every connection).
    QTest::newRow("CUPS not running") << 0 << silentBox();
}

// A first visit that gets no PPD says why, as Apply would: CUPS's refusal
// in its words, a redirect as what it is (no refusal), or that CUPS does not
// answer; not "could not be read in time".
void tst_CupsAnswers::firstVisitTellsWhyNothingCame()
{
    QFETCH(int, status);
    QFETCH(QString, box);
    const QString queue = addQueue("qb_why", DialogTestEnv::fixture("maker.ppd"));
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    const QByteArray server = qgetenv("CUPS_SERVER");
    if (status)
        QVERIFY(cups->status(CupsForwarder::ppdDownload(queue), status));
    else
        qputenv("CUPS_SERVER", "127.0.0.1:1");
    cupsSetServer(nullptr);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    const qint64 took = clock.elapsed();
    QVERIFY(DialogTestEnv::settle(dialog));
    qputenv("CUPS_SERVER", server);
    cupsSetServer(nullptr);
    qInfo("%lld ms; boxes: %s", took, qPrintable(closer.seen.join("; ")));
    QVERIFY(!currentOptionModel);
    QCOMPARE(closer.seen, QStringList{box});
    QVERIFY2(took < CupsConnection::kOperationMs, qPrintable(QString::number(took)));
}

// Half a printer list announced as whole: told once as an answer that
// cannot be read, not asked again and again as a closed connection is.
void tst_CupsAnswers::unreadableListingIsToldOnce()
{
    const QString queue = addQueue("qb_halved", DialogTestEnv::fixture("maker.ppd"));
    QVERIFY(!queue.isEmpty());
    QVERIFY(cups->halve(CupsForwarder::printerListing(), true));
    (void)cups->count();
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::settle(dialog));
    const int asked = cups->count();
    qInfo("%d requests; boxes: %s", asked, qPrintable(closer.seen.join("; ")));
    const QString words = QStringLiteral("The printing system (CUPS) sent an answer that could not be read: "
                                         "200 OK, application/ipp");
    QCOMPARE(closer.seen, QStringList{"Error|" + words});
    auto *label = findByAccessibleName<QLabel>(&dialog, "lblReadingPrinters");
    QCOMPARE(label->text(), words);
    // The listing once, and what lpstat asks beside it.
    QVERIFY2(asked <= 8, qPrintable(QString::number(asked)));
}

void tst_CupsAnswers::ownFailureAtFirstVisitIsOurs_data()
{
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("thread");
    QTest::newRow("temporary folder full") << true << true;
    QTest::newRow("no thread to spare") << false << false;
    QTest::newRow("no thread to spare, temporary folder full") << true << false;
}

// Without a thread to open it while it arrives, the PPD goes to a temporary
// copy first; a full temporary folder then fails it on our side. Told as
// ours, with its cause; CUPS is not taken for silent, and the next visit
// reads the queue. A full folder alone costs the visit nothing.
void tst_CupsAnswers::ownFailureAtFirstVisitIsOurs()
{
    QFETCH(bool, full);
    QFETCH(bool, thread);
    // Root mounts a small tmpfs and fills it (tst_toolasroot).
    const QString folder = qEnvironmentVariable("QB_FULL_TMPDIR");
    if (full && folder.isEmpty())
        QSKIP("needs a full temporary folder that root mounts (run by tst_toolasroot)");
    const QString queue = addQueue("qb_ours", DialogTestEnv::fixture("maker.ppd"));
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::settle(dialog));
    // The first visit then writes no defaults: lpoptions could not start
    // without a process to spare either.
    if (!thread)
        QVERIFY2(writeBytes(userSettingsDir + queue + ".cfg", ""), qPrintable(userSettingsDir));
    const QByteArray savedTmp = qgetenv("TMPDIR");
    if (full)
        qputenv("TMPDIR", QFile::encodeName(folder));
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_NPROC, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = 0;
    if (!thread)
        QCOMPARE(::setrlimit(RLIMIT_NPROC, &none), 0);
    QElapsedTimer clock;
    clock.start();
    const bool chosen = DialogTestEnv::choose(dialog, queue);
    const qint64 took = clock.elapsed();
    ::setrlimit(RLIMIT_NPROC, &saved);
    if (savedTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
    QVERIFY(chosen);
    QVERIFY(DialogTestEnv::settle(dialog));
    qInfo("first visit took %lld ms; boxes: %s", took, qPrintable(closer.seen.join("; ")));
    if (!full || thread) {
        QVERIFY(currentOptionModel);
        QVERIFY2(closer.seen.isEmpty(), qPrintable(closer.seen.join("; ")));
        return;
    }
    QVERIFY(!currentOptionModel);
    QCOMPARE(closer.seen, QStringList{"Error|The printer " + queue + " could not be read: receiving it failed on this "
                                      "computer.\n" + folder + ": " + QString::fromLocal8Bit(std::strerror(ENOSPC))});
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY(currentOptionModel);
    QCOMPARE(closer.seen.size(), 1);
}

QTEST_MAIN(tst_CupsAnswers)
#include "tst_cupsanswers.moc"
