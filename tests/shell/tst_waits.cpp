#include "credentialcipher.h"
#include "cupsforwarder.h"
#include "dialogtestenv.h"
#include "fakeprogram.h"
#include "globals.h"
#include "jobtab.h"
#include "modalcloser.h"
#include "optionmodel.h"
#include "publishingtab.h"
#include "qtxtab.h"
#include "realwindow.h"
#include "testfiles.h"
#include "tlspeer.h"
#include "velbuttongroup.h"
#include "velcheckboxbutton.h"
#include "veldialog.h"
#include "veltabwidget.h"
#include "widgetfinder.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

// A network-manager stand-in on a thread of its own: it answers while the
// window's thread is held by an action, as a real server does.
class PeerOnItsOwnThread
{
public:
    PeerOnItsOwnThread()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        run([this] {
            m_peer.reset(new TlsPeer);
            m_started = m_peer->start();
            m_problem = m_peer->problem;
            m_port = m_peer->port();
        });
    }
    ~PeerOnItsOwnThread()
    {
        QThread *home = QThread::currentThread();
        run([this, home] {
            m_peer.reset();
            m_context.moveToThread(home);
        });
        m_thread.quit();
        m_thread.wait();
    }
    bool started() const { return m_started; }
    QString problem() const { return m_problem; }
    QString port() const { return m_port; }
    void script(const TlsPeer::Reply &reply)
    {
        run([this, reply] { m_peer->script(reply); });
    }
    void clearScript()
    {
        run([this] { m_peer->clearScript(); });
    }
    int requests()
    {
        int count = 0;
        run([this, &count] { count = m_peer->requests.size(); });
        return count;
    }

private:
    void run(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<TlsPeer> m_peer;
    bool m_started = false;
    QString m_problem;
    QString m_port;
};

// The main dialog, driven through the real window system, while CUPS sits
// behind a forwarder that makes it slow or silent: what the user typed and
// closed must all arrive, every wait must end within its bound, and the
// dialog must never end up on two printers at once.
class tst_Waits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typedKeysAreAllStored_data();
    void typedKeysAreAllStored();
    void closeEndsTheApplication_data();
    void closeEndsTheApplication();
    void closeEndsTheProcess_data();
    void closeEndsTheProcess();
    void queueRemovedDuringApplyWhileLoginAnswers();
    void slowQueueIsListedAsUnreadable();
    void stalledPpdDownloadEndsWithinTheBound();
    void silentServerEditsCostNoWait();
    void dragAcrossRowsStaysOnOnePrinter_data();
    void dragAcrossRowsStaysOnOnePrinter();
    void silentStartupSaysSoAndRetries();
    void boxAfterAWaitTakesTheKeyboard();
    void closeDuringApplyTellsFailuresThenEnds_data();
    void closeDuringApplyTellsFailuresThenEnds();
    void timedOutRowIsReadAgainOnClick();
    void silentCheckAndVerifyOverlap();
    void okDuringFailingApplyIsNoSecondApply();
    void queueRemovedDuringApplyGivesOneBox_data();
    void queueRemovedDuringApplyGivesOneBox();

private:
    static QPushButton *stdButton(VelDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        return dialog.findChild<QDialogButtonBox *>()->button(which);
    }
    QString addQueue(const QString &base, const QString &ppd)
    {
        return CupsForwarder::addQueue(*env.queues, base, DialogTestEnv::fixture(ppd));
    }
    // What the window shows as chosen, in one line for messages.
    static QString chosenState(VelDialog &dialog)
    {
        QTableWidget *table = DialogTestEnv::printerTable(dialog);
        const QTableWidgetItem *item = table->item(table->currentRow(), 0);
        return QStringLiteral("title '%1', row '%2', model '%3'")
            .arg(dialog.windowTitle(), item ? item->text() : QString(),
                 currentOptionModel ? currentOptionModel->printerName() : QString());
    }
    // Switches the network-manager page on, fills in the login for `target`
    // and verifies it once (which Apply then needs); the boxes of that are
    // forgotten.
    template <typename Peer>
    static bool verifyLoginOnce(VelDialog &dialog, ModalCloser &closer, Peer &target)
    {
        auto *page = dialog.findChild<QTXTab *>();
        dialog.tabs()->setCurrentWidget(page);
        findByAccessibleName<VelButtonGroup>(page, "butGroupQTX")->buttonAt(1)->click();
        const QList<QPair<const char *, QString>> login{{"lnEditQTXServer", "127.0.0.1"},
                                                         {"lnEditQTXPort", target.port()},
                                                         {"lnEditQTXUser", "jdoe"},
                                                         {"lnEditQTXPassword", "s3cret"}};
        for (const auto &field : login) {
            auto *edit = findByAccessibleName<QLineEdit>(page, QLatin1String(field.first));
            if (!edit)
                return false;
            edit->selectAll();
            QTest::keyClicks(edit, field.second);
        }
        target.clearScript();
        target.script(TlsPeer::Reply::body(R"({"Policies":{"JE.FullColorPrint":"ON"}})"));
        findByAccessibleName<QPushButton>(page, "butQTXVerify")->click();
        const bool told = QTest::qWaitFor([&] { return !closer.seen.isEmpty(); }, 120000)
            && closer.seen.first().startsWith("Quorvane|Server and user credentials");
        const bool settled = DialogTestEnv::settle(dialog);
        closer.seen.clear();
        return told && settled && stdButton(dialog, QDialogButtonBox::Apply)->isEnabled();
    }
    static bool onOnePrinter(VelDialog &dialog)
    {
        QTableWidget *table = DialogTestEnv::printerTable(dialog);
        const QTableWidgetItem *item = table->item(table->currentRow(), 0);
        return currentOptionModel && item && item->text() == currentOptionModel->printerName()
            && dialog.windowTitle() == QLatin1String("Velmora Quillboard - ") + currentOptionModel->printerName();
    }
    // Runs the application's event loop as main() does, until the last window
    // closed and the application quit, or `limitMs` passed (then -1).
    static qint64 runUntilQuit(const QElapsedTimer &since, int limitMs, int *exitCode)
    {
        // A quit left over from an earlier window must not end this loop.
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
        bool timedOut = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            timedOut = true;
            QCoreApplication::exit(99);
        });
        watchdog.start(limitMs);
        *exitCode = QApplication::exec();
        return timedOut ? -1 : since.elapsed();
    }

    DialogTestEnv env;
    std::unique_ptr<RealWindow> rig;
    // The CUPS every test's dialog talks to; queues are added past it.
    std::unique_ptr<CupsForwarder> cups;
    TlsPeer peer;
    // Self-signed for another name.
    TlsPeer stranger;
};

void tst_Waits::initTestCase()
{
    const QString missing = RealWindow::missing();
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real window session (") + missing + QLatin1Char(')')));
    QVERIFY2(RealWindow::onX(), "run through with-xsession.sh: the tools are installed but the platform is "
                                "not xcb");
    QString problem;
    QVERIFY2(TlsPeer::trustAuthority(&problem), qPrintable(problem));
    QVERIFY2(peer.start(), qPrintable(peer.problem));
    QVERIFY2(stranger.start(QHostAddress::LocalHost, TlsPeer::WrongName), qPrintable(stranger.problem));
    QApplication::setQuitOnLastWindowClosed(true);
}

void tst_Waits::init()
{
    env.start("qbwaits");
    rig.reset(new RealWindow);
    cups.reset(new CupsForwarder);
    QVERIFY2(cups->isRunning(), qPrintable(cups->problem()));
}

void tst_Waits::cleanup()
{
    rig.reset();
    cups.reset();
    env.finish();
}

void tst_Waits::typedKeysAreAllStored_data()
{
    QTest::addColumn<QString>("ppd");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("job page login") << "jobpage.ppd" << "chkButUserLogin"
                                    << QStringList{"lnEditLoginUserName", "lnEditLoginPassword"}
                                    << QStringList{"alicesmith", "Tr0ub4dor"};
    QTest::newRow("publishing page list") << "publisher.ppd" << "chkButPins" << QStringList{"lnEditPinsPage"}
                                          << QStringList{"3,5,7,9,11,13"};
}

// A busy or remote CUPS answers each request in 300-400 ms; a person types on
// regardless, and every key must land in its field and be stored by Apply.
void tst_Waits::typedKeysAreAllStored()
{
    QFETCH(QString, ppd);
    QFETCH(QString, section);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, texts);
    const QString queue = addQueue("qb_keys", ppd);
    QVERIFY(!queue.isEmpty());
    {
        VelDialog dialog;
        ModalCloser closer;
        QVERIFY(RealWindow::showActive(dialog));
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        Tab *page = ppd == QLatin1String("jobpage.ppd") ? static_cast<Tab *>(dialog.findChild<JobTab *>())
                                                         : static_cast<Tab *>(dialog.findChild<PublishingTab *>());
        dialog.tabs()->setCurrentWidget(page);
        auto *enable = findByAccessibleName<VelCheckBoxButton>(page, section);
        QVERIFY(enable);
        enable->checkBox()->click();
        QVERIFY(enable->isChecked());
        QCOMPARE(closer.seen, QStringList());

        QVERIFY(cups->delay(400));
        QElapsedTimer clock;
        clock.start();
        RealWindow::Script typing = rig->script();
        for (int i = 0; i < fields.size(); ++i) {
            QLineEdit *field = findByAccessibleName<QLineEdit>(page, fields[i]);
            QVERIFY2(field && field->isEnabled(), qPrintable(fields[i]));
            typing.clickOn(field).type(texts[i]);
        }
        typing.clickOn(stdButton(dialog, QDialogButtonBox::Apply));
        typing.start();
        const bool answered = QTest::qWaitFor([&] { return rig->scriptsDone() && !closer.seen.isEmpty(); }, 60000);
        QStringList shown;
        for (const QString &name : fields)
            shown << findByAccessibleName<QLineEdit>(page, name)->text();
        qInfo("typed %s, the fields hold %s after %lld ms; boxes: %s", qPrintable(texts.join(" / ")),
              qPrintable(shown.join(" / ")), clock.elapsed(), qPrintable(closer.seen.join("; ")));
        QVERIFY2(answered, "Apply gave no answer");
        QCOMPARE(shown, texts);
        QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    }

    // What Apply stored, as the next visit reads it.
    QVERIFY(cups->normal());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    const Tab *page = ppd == QLatin1String("jobpage.ppd") ? static_cast<Tab *>(dialog.findChild<JobTab *>())
                                                           : static_cast<Tab *>(dialog.findChild<PublishingTab *>());
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(findByAccessibleName<QLineEdit>(page, fields[i])->text(), texts[i]);
    if (ppd == QLatin1String("publisher.ppd")) {
        const QByteArray stored = readBytes(env.userDir + queue + ".cfg");
        QVERIFY2(stored.contains("QxPageinsertNums=3,5,7,9,11,13\n"), stored.constData());
    }
}

void tst_Waits::closeEndsTheApplication_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("how");
    // "idle" shows that the closes themselves reach the window.
    for (const char *when : {"idle", "start-up listing", "printer change", "apply"}) {
        for (const char *how : {"window manager", "Escape", "Cancel"})
            QTest::addRow("%s, %s", how, when) << when << how;
    }
}

// However the user closes the window while an action waits for CUPS, the
// application ends within the action's bound (3.5 s) and a second.
void tst_Waits::closeEndsTheApplication()
{
    QFETCH(QString, when);
    QFETCH(QString, how);
    const QString queue = addQueue("qb_close", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    const bool startup = when == QLatin1String("start-up listing");
    std::unique_ptr<VelDialog> dialog(new VelDialog(nullptr, startup ? VelDialog::Listing::AfterShown
                                                                     : VelDialog::Listing::Now));
    ModalCloser closer;
    QPushButton *cancel = stdButton(*dialog, QDialogButtonBox::Cancel);
    QElapsedTimer clock;
    clock.start();
    // The input that starts the action; the close follows a moment after it
    // reached the window, so that it comes while the action still waits.
    std::unique_ptr<RealWindow::Arrival> started;
    RealWindow::Script steps = rig->script();
    // The queue's PPD comes late, so that the action is still waiting when
    // the close comes; the action itself stays within its bound.
    if (startup) {
        QVERIFY(cups->slow(CupsForwarder::ppdDownload(queue), 2000));
        // The listing starts as the window is first painted.
        started.reset(new RealWindow::Arrival(dialog.get(), QEvent::Paint, clock));
        dialog->show();
        steps.when(started->state()).sleep(0.8);
        if (how == QLatin1String("Escape"))
            steps.whenActive(RealWindow::windowId(dialog.get()));
    } else {
        QVERIFY(RealWindow::showActive(*dialog));
        if (when == QLatin1String("idle")) {
            steps.sleep(0.3);
        } else if (when == QLatin1String("printer change")) {
            QTableWidget *table = DialogTestEnv::printerTable(*dialog);
            const int row = DialogTestEnv::rowOf(*dialog, queue);
            QVERIFY(row >= 0);
            // The first visit reads the PPD twice (the change, then the
            // write of the printer's defaults): 1.5 s each.
            QVERIFY(cups->slow(CupsForwarder::ppdDownload(queue), 1500));
            started.reset(new RealWindow::Arrival(table->viewport(), QEvent::MouseButtonPress, clock));
            steps.moveToRow(table, row).click().when(started->state()).sleep(0.8);
        } else {
            QVERIFY(DialogTestEnv::choose(*dialog, queue));
            QPushButton *apply = stdButton(*dialog, QDialogButtonBox::Apply);
            QVERIFY(apply->isEnabled());
            QVERIFY(cups->slow(CupsForwarder::ppdDownload(queue), 1500));
            started.reset(new RealWindow::Arrival(apply, QEvent::MouseButtonRelease, clock));
            steps.clickOn(apply).when(started->state()).sleep(0.6);
        }
    }
    // When the close was sent, and when the window's thread, free of the
    // action, first saw it.
    const RealWindow::Stamp sent = RealWindow::stamp();
    std::unique_ptr<RealWindow::Arrival> closing;
    if (how == QLatin1String("window manager")) {
        closing.reset(new RealWindow::Arrival(dialog.get(), QEvent::Close, clock));
        steps.closeThroughWindowManager(dialog.get());
    } else if (how == QLatin1String("Escape")) {
        closing.reset(new RealWindow::Arrival(nullptr, QEvent::KeyPress, clock));
        steps.key("Escape");
    } else {
        closing.reset(new RealWindow::Arrival(cancel, QEvent::MouseButtonPress, clock));
        steps.clickOn(cancel);
    }
    steps.mark(sent, clock);
    steps.start();

    int exitCode = 0;
    const qint64 quit = runUntilQuit(clock, 180000, &exitCode);
    rig->waitForScripts(30000);
    // The action's waits after the close, then the close's own part.
    const qint64 held = closing->seen() && *sent >= 0 ? qMax<qint64>(0, closing->at() - *sent) : -1;
    const qint64 handled = quit >= 0 && closing->seen() ? quit - closing->at() : -1;
    qInfo("%s during the %s: %s; the action's input arrived at %lld ms, the close was sent at %lld ms, the "
          "window saw it %lld ms later and quit %lld ms after that; boxes: %s",
          qPrintable(how), qPrintable(when),
          quit < 0 ? "the application never quit"
                   : qPrintable(QStringLiteral("quit %1 ms after the close").arg(quit - *sent)),
          started ? started->at() : 0, qint64(*sent), held, handled, qPrintable(closer.seen.join("; ")));
    QVERIFY2(quit >= 0, "the application did not quit");
    QCOMPARE(exitCode, 0);
    QVERIFY(!dialog->isVisible());
    QVERIFY2(held >= 0, "the close never reached the window");
    // Each wait of the action (a first visit has up to three: two reads of
    // the PPD and lpoptions) within its bound; CPU time a loaded machine
    // adds between them is no wait.
    QVERIFY2(held < 3 * 3500, qPrintable(QString::number(held)));
    // Once the window's thread is free, the close is carried out at once.
    QVERIFY2(handled < 1000, qPrintable(QString::number(handled)));
}

void tst_Waits::closeEndsTheProcess_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("window manager") << "window manager";
    QTest::newRow("Escape") << "Escape";
}

// The application itself, closed while its first listing waits for CUPS:
// the process ends, with no window left behind and none kept alive.
void tst_Waits::closeEndsTheProcess()
{
    QFETCH(QString, how);
    const QString queue = addQueue("qb_closeapp", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    QVERIFY(cups->slow(CupsForwarder::ppdDownload(queue), 2000));
    QProcess app;
    const QString window = RealWindow::startApplication(app, qEnvironmentVariable("QB_APP"));
    QVERIFY2(!window.isEmpty(), qPrintable("the application showed no window: " + app.errorString()));
    QElapsedTimer clock;
    clock.start();
    RealWindow::Script steps = rig->script();
    steps.sleep(0.6);
    if (how == QLatin1String("Escape"))
        steps.activate(window).whenActive(window);
    // Counted from the close itself, not from the script's start.
    const RealWindow::Stamp sent = RealWindow::stamp();
    if (how == QLatin1String("window manager"))
        steps.closeThroughWindowManager(window);
    else
        steps.key("Escape");
    steps.mark(sent, clock).start();
    const bool exited = app.waitForFinished(180000);
    const qint64 quit = clock.elapsed();
    rig->waitForScripts(30000);
    const qint64 ended = qMax<qint64>(0, quit - *sent);
    qInfo("%s during the start-up listing: %s", qPrintable(how),
          exited ? qPrintable(QStringLiteral("the process ended %1 ms after the close, sent at %2 ms (exit code %3)")
                                  .arg(ended)
                                  .arg(qint64(*sent))
                                  .arg(app.exitCode()))
                 : "the process did not end");
    if (!exited) {
        app.kill();
        app.waitForFinished(5000);
    }
    QVERIFY2(exited, "the process did not end");
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QVERIFY2(*sent >= 0 && ended < 3500 + 1000, qPrintable(QString::number(ended)));
}

// The chosen queue goes while Apply waits for CUPS and the network manager's
// login answer arrives meanwhile: the user hears of the error, and nothing
// uses the options of the queue that is gone.
void tst_Waits::queueRemovedDuringApplyWhileLoginAnswers()
{
    const QString queue = addQueue("qb_gone", "qtxpolicy.ppd");
    const QString other = addQueue("qb_stays", "maker.ppd");
    QVERIFY(!queue.isEmpty() && !other.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(RealWindow::showActive(dialog));
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QCOMPARE(closer.seen, QStringList());
    // Stored at the first visit; Apply must leave it as it was.
    const QByteArray stored = readBytes(env.userDir + queue + ".cfg");
    // Verified once, so that Apply takes clicks while the next check runs
    // (an unverified service keeps Apply disabled).
    QVERIFY(verifyLoginOnce(dialog, closer, peer));

    // The answer comes 0.6 s after the question; the other queue's PPD keeps
    // Apply's look at the printers busy for 2.5 s.
    TlsPeer::Reply late;
    late.chunks = {QByteArray(), R"({"Policies":{"JE.FullColorPrint":"ON"}})"};
    late.pause = 600;
    peer.script(late);
    QVERIFY(CupsForwarder::bypassed([&] { return env.queues->remove(queue); }));
    QVERIFY(cups->slow(CupsForwarder::ppdDownload(other), 2500));
    auto *page = dialog.findChild<QTXTab *>();
    rig->script()
        .clickOn(findByAccessibleName<QPushButton>(page, "butQTXVerify"))
        .clickOn(stdButton(dialog, QDialogButtonBox::Apply))
        .start();
    const bool answered = QTest::qWaitFor(
        [&] {
            return rig->scriptsDone()
                && std::any_of(closer.seen.begin(), closer.seen.end(),
                               [](const QString &box) { return box.startsWith(QLatin1String("Error|")); });
        },
        120000);
    // Let whatever was queued behind Apply run too.
    QTest::qWait(3000);
    qInfo("boxes: %s; %s", qPrintable(closer.seen.join("; ")), qPrintable(chosenState(dialog)));
    QVERIFY2(answered, "no error box");
    QVERIFY(!closer.seen.contains("Success|Settings applied."));
    QVERIFY(!currentOptionModel || currentOptionModel->printerName() != queue);
    QCOMPARE(DialogTestEnv::rowOf(dialog, queue), -1);
    QCOMPARE(readBytes(env.userDir + queue + ".cfg"), stored);
}

// One queue's PPD takes 5 s while the others answer at once: the others are
// listed, the slow one is shown as unreadable and named once, and choosing it
// again when CUPS answers reads it.
void tst_Waits::slowQueueIsListedAsUnreadable()
{
    const QStringList quick{addQueue("qb_quick", "maker.ppd"), addQueue("qb_quick", "partner.ppd")};
    const QString slow = addQueue("qb_slow", "maker.ppd");
    QVERIFY(!quick.contains(QString()) && !slow.isEmpty());
    QVERIFY(cups->slow(CupsForwarder::anyRequestFor(slow), 5000));
    VelDialog dialog(nullptr, VelDialog::Listing::AfterShown);
    ModalCloser closer;
    dialog.show();
    (void)QTest::qWaitFor([&] { return DialogTestEnv::rowOf(dialog, quick[0]) >= 0 && !closer.seen.isEmpty(); },
                          120000);
    // Time for a second box, should there be one.
    QTest::qWait(2000);
    QTableWidget *table = DialogTestEnv::printerTable(dialog);
    const int slowRow = DialogTestEnv::rowOf(dialog, slow);
    const QString slowState = slowRow >= 0 && table->item(slowRow, 2) ? table->item(slowRow, 2)->text() : QString();
    qInfo("rows %d (quick listed: %d, %d; slow row %d with status '%s'); boxes: %s", table->rowCount(),
          DialogTestEnv::rowOf(dialog, quick[0]) >= 0, DialogTestEnv::rowOf(dialog, quick[1]) >= 0, slowRow,
          qPrintable(slowState), qPrintable(closer.seen.join("; ")));
    for (const QString &name : quick)
        QVERIFY2(DialogTestEnv::rowOf(dialog, name) >= 0, qPrintable(name));
    QVERIFY(slowRow >= 0);
    QCOMPARE(slowState, QStringLiteral("Could not be read"));
    QCOMPARE(closer.seen.size(), 1);
    QVERIFY2(closer.seen.first().startsWith("Warning|These printers could not be read:"), qPrintable(closer.seen.first()));
    QVERIFY2(closer.seen.first().contains(slow), qPrintable(closer.seen.first()));
    for (const QString &name : quick)
        QVERIFY2(!closer.seen.first().contains(name), qPrintable(closer.seen.first()));

    QVERIFY(cups->normal());
    QVERIFY(DialogTestEnv::choose(dialog, slow));
    QTRY_VERIFY_WITH_TIMEOUT(currentOptionModel && currentOptionModel->printerName() == slow, 60000);
    QCOMPARE(dialog.windowTitle(), "Velmora Quillboard - " + slow);
}

// CUPS accepts the PPD download and never sends the file: the printer change
// ends within its bound, with no printer chosen and at most one box.
void tst_Waits::stalledPpdDownloadEndsWithinTheBound()
{
    const QString queue = addQueue("qb_stall", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(RealWindow::showActive(dialog));
    const int row = DialogTestEnv::rowOf(dialog, queue);
    QVERIFY(row >= 0);
    QVERIFY(cups->stall(CupsForwarder::ppdDownload(queue)));
    // Connected after the dialog's own slots, so it runs when they returned.
    QElapsedTimer clock;
    qint64 took = -1;
    QTableWidget *table = DialogTestEnv::printerTable(dialog);
    connect(table, &QTableWidget::currentCellChanged, &dialog,
            [&](int current) {
                if (current == row && took < 0)
                    took = clock.elapsed();
            });
    clock.start();
    // Counted from the press reaching the window, not from the script's start.
    const RealWindow::Arrival press(table->viewport(), QEvent::MouseButtonPress, clock);
    rig->script().moveToRow(table, row).click().start();
    const bool ended = QTest::qWaitFor([&] { return took >= 0; }, 200000);
    if (ended)
        took -= press.at();
    // Time for a second box, should there be one.
    QTest::qWait(1500);
    qInfo("the printer change %s after %lld ms; %s; boxes: %s", ended ? "returned" : "had not returned", took,
          qPrintable(chosenState(dialog)), qPrintable(closer.seen.join("; ")));
    QVERIFY(ended);
    QVERIFY2(took < 3500 + 1500, qPrintable(QString::number(took)));
    QVERIFY(!currentOptionModel);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora Quillboard"));
    QVERIFY2(closer.seen.size() <= 1, qPrintable(closer.seen.join("; ")));
}

// With a printer chosen, CUPS falls silent: ten keys typed into a field each
// cost no wait, all arrive, and the silence is told once at most.
void tst_Waits::silentServerEditsCostNoWait()
{
    const QString queue = addQueue("qb_silentedit", "jobpage.ppd");
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(RealWindow::showActive(dialog));
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    auto *page = dialog.findChild<JobTab *>();
    dialog.tabs()->setCurrentWidget(page);
    findByAccessibleName<VelCheckBoxButton>(page, "chkButUserLogin")->checkBox()->click();
    QLineEdit *field = findByAccessibleName<QLineEdit>(page, "lnEditLoginUserName");
    QVERIFY(field && field->isEnabled());
    QCOMPARE(closer.seen, QStringList());

    // The longest time the window's thread was away, between ticks of a
    // timer that wants to run every 20 ms.
    qint64 longestAway = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] {
        longestAway = qMax(longestAway, sinceTick.restart());
    });
    QVERIFY(cups->silent());
    const QString typed = QStringLiteral("abcdefghij");
    QElapsedTimer clock;
    clock.start();
    // Counted from the click into the field, not from the script's start.
    const RealWindow::Arrival click(field, QEvent::MouseButtonPress, clock);
    rig->script().clickOn(field).type(typed).start();
    sinceTick.start();
    ticker.start(20);
    const bool arrived = QTest::qWaitFor([&] { return field->text() == typed; }, 120000);
    const qint64 took = clock.elapsed() - click.at();
    ticker.stop();
    QTest::qWait(1000);
    qInfo("%s after %lld ms: the field holds '%s'; the window was away for up to %lld ms; boxes: %s",
          arrived ? "all keys arrived" : "not all keys arrived", took, qPrintable(field->text()), longestAway,
          qPrintable(closer.seen.join("; ")));
    QCOMPARE(field->text(), typed);
    // Ten keys 120 ms apart, and the script's start: no edit waited.
    QVERIFY2(took < 10 * 120 + 2000, qPrintable(QString::number(took)));
    QVERIFY2(longestAway < 500, qPrintable(QString::number(longestAway)));
    QVERIFY2(closer.seen.size() <= 1, qPrintable(closer.seen.join("; ")));
}

void tst_Waits::dragAcrossRowsStaysOnOnePrinter_data()
{
    QTest::addColumn<int>("firstPpdMs");
    QTest::newRow("every request 400 ms") << 0;
    QTest::newRow("every request 400 ms, the first printer's PPD 2 s") << 2000;
}

// A press on one row, a drag to another and the release, while CUPS is slow:
// the title, the current row and the loaded options all end on the same
// printer.
void tst_Waits::dragAcrossRowsStaysOnOnePrinter()
{
    QFETCH(int, firstPpdMs);
    const QStringList queues{addQueue("qb_drag", "maker.ppd"), addQueue("qb_drag", "partner.ppd"),
                             addQueue("qb_drag", "maker.ppd")};
    QVERIFY(!queues.contains(QString()));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(RealWindow::showActive(dialog));
    QTableWidget *table = DialogTestEnv::printerTable(dialog);
    const int from = DialogTestEnv::rowOf(dialog, queues[0]);
    const int to = DialogTestEnv::rowOf(dialog, queues[2]);
    QVERIFY(from >= 0 && to >= 0);
    // All three rows in view, so that no step of the drag scrolls the others away.
    QVERIFY(RealWindow::scrollIntoView(table, qMax(from, to)) && RealWindow::scrollIntoView(table, qMin(from, to)));
    QVERIFY(cups->delay(400));
    if (firstPpdMs)
        QVERIFY(cups->slow(CupsForwarder::ppdDownload(queues[0]), firstPpdMs));
    rig->script()
        .moveToRow(table, from)
        .press()
        .sleep(0.3)
        .moveToRow(table, DialogTestEnv::rowOf(dialog, queues[1]))
        .sleep(0.3)
        .moveToRow(table, to)
        .sleep(0.3)
        .release()
        .start();
    const bool settled = QTest::qWaitFor([&] { return rig->scriptsDone() && onOnePrinter(dialog); }, 120000);
    // Still so once everything queued has run.
    QTest::qWait(3000);
    qInfo("%s; boxes: %s", qPrintable(chosenState(dialog)), qPrintable(closer.seen.join("; ")));
    QVERIFY2(settled && onOnePrinter(dialog), qPrintable(chosenState(dialog)));
}

// CUPS silent from the start: the empty list says why in words and offers to
// try again, which lists the printers once CUPS answers.
void tst_Waits::silentStartupSaysSoAndRetries()
{
    const QString queue = addQueue("qb_retry", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    QVERIFY(cups->silent());
    VelDialog dialog(nullptr, VelDialog::Listing::AfterShown);
    ModalCloser closer;
    dialog.show();
    QLabel *notice = findByAccessibleName<QLabel>(&dialog, "lblReadingPrinters");
    QVERIFY(notice);
    const QString silentText = QStringLiteral("The printing system (CUPS) does not answer.");
    const bool told = QTest::qWaitFor(
        [&] {
            auto *retry = findByAccessibleName<QPushButton>(&dialog, "butRetryListing");
            return notice->isVisible() && notice->text() == silentText && retry && retry->isVisible();
        },
        120000);
    QPushButton *retry = findByAccessibleName<QPushButton>(&dialog, "butRetryListing");
    qInfo("notice '%s' (%s), retry button %s; rows %d; boxes: %s", qPrintable(notice->text()),
          notice->isVisible() ? "shown" : "hidden",
          retry ? (retry->isVisible() ? "shown" : "hidden") : "missing",
          DialogTestEnv::printerTable(dialog)->rowCount(), qPrintable(closer.seen.join("; ")));
    QVERIFY2(told, qPrintable(notice->text()));
    QCOMPARE(retry->text(), QStringLiteral("Try again"));

    QVERIFY(cups->normal());
    rig->script().clickOn(retry).start();
    QTRY_VERIFY_WITH_TIMEOUT(DialogTestEnv::rowOf(dialog, queue) >= 0, 60000);
    QVERIFY(!notice->isVisible());
}


// The box an action shows once its wait is over answers the keyboard: Return
// pressed while it is up closes it (nothing of the user's input is thrown
// away at the end of a wait).
void tst_Waits::boxAfterAWaitTakesTheKeyboard()
{
    const QString queue = addQueue("qb_boxkeys", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    QVERIFY(RealWindow::showActive(dialog));
    {
        ModalCloser closer;
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        QVERIFY(DialogTestEnv::settle(dialog));
    }
    // What opened, and whether it is still open. Keys go to the window the
    // window manager made active: Return is pressed once the box is it.
    const int limitMs = 120000;
    QElapsedTimer clock;
    clock.start();
    QStringList opened;
    bool pressed = false;
    bool givenUp = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (!opened.contains(box->text()))
            opened.append(box->text());
        if (!pressed && box->isActiveWindow()) {
            pressed = true;
            rig->script().key(QStringLiteral("Return")).start();
        } else if (clock.elapsed() > limitMs && !givenUp) {
            // Runs inside the box's own loop: the test's wait below cannot end it.
            givenUp = true;
            box->done(QMessageBox::Ok);
        }
    });
    watch.start(10);
    QVERIFY(cups->delay(400));
    rig->script().clickOn(stdButton(dialog, QDialogButtonBox::Apply)).start();
    const bool closed = QTest::qWaitFor(
        [&] { return rig->scriptsDone() && pressed && !QApplication::activeModalWidget(); }, limitMs);
    qInfo("boxes: %s after %lld ms; Return %s; one still open: %s", qPrintable(opened.join("; ")), clock.elapsed(),
          pressed ? "pressed" : "never pressed (the box never became the active window)",
          QApplication::activeModalWidget() ? "yes" : "no");
    if (!closed) {
        ModalCloser cleanup;
        QTest::qWait(200);
    }
    QVERIFY2(closed && !givenUp, "Return did not close the box");
    QCOMPARE(opened, QStringList{"Settings applied."});
}

void tst_Waits::closeDuringApplyTellsFailuresThenEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("runs");
    // The network manager's answer to a Verify clicked just before Apply
    // arrives while Apply holds the window.
    QTest::addColumn<bool>("loginAnswers");
    for (const char *how : {"window manager", "Escape", "Cancel"}) {
        const bool main = QLatin1String(how) != QLatin1String("Cancel");
        QTest::addRow("%s, lpoptions fails", how) << how << "lpoptions fails" << (main ? 10 : 3) << false;
        QTest::addRow("%s, settings not saved", how) << how << "settings not saved" << (main ? 3 : 1) << false;
        QTest::addRow("%s, applied", how) << how << "applied" << (main ? 3 : 1) << false;
    }
    for (const char *how : {"window manager", "Escape"}) {
        QTest::addRow("%s, lpoptions fails, login answers", how) << how << "lpoptions fails" << 10 << true;
        QTest::addRow("%s, applied, login answers", how) << how << "applied" << 3 << true;
    }
}

// The user closes the window while Apply waits for lpoptions (2 s). When the
// Apply failed, its failure is shown and the application then ends; when it
// succeeded, the application ends without a box. In every run.
void tst_Waits::closeDuringApplyTellsFailuresThenEnds()
{
    QFETCH(QString, how);
    QFETCH(QString, outcome);
    QFETCH(int, runs);
    QFETCH(bool, loginAnswers);
    const QString queue = addQueue("qb_closefail", loginAnswers ? "qtxpolicy.ppd" : "maker.ppd");
    QVERIFY(!queue.isEmpty());
    const QString notSaved = QStringLiteral("Warning|The printer's defaults were set, but your settings could not "
                                            "be\u00a0saved.\nCould not save %1: %2")
                                 .arg(env.userDir + queue + ".cfg", QString::fromLocal8Bit(strerror(EACCES)));
    const QStringList expected = outcome == QLatin1String("lpoptions fails")
        ? QStringList{"Error|Error: Printer does not exist or lpoptions failed."}
        : outcome == QLatin1String("settings not saved") ? QStringList{notSaved} : QStringList();
    int good = 0;
    QStringList outcomes;
    for (int run = 0; run < runs; ++run) {
        // Each run a first visit: no login stored by the last run checks itself.
        QFile::remove(env.userDir + queue + ".cfg");
        std::unique_ptr<VelDialog> dialog(new VelDialog);
        ModalCloser closer;
        QVERIFY(RealWindow::showActive(*dialog));
        // The first visit writes with the real lpoptions.
        QVERIFY(DialogTestEnv::choose(*dialog, queue));
        QVERIFY(DialogTestEnv::settle(*dialog));
        QCOMPARE(closer.seen, QStringList());
        std::unique_ptr<PeerOnItsOwnThread> server;
        if (loginAnswers) {
            server.reset(new PeerOnItsOwnThread);
            QVERIFY2(server->started(), qPrintable(server->problem()));
            QVERIFY(verifyLoginOnce(*dialog, closer, *server));
            // Its answer comes 0.5 s after the question, while Apply holds the window.
            TlsPeer::Reply late;
            late.chunks = {QByteArray(), R"({"Policies":{"JE.FullColorPrint":"ON"}})"};
            late.pause = 500;
            server->script(late);
        }
        // An edit CUPS does not hold yet: a failed run then leaves it so.
        findByAccessibleName<VelButtonGroup>(dialog.get(), "butGroupDuplex")->buttonAt(1)->click();
        QVERIFY(DialogTestEnv::settle(*dialog));
        QVERIFY(stdButton(*dialog, QDialogButtonBox::Apply)->isEnabled());
        FakeProgram lpoptions("lpoptions", outcome == QLatin1String("lpoptions fails")
                                               ? "sleep 2; exit 1"
                                               : "sleep 2; exec /usr/bin/lpoptions \"$@\"");
        if (outcome == QLatin1String("settings not saved"))
            QVERIFY(QFile::setPermissions(env.userDir, QFile::ReadOwner | QFile::ExeOwner));
        RealWindow::Script steps = rig->script();
        QElapsedTimer clock;
        clock.start();
        // The question reached the server before Apply starts.
        if (loginAnswers) {
            PeerOnItsOwnThread *peer = server.get();
            steps.clickOn(findByAccessibleName<QPushButton>(dialog->findChild<QTXTab *>(), "butQTXVerify"))
                .when([peer] { return peer->requests() >= 2; }, 60000);
        }
        // The close comes once Apply's click reached the window, and waits behind it.
        QPushButton *apply = stdButton(*dialog, QDialogButtonBox::Apply);
        const RealWindow::Arrival applied(apply, QEvent::MouseButtonRelease, clock);
        steps.clickOn(apply).when(applied.state());
        if (how == QLatin1String("window manager"))
            steps.closeThroughWindowManager(dialog.get());
        else if (how == QLatin1String("Escape"))
            steps.key("Escape");
        else
            steps.clickOn(stdButton(*dialog, QDialogButtonBox::Cancel));
        steps.start();
        int exitCode = 0;
        const qint64 ended = runUntilQuit(clock, 120000, &exitCode);
        QFile::setPermissions(env.userDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        rig->waitForScripts(5000);
        // The login's answer reached the window, Apply or not.
        const bool asked = !server || server->requests() == 2;
        const bool ok = ended >= 0 && !dialog->isVisible() && closer.seen == expected && asked;
        good += ok ? 1 : 0;
        outcomes << QStringLiteral("%1 after %2 ms, boxes [%3]%4")
                        .arg(ended < 0 ? "never quit" : dialog->isVisible() ? "window stayed" : "quit")
                        .arg(ended)
                        .arg(closer.seen.join("; "))
                        .arg(asked ? QString() : QStringLiteral(" (Verify sent no request)"));
        if (ended < 0 || dialog->isVisible()) {
            // Leave no box or window for the next run.
            QTest::qWait(200);
            dialog->hide();
        }
    }
    qInfo("%s during an Apply that %s%s: %d of %d runs as required; %s", qPrintable(how), qPrintable(outcome),
          loginAnswers ? " while the login answers" : "", good, runs, qPrintable(outcomes.join(" | ")));
    QCOMPARE(good, runs);
}

// A printer whose PPD did not come in time: the box names it, no row stays
// current, and a click on the same row once CUPS answers reads it.
void tst_Waits::timedOutRowIsReadAgainOnClick()
{
    const QString queue = addQueue("qb_again", "maker.ppd");
    const QString other = addQueue("qb_again", "partner.ppd");
    QVERIFY(!queue.isEmpty() && !other.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(RealWindow::showActive(dialog));
    QTableWidget *table = DialogTestEnv::printerTable(dialog);
    const int row = DialogTestEnv::rowOf(dialog, queue);
    QVERIFY(row >= 0);
    QVERIFY(cups->stall(CupsForwarder::ppdDownload(queue)));
    rig->script().moveToRow(table, row).click().start();
    QVERIFY(QTest::qWaitFor([&] { return rig->scriptsDone() && !closer.seen.isEmpty(); }, 120000));
    QVERIFY(DialogTestEnv::settle(dialog));
    const QStringList firstBoxes = closer.seen;
    const bool noModel = !currentOptionModel;
    const int currentRow = table->currentRow();
    const int selectedRows = table->selectionModel()->selectedRows().size();
    const bool applyEnabled = stdButton(dialog, QDialogButtonBox::Apply)->isEnabled();
    qInfo("after the timed-out change: %s, current row %d, selected rows %d; boxes: %s", qPrintable(chosenState(dialog)),
          currentRow, selectedRows, qPrintable(firstBoxes.join("; ")));

    QVERIFY(cups->normal());
    rig->script().moveToRow(table, row).click().start();
    const bool read = QTest::qWaitFor([&] { return rig->scriptsDone() && onOnePrinter(dialog); }, 120000);
    qInfo("after the second click: %s", qPrintable(chosenState(dialog)));
    QVERIFY(noModel);
    QCOMPARE(firstBoxes, QStringList{QStringLiteral("Error|The printer %1 could not be read in time.\nClick it "
                                                    "again to try once more.").arg(queue)});
    QCOMPARE(currentRow, -1);
    QCOMPARE(selectedRows, 0);
    QVERIFY(!applyEnabled);
    QVERIFY(read);
    QCOMPARE(currentOptionModel->printerName(), queue);
    QCOMPARE(closer.seen.size(), 1);
}

// A printer choice starts a silent check of the stored login against a
// server with a self-signed certificate; the user presses Verify before it
// answered. One trust question, and the last box is Verify's outcome.
void tst_Waits::silentCheckAndVerifyOverlap()
{
    const QString first = addQueue("qb_overlap", "qtxpolicy.ppd");
    const QString second = addQueue("qb_overlap", "qtxpolicy.ppd");
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    const QByteArray login = "QTX_enabled=ON\nQTX_notify=OFF\nQTX_server=127.0.0.1\nQTX_blocking=OFF\nQTX_port="
                             + stranger.port().toUtf8() + "\nQTX_username=jdoe\nQTX_password="
                             + storedPageCredential("s3cret").toUtf8() + "\n";
    for (const QString &queue : {first, second})
        QVERIFY(writeBytes(env.userDir + queue + ".cfg", login));
    VelDialog dialog;
    ModalCloser closer;
    QStringList questions;
    closer.onModal = [&questions](QWidget *modal) {
        auto *trust = findByAccessibleName<QPushButton>(modal, "butQTXTrustCertificate");
        if (!trust)
            return false;
        questions.append(static_cast<QMessageBox *>(modal)->text());
        QTimer::singleShot(0, trust, &QPushButton::click);
        return true;
    };
    QVERIFY(RealWindow::showActive(dialog));
    QVERIFY(DialogTestEnv::choose(dialog, first));
    QVERIFY(DialogTestEnv::settle(dialog));
    // The page shown once, so that its controls have their places.
    auto *page = dialog.findChild<QTXTab *>();
    dialog.tabs()->setCurrentWidget(page);
    QTest::qWait(500);
    QVERIFY(DialogTestEnv::settle(dialog));
    dialog.tabs()->setCurrentIndex(0);
    QTest::qWait(200);
    qInfo("the first printer's silent check: boxes %s", qPrintable(closer.seen.join("; ")));
    closer.seen.clear();
    questions.clear();

    // The other printer's PPD comes late: the click on Verify waits in the
    // window system's queue until the change, which starts the silent
    // check, is over.
    stranger.clearScript();
    stranger.clearRecords();
    stranger.script(TlsPeer::Reply::body(R"({"Policies":{"JE.FullColorPrint":"ON"}})"));
    QVERIFY(cups->slow(CupsForwarder::ppdDownload(second), 1500));
    QTabBar *bar = dialog.tabs()->tabBar();
    rig->script()
        .moveToRow(DialogTestEnv::printerTable(dialog), DialogTestEnv::rowOf(dialog, second))
        .click()
        .sleep(0.3)
        .moveTo(bar, bar->tabRect(dialog.tabs()->indexOf(page)).center())
        .click()
        .clickOn(findByAccessibleName<QPushButton>(page, "butQTXVerify"))
        .start();
    const bool answered = QTest::qWaitFor(
        [&] { return rig->scriptsDone() && !closer.seen.isEmpty() && !dialog.hasPendingWork(); }, 120000);
    // Time for a late box, should there be one.
    QTest::qWait(2000);
    qInfo("trust questions %d; boxes: %s; connections %d, requests that reached the server: %d; %s",
          int(questions.size()), qPrintable(closer.seen.join("; ")), stranger.connections,
          int(stranger.requests.size()), qPrintable(chosenState(dialog)));
    QVERIFY2(answered, "Verify gave no answer");
    QCOMPARE(questions.size(), 1);
    QVERIFY2(closer.seen.last().startsWith("Quorvane|Server and user credentials"), qPrintable(closer.seen.join("; ")));
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(stranger.requests.size(), 1);
    QVERIFY(onOnePrinter(dialog));
    QCOMPARE(currentOptionModel->printerName(), second);
}

// OK clicked while an Apply waits for lpoptions that then fails: lpoptions
// runs once, the failure is told once, and the window stays with the changes.
void tst_Waits::okDuringFailingApplyIsNoSecondApply()
{
    const QString queue = addQueue("qb_okduring", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(RealWindow::showActive(dialog));
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen, QStringList());
    // An edit CUPS does not hold yet: the failed run leaves it so.
    findByAccessibleName<VelButtonGroup>(&dialog, "butGroupDuplex")->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    FakeProgram lpoptions("lpoptions", "sleep 2; exit 1");
    QElapsedTimer clock;
    clock.start();
    qint64 firstBox = -1;
    closer.onModal = [&](QWidget *) {
        if (firstBox < 0)
            firstBox = clock.elapsed();
        return false;
    };
    // OK comes once Apply's click reached the window, and waits behind it;
    // the box's time counts from that click.
    QPushButton *apply = stdButton(dialog, QDialogButtonBox::Apply);
    const RealWindow::Arrival applied(apply, QEvent::MouseButtonRelease, clock);
    rig->script()
        .clickOn(apply)
        .when(applied.state())
        .clickOn(stdButton(dialog, QDialogButtonBox::Ok))
        .start();
    const bool told = QTest::qWaitFor([&] { return rig->scriptsDone() && !closer.seen.isEmpty(); }, 120000);
    // Time for a second run or box, should there be one.
    QTest::qWait(3000);
    if (firstBox >= 0)
        firstBox -= applied.at();
    qInfo("lpoptions ran %d times; the first box after %lld ms; boxes: %s; window %s", lpoptions.runs(), firstBox,
          qPrintable(closer.seen.join("; ")), dialog.isVisible() ? "open" : "closed");
    QVERIFY(told);
    QCOMPARE(lpoptions.runs(), 1);
    QCOMPARE(closer.seen, QStringList{"Error|Error: Printer does not exist or lpoptions failed."});
    QVERIFY(dialog.isVisible());
    QVERIFY2(applied.seen() && firstBox >= 0 && firstBox < 2000 + 2000, qPrintable(QString::number(firstBox)));
}

void tst_Waits::queueRemovedDuringApplyGivesOneBox_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<double>("removeAfter");
    QTest::newRow("while Apply reads the PPD") << "reading" << 0.3;
    // Counted from lpoptions' start, which sleeps 2 s before it writes.
    QTest::newRow("while lpoptions runs") << "lpoptions" << 0.5;
}

// The chosen queue is removed while Apply runs: one box, naming it; nothing
// is reported as applied and no printer stays chosen.
void tst_Waits::queueRemovedDuringApplyGivesOneBox()
{
    QFETCH(QString, when);
    QFETCH(double, removeAfter);
    const QString queue = addQueue("qb_goes", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(RealWindow::showActive(dialog));
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen, QStringList());
    std::unique_ptr<FakeProgram> lpoptions;
    if (when == QLatin1String("reading"))
        QVERIFY(cups->slow(CupsForwarder::ppdDownload(queue), 1500));
    else
        lpoptions.reset(new FakeProgram("lpoptions", "sleep 2; exec /usr/bin/lpoptions \"$@\""));
    // Removed past the forwarder, by a thread the window's never waits for:
    // while lpoptions runs once it started, which a loaded machine makes late.
    QString removal;
    const FakeProgram *started = lpoptions.get();
    std::unique_ptr<QThread> remover(QThread::create([queue, removeAfter, started, &removal] {
        if (started) {
            QElapsedTimer waited;
            waited.start();
            while (!started->ran() && waited.elapsed() < 120000)
                QThread::msleep(10);
        }
        QThread::msleep(ulong(removeAfter * 1000));
        QProcess lpadmin;
        lpadmin.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("CUPS_SERVER"));
        lpadmin.setProcessEnvironment(environment);
        lpadmin.start(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
        const bool ended = lpadmin.waitForFinished(10000);
        removal = QString::fromLocal8Bit(lpadmin.readAll())
            + (ended && lpadmin.exitCode() == 0 ? QString() : QStringLiteral(" (failed)"));
    }));
    QElapsedTimer clock;
    qint64 boxAfter = -1;
    closer.onModal = [&](QWidget *) {
        if (boxAfter < 0)
            boxAfter = clock.elapsed();
        return false;
    };
    // The removal counts from the click.
    connect(stdButton(dialog, QDialogButtonBox::Apply), &QPushButton::pressed, [&] {
        clock.start();
        remover->start();
    });
    rig->script().clickOn(stdButton(dialog, QDialogButtonBox::Apply)).start();
    const bool told = QTest::qWaitFor([&] { return rig->scriptsDone() && !closer.seen.isEmpty(); }, 120000);
    remover->wait();
    // Let whatever was queued behind Apply (a printer check) run too.
    QTest::qWait(3000);
    QVERIFY(DialogTestEnv::settle(dialog));
    qInfo("removed %.1f s into %s: the box after %lld ms; boxes: %s; %s", removeAfter,
          lpoptions ? "lpoptions" : "Apply", boxAfter,
          qPrintable(closer.seen.join("; ")), qPrintable(chosenState(dialog)));
    QVERIFY2(removal.isEmpty(), qPrintable(removal));
    QVERIFY(told);
    QCOMPARE(closer.seen, QStringList{QStringLiteral("Error|The printer %1 is no longer installed; nothing was "
                                                     "applied.\nReloading list now.").arg(queue)});
    QVERIFY(!currentOptionModel);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora Quillboard"));
    QCOMPARE(DialogTestEnv::rowOf(dialog, queue), -1);
}

QTEST_MAIN(tst_Waits)
#include "tst_waits.moc"
