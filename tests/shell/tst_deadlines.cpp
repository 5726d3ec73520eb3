#include "cupsforwarder.h"
#include "cursorwatch.h"
#include "cupsqueues.h"
#include "dialogtestenv.h"
#include "fakeprogram.h"
#include "globals.h"
#include "modalcloser.h"
#include "optionmodel.h"
#include "privilegedrunner.h"
#include "privilegedtest.h"
#include "realwindow.h"
#include "testfiles.h"
#include "velbuttongroup.h"
#include "veldialog.h"
#include "widgetfinder.h"
#include "windowping.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QThreadPool>
#include <QtTest>

#include <cups/cups.h>

#include <csignal>
#include <functional>
#include <memory>

// Every wait ends by its deadline, whatever CUPS does: the programs that ask
// CUPS on connections of their own, a CUPS that passes its answers on a byte
// at a time, and the application's own end by a signal. Driven through the
// real window system while CUPS sits behind the test forwarder.
class tst_Deadlines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void childMeetingSilentCupsIsEnded_data();
    void childMeetingSilentCupsIsEnded();
    void signalDuringApplyLeavesNoLpoptions_data();
    void signalDuringApplyLeavesNoLpoptions();
    void tricklingCupsHoldsNothingPastTheBound_data();
    void tricklingCupsHoldsNothingPastTheBound();
    void hangingEncryptionHoldsNothingPastTheBound_data();
    void hangingEncryptionHoldsNothingPastTheBound();
    void signalEndsAHangingEncryptionAtOnce_data();
    void signalEndsAHangingEncryptionAtOnce();
    void slowCupsFreezesAndRequests_data();
    void slowCupsFreezesAndRequests();
    void signalEndsTheApplicationByItself_data();
    void signalEndsTheApplicationByItself();
    void privilegedRunEndsWithTheApplication_data();
    void privilegedRunEndsWithTheApplication();
    void failedWriteLeavesBothStoresAlike_data();
    void failedWriteLeavesBothStoresAlike();
    void signalEndsApplyAtOnce_data();
    void signalEndsApplyAtOnce();
    void busyCursorHeldForTheWholeAction();
    void silentUpgradeOpensNothingMore_data();
    void silentUpgradeOpensNothingMore();
    void signalEndsASilentUpgradeAtOnce_data();
    void signalEndsASilentUpgradeAtOnce();

private:
    // An action's CUPS bound, the margin a program gets on top, and the second
    // the acceptance allows beyond.
    static const int kBoundMs = 3500 + 500 + 1000;
    // Only lpstat asks CUPS for this attribute.
    static QString lpstatStates() { return QStringLiteral("printer-state-message"); }
    static QString silentText()
    {
        return QStringLiteral("Error|The printing system (CUPS) does not answer. Please try again later.");
    }

    static QPushButton *stdButton(VelDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        return dialog.findChild<QDialogButtonBox *>()->button(which);
    }
    // Where the queue's row and a button stand in a window built as the
    // application builds its own: where to click in that one. A null point
    // when the queue is not listed.
    static QPoint rowSpot(VelDialog &twin, const QString &queue)
    {
        QTableWidget *table = DialogTestEnv::printerTable(twin);
        const int row = DialogTestEnv::rowOf(twin, queue);
        const QRect cell = row < 0 ? QRect() : table->visualRect(table->model()->index(row, 0));
        // Out of the list's view there, as in the application's own window.
        if (!table->viewport()->rect().contains(cell))
            return QPoint();
        return table->viewport()->mapTo(&twin, cell.center());
    }
    // Clicks the row in the application's window until its title names the
    // printer: a click that comes before the window listed the printers,
    // which a loaded machine makes late, is lost.
    bool chooseInApplication(const QString &window, QPoint rowAt, const QString &title)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 120000) {
            rig->script().moveTo(window, rowAt).click().start();
            rig->waitForScripts(30000);
            if (QTest::qWaitFor([&] { return RealWindow::titleOf(window) == title; }, 10000))
                return true;
        }
        return false;
    }
    // The application's window serves its events again once the action under
    // way has ended: a ping the window answers comes after that action.
    static bool windowFreeAgain(const QString &window)
    {
        if (!WindowPing::available()) {
            // Without Xlib nothing tells; the action is given time instead.
            QTest::qWait(2000);
            return true;
        }
        return QTest::qWaitFor([&] { return WindowPing::answers(window, 1000); }, 120000);
    }
    // Clicks at `at` in the application's window until `started` holds: a
    // click the window takes while it is not idle yet (an answer of the check
    // that follows every printer change, a listing it mends) is dropped.
    template <typename Started>
    bool clickUntil(const QString &window, QPoint at, Started started)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 120000) {
            rig->script().moveTo(window, at).click().start();
            rig->waitForScripts(30000);
            if (QTest::qWaitFor(started, 10000))
                return true;
        }
        return false;
    }
    // A request of the application's reached CUPS since the forwarder's
    // count was last read: its action has begun.
    bool requestsArrived()
    {
        return QTest::qWaitFor([&] { return cups->count() > 0; }, 120000);
    }
    // The forwarder holds a request that came after `heldBefore` was read:
    // the action now waits in the hang.
    bool heldSince(int heldBefore)
    {
        return heldBefore >= 0 && QTest::qWaitFor([&] { return cups->held() > heldBefore; }, 60000);
    }
    static QPoint buttonSpot(VelDialog &twin, QDialogButtonBox::StandardButton which)
    {
        QPushButton *button = stdButton(twin, which);
        return button->mapTo(&twin, button->rect().center());
    }
    QString addQueue(const QString &base, const QString &ppd)
    {
        return CupsForwarder::addQueue(*env.queues, base, DialogTestEnv::fixture(ppd));
    }
    // Runs the application's event loop as main() does until it quits, then
    // waits for the thread pool as the application object does at its end;
    // -1 when that took over `limitMs`.
    static qint64 runUntilEnded(const QElapsedTimer &since, int limitMs)
    {
        QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
        bool timedOut = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            timedOut = true;
            QCoreApplication::exit(99);
        });
        watchdog.start(limitMs);
        QApplication::exec();
        watchdog.stop();
        if (timedOut || !QThreadPool::globalInstance()->waitForDone(qMax<qint64>(0, limitMs - since.elapsed())))
            return -1;
        return since.elapsed();
    }
    // Processes whose command line names the queue: sudo, the tool, lpadmin.
    static QStringList processesNaming(const QString &queue)
    {
        QStringList found;
        for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            const QByteArray cmdline = readBytes(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
            if (pid.at(0).isDigit() && cmdline.contains(queue.toUtf8() + '\0'))
                found.append(QString::fromUtf8(cmdline).replace(QChar(0), QLatin1Char(' ')));
        }
        return found;
    }
    // Running, as opposed to gone or a zombie nobody reaped yet.
    static bool running(qint64 pid)
    {
        const QByteArray stat = readBytes(QStringLiteral("/proc/%1/stat").arg(pid));
        const int close = stat.lastIndexOf(')');
        return close > 0 && stat.size() > close + 2 && stat.at(close + 2) != 'Z';
    }
    // The running processes of that name whose parent is `parent`.
    static QList<qint64> childrenNamed(qint64 parent, const QByteArray &name)
    {
        QList<qint64> found;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const qint64 pid = entry.toLongLong(&number);
            if (!number)
                continue;
            const QByteArray stat = readBytes(QStringLiteral("/proc/%1/stat").arg(pid));
            const int open = stat.indexOf('(');
            const int close = stat.lastIndexOf(')');
            if (open < 0 || close < open || stat.mid(open + 1, close - open - 1) != name)
                continue;
            const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
            if (fields.size() > 1 && fields[0] != "Z" && fields[1].toLongLong() == parent)
                found.append(pid);
        }
        return found;
    }
    static QString rowStates(VelDialog &dialog)
    {
        QStringList states;
        QTableWidget *table = DialogTestEnv::printerTable(dialog);
        for (int row = 0; row < table->rowCount(); ++row)
            states << (table->item(row, 2) ? table->item(row, 2)->text() : QString());
        return states.join(QLatin1String(" / "));
    }

    // The value CUPS holds as the user's default for the queue (what it prints with).
    static QString heldValue(const QString &queue, const QString &key)
    {
        for (const QString &entry : DialogTestEnv::defaultsOf(queue).trimmed().split(QLatin1Char(' '))) {
            if (entry.startsWith(key + QLatin1Char('=')))
                return entry.mid(key.size() + 1);
        }
        return QString();
    }
    // The value the settings file holds, which the page shows at the next start.
    static QString storedValue(const QString &file, const QString &key)
    {
        for (const QByteArray &line : readBytes(file).split('\n')) {
            if (line.startsWith(key.toUtf8() + '='))
                return QString::fromUtf8(line.mid(key.size() + 1));
        }
        return QString();
    }

    // The ways CUPS can leave the encryption hanging (CupsForwarder::hangEncryption).
    static void addEncryptionHangs(const char *suffix, const std::function<void(const QString &, const QString &)> &add)
    {
        add(QStringLiteral("Encryption Always, a server that says nothing") + suffix, "always, silent");
        add(QStringLiteral("426, 101, then silence") + suffix, "upgrade silent");
        add(QStringLiteral("426, then 100 Continue every 100 ms") + suffix, "upgrade continue 100");
        add(QStringLiteral("426, then the 101's header lines a byte every 100 ms") + suffix, "upgrade trickle 100");
        // libcups speaks TLS at once to port 443 whatever is asked.
        if (qEnvironmentVariableIntValue("QB_FORWARDER_PORT") == 443)
            add(QStringLiteral("Port 443, no encryption asked, a server that says nothing") + suffix, "https, silent");
    }
    // `~/.cups/client.conf` asking for encryption from the start while this
    // lives, for the programs started meanwhile and for this process.
    class EncryptionAlways
    {
    public:
        EncryptionAlways(const QString &home, bool on, const QByteArray &line = "Encryption Always\n")
            : m_path(home + QStringLiteral("/.cups/client.conf"))
        {
            if (!on)
                return;
            QDir().mkpath(home + QStringLiteral("/.cups"));
            writeBytes(m_path, line);
            // libcups keeps what it read per thread: this one reads it again.
            cupsSetEncryption(http_encryption_t(-1));
        }
        ~EncryptionAlways()
        {
            if (QFile::remove(m_path))
                cupsSetEncryption(http_encryption_t(-1));
        }
        EncryptionAlways(const EncryptionAlways &) = delete;
        EncryptionAlways &operator=(const EncryptionAlways &) = delete;

    private:
        QString m_path;
    };

    DialogTestEnv env;
    std::unique_ptr<RealWindow> rig;
    std::unique_ptr<CupsForwarder> cups;
};

void tst_Deadlines::initTestCase()
{
    const QString missing = RealWindow::missing();
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no real window session (") + missing + QLatin1Char(')')));
    QVERIFY2(RealWindow::onX(), "run through with-xsession.sh: the tools are installed but the platform is "
                                "not xcb");
    // The application's own style, so that its window and one built here
    // place their controls alike.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(true);
}

void tst_Deadlines::init()
{
    env.start("qbdeadlines");
    rig.reset(new RealWindow);
    cups.reset(new CupsForwarder);
    QVERIFY2(cups->isRunning(), qPrintable(cups->problem()));
}

void tst_Deadlines::cleanup()
{
    rig.reset();
    cups.reset();
    env.finish();
}

void tst_Deadlines::childMeetingSilentCupsIsEnded_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("wholeServer");
    QTest::newRow("lpoptions at Apply") << "apply" << true;
    QTest::newRow("lpstat at a printer change") << "printer change" << true;
    // CUPS answers all else, our own connection too: lpstat gets as long as
    // its requests may take.
    QTest::newRow("lpstat's request alone, at Apply") << "apply" << false;
    QTest::newRow("lpstat's request alone, at a printer change") << "printer change" << false;
    QTest::newRow("lpstat's request alone, at the start-up listing") << "start-up listing" << false;
}

// CUPS stops answering just before a program of ours asks it: the action
// ends within the bound, says that CUPS does not answer, and leaves no
// program running. A CUPS that falls silent as a whole is found so by the
// application's own connection within one request's bound; one that leaves
// only the program's request unanswered, within the program's own bound.
void tst_Deadlines::childMeetingSilentCupsIsEnded()
{
    QFETCH(QString, when);
    QFETCH(bool, wholeServer);
    const qint64 bound = wholeServer ? kBoundMs : PrinterStates::kTimeoutMs + 1000;
    const QString queue = addQueue("qb_child", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    const bool startup = when == QLatin1String("start-up listing");
    VelDialog dialog(nullptr, startup ? VelDialog::Listing::AfterShown : VelDialog::Listing::Now);
    ModalCloser closer;
    QElapsedTimer clock;
    qint64 took = -1;
    std::unique_ptr<RealWindow::Arrival> input;
    if (startup) {
        QVERIFY(cups->stall(lpstatStates()));
        clock.start();
        // The listing starts as the window is first painted.
        const RealWindow::Arrival painted(&dialog, QEvent::Paint, clock);
        dialog.show();
        // The rows come once lpstat's states are in.
        if (QTest::qWaitFor([&] { return DialogTestEnv::rowOf(dialog, queue) >= 0; }, 90000))
            took = clock.elapsed() - painted.at();
    } else {
        QVERIFY(RealWindow::showActive(dialog));
        QTableWidget *table = DialogTestEnv::printerTable(dialog);
        const int row = DialogTestEnv::rowOf(dialog, queue);
        QVERIFY(row >= 0);
        if (when == QLatin1String("apply")) {
            QVERIFY(DialogTestEnv::choose(dialog, queue));
            QVERIFY(DialogTestEnv::settle(dialog));
            // An edit CUPS does not hold yet: the user's file read back after
            // lpoptions was ended shows it was not written.
            findByAccessibleName<VelButtonGroup>(&dialog, "butGroupDuplex")->buttonAt(1)->click();
            QVERIFY(DialogTestEnv::settle(dialog));
            closer.seen.clear();
            // Apply reads the PPD in its listing and again for the write;
            // once that second copy is in, CUPS falls silent: lpoptions is
            // the first to ask it anything more. Or the listing's lpstat is
            // kept waiting, and Apply goes no further.
            if (wholeServer)
                QVERIFY(cups->silentAfter(CupsForwarder::ppdDownload(queue), 2));
            else
                QVERIFY(cups->stall(lpstatStates()));
            QPushButton *apply = stdButton(dialog, QDialogButtonBox::Apply);
            // Connected after the dialog's own slot, so it runs when Apply returned.
            connect(apply, &QPushButton::clicked, &dialog, [&] {
                if (took < 0)
                    took = clock.elapsed();
            });
            clock.start();
            input.reset(new RealWindow::Arrival(apply, QEvent::MouseButtonRelease, clock));
            rig->script().clickOn(apply).start();
        } else {
            QVERIFY(cups->stall(lpstatStates()));
            // The queue's PPD still comes; then CUPS answers nothing more.
            if (wholeServer)
                QVERIFY(cups->silentAfter(CupsForwarder::ppdDownload(queue), 1));
            connect(table, &QTableWidget::currentCellChanged, &dialog, [&, row](int current) {
                if (current == row && took < 0)
                    took = clock.elapsed();
            });
            clock.start();
            input.reset(new RealWindow::Arrival(table->viewport(), QEvent::MouseButtonPress, clock));
            rig->script().moveToRow(table, row).click().start();
        }
        (void)QTest::qWaitFor([&] { return took >= 0; }, 90000);
        // From the click reaching the window, not from the script's start.
        if (took >= 0)
            took -= input->at();
    }
    // Time for the boxes the action left.
    QTest::qWait(1500);
    const QList<qint64> left = childrenNamed(QCoreApplication::applicationPid(), "lpoptions")
        + childrenNamed(QCoreApplication::applicationPid(), "lpstat");
    qInfo("%s: returned after %lld ms; states %s; boxes: %s; programs left: %d", qPrintable(when), took,
          qPrintable(rowStates(dialog)), qPrintable(closer.seen.join("; ")), int(left.size()));
    QVERIFY2(took >= 0, "the action did not return");
    QVERIFY2(took < bound + (startup ? 500 : 0), qPrintable(QString::number(took)));
    QCOMPARE(closer.seen, QStringList{silentText()});
    QVERIFY(left.isEmpty());
    QVERIFY2(!rowStates(dialog).contains(QLatin1String("lpstat failed")), qPrintable(rowStates(dialog)));
}

void tst_Deadlines::signalDuringApplyLeavesNoLpoptions_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGKILL") << int(SIGKILL);
}

// The application, ended by a signal while Apply waits for an lpoptions that
// CUPS keeps waiting: no lpoptions outlives it, so none can write its
// defaults over a later Apply's. SIGTERM ends it as a close does.
void tst_Deadlines::signalDuringApplyLeavesNoLpoptions()
{
    QFETCH(int, signal);
    const QString queue = addQueue("qb_0sig", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    QProcess app;
    const QString window = RealWindow::startApplication(app, qEnvironmentVariable("QB_APP"));
    QVERIFY2(!window.isEmpty(), qPrintable("the application showed no window: " + app.errorString()));

    // The same window built here tells where its row and Apply are.
    VelDialog twin;
    twin.setAttribute(Qt::WA_DontShowOnScreen);
    twin.show();
    const QPoint rowAt = rowSpot(twin, queue);
    QVERIFY(!rowAt.isNull());
    const QPoint applyAt = buttonSpot(twin, QDialogButtonBox::Apply);
    twin.hide();

    const QString title = QStringLiteral("Velmora Quillboard - ") + queue;
    // Once the window listed the printers, the first visit writes the
    // printer's defaults while CUPS still answers.
    QVERIFY2(chooseInApplication(window, rowAt, title), qPrintable(RealWindow::titleOf(window)));
    QVERIFY2(windowFreeAgain(window), "the printer change did not end");
    QVERIFY(cups->silentAfter(CupsForwarder::ppdDownload(queue), 2));
    QList<qint64> lpoptions;
    QVERIFY2(clickUntil(window, applyAt,
                        [&] { return !(lpoptions = childrenNamed(app.processId(), "lpoptions")).isEmpty(); }),
             "Apply started no lpoptions");

    ::kill(pid_t(app.processId()), signal);
    QElapsedTimer clock;
    clock.start();
    while (running(lpoptions.first()) && clock.elapsed() < 15000)
        QTest::qWait(20);
    const qint64 lived = clock.elapsed();
    // Its end may already have been noticed while the test waited.
    const bool ended = app.state() == QProcess::NotRunning || app.waitForFinished(15000);
    qInfo("%s: lpoptions %s after %lld ms; the application %s (%s, exit code %d)",
          signal == SIGTERM ? "SIGTERM" : "SIGKILL", running(lpoptions.first()) ? "still ran" : "ended", lived,
          ended ? "ended" : "still ran", app.exitStatus() == QProcess::NormalExit ? "normal exit" : "killed",
          app.exitCode());
    const bool left = running(lpoptions.first());
    if (left)
        ::kill(pid_t(lpoptions.first()), SIGKILL);
    if (!ended) {
        app.kill();
        app.waitForFinished(5000);
    }
    QVERIFY2(!left, "lpoptions outlived the application");
    QVERIFY(ended);
    if (signal == SIGTERM) {
        // Its wait ends at its own bound; then the signal is read.
        QVERIFY2(lived < kBoundMs, qPrintable(QString::number(lived)));
        // Ended by the signal, as a shell expects.
        QCOMPARE(app.exitStatus(), QProcess::CrashExit);
        QCOMPARE(app.exitCode(), SIGTERM);
    } else {
        QVERIFY2(lived < 1000, qPrintable(QString::number(lived)));
    }
}

void tst_Deadlines::tricklingCupsHoldsNothingPastTheBound_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("close");
    for (const char *when : {"start-up listing", "printer change", "apply"}) {
        QTest::addRow("%s", when) << when << false;
        QTest::addRow("window-manager close during the %s", when) << when << true;
    }
    QTest::newRow("window-manager close while the printer check runs") << "printer check" << true;
}

// CUPS passes its answers on a byte every 100 ms, so it never pauses long
// enough to look silent: no action, and no close, lasts longer than the
// bound and a second. (The trickle ends after 40 s, so a run that waits it
// out still finishes.)
void tst_Deadlines::tricklingCupsHoldsNothingPastTheBound()
{
    QFETCH(QString, when);
    QFETCH(bool, close);
    const QString queue = addQueue("qb_trickle", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    const bool startup = when == QLatin1String("start-up listing");
    std::unique_ptr<VelDialog> dialog(new VelDialog(nullptr, startup ? VelDialog::Listing::AfterShown
                                                                     : VelDialog::Listing::Now));
    ModalCloser closer;
    QElapsedTimer clock;
    qint64 took = -1;
    std::unique_ptr<RealWindow::Arrival> input;
    RealWindow::Script steps = rig->script();
    if (startup) {
        QVERIFY(cups->trickle(100, 40));
        clock.start();
        // The listing starts as the window is first painted.
        input.reset(new RealWindow::Arrival(dialog.get(), QEvent::Paint, clock));
        dialog->show();
        steps.sleep(0.8);
    } else {
        QVERIFY(RealWindow::showActive(*dialog));
        QTableWidget *table = DialogTestEnv::printerTable(*dialog);
        const int row = DialogTestEnv::rowOf(*dialog, queue);
        QVERIFY(row >= 0);
        if (when == QLatin1String("printer change")) {
            connect(table, &QTableWidget::currentCellChanged, dialog.get(), [&, row](int current) {
                if (current == row && took < 0)
                    took = clock.elapsed();
            });
            QVERIFY(cups->trickle(100, 40));
            steps.moveToRow(table, row).click();
        } else {
            QVERIFY(DialogTestEnv::choose(*dialog, queue));
            QVERIFY(DialogTestEnv::settle(*dialog));
            closer.seen.clear();
            QVERIFY(cups->trickle(100, 40));
            if (when == QLatin1String("apply")) {
                QPushButton *apply = stdButton(*dialog, QDialogButtonBox::Apply);
                connect(apply, &QPushButton::clicked, dialog.get(), [&] {
                    if (took < 0)
                        took = clock.elapsed();
                });
                steps.clickOn(apply);
            } else {
                // A constraint pass, as an edit runs one, starts the check beside the window.
                dialog->setConstraints();
            }
        }
        clock.start();
        // Timed from the click reaching the window, not from the script's start.
        if (when == QLatin1String("printer change"))
            input.reset(new RealWindow::Arrival(table->viewport(), QEvent::MouseButtonPress, clock));
        else if (when == QLatin1String("apply"))
            input.reset(new RealWindow::Arrival(stdButton(*dialog, QDialogButtonBox::Apply),
                                                QEvent::MouseButtonRelease, clock));
        steps.sleep(0.6);
    }
    if (close)
        steps.closeThroughWindowManager(dialog.get());
    steps.start();

    qint64 ended = -1;
    if (close) {
        ended = runUntilEnded(clock, 60000);
    } else if (startup) {
        QLabel *notice = findByAccessibleName<QLabel>(dialog.get(), "lblReadingPrinters");
        if (QTest::qWaitFor([&] { return notice->isVisible()
                                       && notice->text() != QLatin1String("Reading the printers..."); }, 60000))
            took = clock.elapsed();
    } else {
        (void)QTest::qWaitFor([&] { return took >= 0; }, 60000);
    }
    const bool fromInput = input && input->seen();
    if (fromInput) {
        ended = ended < 0 ? ended : ended - input->at();
        took = took < 0 ? took : took - input->at();
    }
    qInfo("%s%s: %s; boxes: %s", close ? "close during the " : "", qPrintable(when),
          close ? qPrintable(QStringLiteral("the application ended after %1 ms").arg(ended))
                : qPrintable(QStringLiteral("the action returned after %1 ms").arg(took)),
          qPrintable(closer.seen.join("; ")));
    if (close) {
        QVERIFY2(ended >= 0, "the application did not end");
        QVERIFY(!dialog->isVisible());
        // Timed from the script's start, not the click, it takes a moment to start: half a second on top.
        QVERIFY2(ended < 3500 + 1000 + (fromInput ? 0 : 500), qPrintable(QString::number(ended)));
    } else {
        QVERIFY2(took >= 0, "the action did not return");
        QVERIFY2(took < 3500 + 1000 + (startup ? 500 : 0), qPrintable(QString::number(took)));
    }
    QVERIFY(cups->normal());
}

void tst_Deadlines::hangingEncryptionHoldsNothingPastTheBound_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("how");
    for (const char *when : {"start-up listing", "printer change", "apply"}) {
        addEncryptionHangs(", at the ", [&](const QString &name, const QString &how) {
            QTest::newRow(qPrintable(name + QLatin1String(when))) << QString::fromLatin1(when) << how;
        });
    }
}

// CUPS takes the connection and leaves the encryption hanging: the TLS
// handshake a user's client.conf asks for, or the upgrade to TLS a 426 asks
// for, met with silence or a little at a time. Each action ends within its
// bound and says once that CUPS does not answer.
void tst_Deadlines::hangingEncryptionHoldsNothingPastTheBound()
{
    QFETCH(QString, when);
    QFETCH(QString, how);
    const EncryptionAlways always(env.home(), how.startsWith(QLatin1String("always")));
    const QString queue = addQueue("qb_tls", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    const bool startup = when == QLatin1String("start-up listing");
    VelDialog dialog(nullptr, startup ? VelDialog::Listing::AfterShown : VelDialog::Listing::Now);
    ModalCloser closer;
    QElapsedTimer clock;
    qint64 took = -1;
    std::unique_ptr<RealWindow::Arrival> input;
    QLabel *notice = findByAccessibleName<QLabel>(&dialog, "lblReadingPrinters");
    if (startup) {
        QVERIFY(cups->hangEncryption(how));
        clock.start();
        // The listing starts as the window is first painted.
        const RealWindow::Arrival painted(&dialog, QEvent::Paint, clock);
        dialog.show();
        if (QTest::qWaitFor([&] { return notice->isVisible()
                                       && notice->text() != QLatin1String("Reading the printers..."); }, 60000))
            took = clock.elapsed() - painted.at();
    } else {
        QVERIFY(RealWindow::showActive(dialog));
        // What the listing had to say (queues of other runs) is over first.
        QVERIFY(DialogTestEnv::settle(dialog));
        closer.seen.clear();
        QTableWidget *table = DialogTestEnv::printerTable(dialog);
        const int row = DialogTestEnv::rowOf(dialog, queue);
        QVERIFY(row >= 0);
        if (when == QLatin1String("printer change")) {
            // Any row: queues of other runs on the same cupsd come and go
            // under the pointer, and any printer change meets the same CUPS.
            connect(table, &QTableWidget::currentCellChanged, &dialog, [&] {
                if (took < 0)
                    took = clock.elapsed();
            });
            QVERIFY(cups->hangEncryption(how));
            clock.start();
            input.reset(new RealWindow::Arrival(table->viewport(), QEvent::MouseButtonPress, clock));
            rig->script().moveToRow(table, row).click().start();
        } else {
            QVERIFY(DialogTestEnv::choose(dialog, queue));
            QVERIFY(DialogTestEnv::settle(dialog));
            closer.seen.clear();
            QVERIFY(cups->hangEncryption(how));
            QPushButton *apply = stdButton(dialog, QDialogButtonBox::Apply);
            connect(apply, &QPushButton::clicked, &dialog, [&] {
                if (took < 0)
                    took = clock.elapsed();
            });
            clock.start();
            input.reset(new RealWindow::Arrival(apply, QEvent::MouseButtonRelease, clock));
            rig->script().clickOn(apply).start();
        }
        (void)QTest::qWaitFor([&] { return took >= 0; }, 60000);
        // From the click reaching the window, not from the script's start.
        if (took >= 0)
            took -= input->at();
    }
    // Time for the boxes the action left.
    QTest::qWait(1000);
    qInfo("%s, %s: returned after %lld ms; notice \"%s\"; boxes: %s", qPrintable(how), qPrintable(when), took,
          notice->isVisible() ? qPrintable(notice->text()) : "", qPrintable(closer.seen.join("; ")));
    QVERIFY(cups->normal());
    QVERIFY2(took >= 0, "the action did not return");
    QVERIFY2(took < 3500 + 1000 + (startup ? 500 : 0), qPrintable(QString::number(took)));
    if (startup) {
        // The listing says so where the rows would be, and offers to try again.
        QCOMPARE(notice->text(), QStringLiteral("The printing system (CUPS) does not answer."));
        QCOMPARE(closer.seen, QStringList());
    } else {
        QCOMPARE(closer.seen, QStringList{silentText()});
    }
}

void tst_Deadlines::signalEndsAHangingEncryptionAtOnce_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("how");
    const char *const whens[] = {"start-up listing", "printer change", "apply", "printer change", "printer change"};
    int at = 0;
    addEncryptionHangs(", SIGTERM during the ", [&](const QString &name, const QString &how) {
        const char *when = whens[at++];
        QTest::newRow(qPrintable(name + QLatin1String(when))) << QString::fromLatin1(when) << how;
    });
}

// The application itself, sent SIGTERM once an action waits in a hanging
// encryption: it ends within a second, by the signal.
void tst_Deadlines::signalEndsAHangingEncryptionAtOnce()
{
    QFETCH(QString, when);
    QFETCH(QString, how);
    const EncryptionAlways always(env.home(), how.startsWith(QLatin1String("always")));
    const QString queue = addQueue("qb_0tls", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    const bool startup = when == QLatin1String("start-up listing");
    QPoint rowAt;
    QPoint applyAt;
    if (!startup) {
        // Built and gone before the application starts: its own requests
        // are not counted as the application's.
        VelDialog twin;
        twin.setAttribute(Qt::WA_DontShowOnScreen);
        twin.show();
        rowAt = rowSpot(twin, queue);
        QVERIFY(!rowAt.isNull());
        applyAt = buttonSpot(twin, QDialogButtonBox::Apply);
    }
    int heldBefore = cups->held();
    if (startup)
        QVERIFY(cups->hangEncryption(how));
    QVERIFY(cups->count() >= 0);
    QProcess app;
    const QString window = RealWindow::startApplication(app, qEnvironmentVariable("QB_APP"));
    QVERIFY2(!window.isEmpty(), qPrintable("the application showed no window: " + app.errorString()));
    if (!startup) {
        // CUPS made to hang only once the window is done with what came
        // before: the start-up listing, then the printer change.
        if (when == QLatin1String("apply")) {
            const QString title = QStringLiteral("Velmora Quillboard - ") + queue;
            QVERIFY2(chooseInApplication(window, rowAt, title), qPrintable(RealWindow::titleOf(window)));
        } else {
            QVERIFY2(requestsArrived(), "the start-up listing asked CUPS nothing");
        }
        QVERIFY2(windowFreeAgain(window), "the window stayed busy");
        heldBefore = cups->held();
        QVERIFY(cups->hangEncryption(how));
        QVERIFY2(clickUntil(window, when == QLatin1String("apply") ? applyAt : rowAt,
                            [&] { return cups->held() > heldBefore; }),
                 qPrintable("the " + when + " never met the hang"));
    } else {
        QVERIFY2(heldSince(heldBefore), "the start-up listing never met the hang");
    }
    QVERIFY(app.state() == QProcess::Running);
    ::kill(pid_t(app.processId()), SIGTERM);
    QElapsedTimer clock;
    clock.start();
    const bool ended = app.waitForFinished(20000);
    const qint64 endedAfter = clock.elapsed();
    qInfo("%s, %s: the application ended %lld ms after SIGTERM (%s, exit code %d)", qPrintable(how), qPrintable(when),
          endedAfter, app.exitStatus() == QProcess::NormalExit ? "normal exit" : "killed", app.exitCode());
    if (!ended) {
        app.kill();
        app.waitForFinished(5000);
    }
    QVERIFY(cups->normal());
    QVERIFY(ended);
    QVERIFY2(endedAfter < 1000, qPrintable(QString::number(endedAfter)));
    QCOMPARE(app.exitStatus(), QProcess::CrashExit);
    QCOMPARE(app.exitCode(), int(SIGTERM));
}

void tst_Deadlines::slowCupsFreezesAndRequests_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("queues");
    QTest::newRow("400 ms, 4 queues") << 400 << 4;
    QTest::newRow("50 ms, 44 queues") << 50 << 44;
    // Well inside the bound of one request, but lpstat's and lpoptions'
    // requests together take longer than one.
    QTest::newRow("1600 ms, 3 queues") << 1600 << 3;
}

// A CUPS that answers every request late but answers: no deadline mistakes it
// for a silent one, and Apply succeeds. How long each action holds the
// window and how many requests it makes (programs of ours included) go to
// the log; the sum of many slow requests has no bound of its own, and
// queues that other runs remove meanwhile cost lpstat runs of their own.
void tst_Deadlines::slowCupsFreezesAndRequests()
{
    QFETCH(int, delayMs);
    QFETCH(int, queues);
    QStringList names;
    for (int i = 0; i < queues; ++i)
        names << addQueue("qb_freeze", "maker.ppd");
    QVERIFY(!names.contains(QString()));
    VelDialog dialog(nullptr, VelDialog::Listing::AfterShown);
    ModalCloser closer;
    QVERIFY(cups->delay(delayMs));
    QVERIFY(cups->count() >= 0);
    QElapsedTimer clock;
    clock.start();
    dialog.show();
    QVERIFY(QTest::qWaitFor([&] { return DialogTestEnv::rowOf(dialog, names.last()) >= 0; }, 60000));
    const qint64 listing = clock.elapsed();
    const int listingRequests = cups->count();
    QVERIFY(DialogTestEnv::settle(dialog));

    QTableWidget *table = DialogTestEnv::printerTable(dialog);
    qint64 took = -1;
    connect(table, &QTableWidget::currentCellChanged, &dialog, [&] { took = clock.elapsed(); });
    auto change = [&](const QString &queue, qint64 *ms, int *requests) {
        (void)cups->count();
        took = -1;
        clock.restart();
        rig->script().moveToRow(table, DialogTestEnv::rowOf(dialog, queue)).click().start();
        const bool done = QTest::qWaitFor([&] { return took >= 0; }, 60000);
        *ms = took;
        *requests = cups->count();
        return done && DialogTestEnv::settle(dialog);
    };
    // Visited once, so the next choice of it is no first visit.
    QVERIFY(DialogTestEnv::choose(dialog, names[0]));
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY(DialogTestEnv::choose(dialog, names[1]));
    QVERIFY(DialogTestEnv::settle(dialog));
    qint64 changeMs = -1, firstVisitMs = -1;
    int changeRequests = 0, firstVisitRequests = 0;
    QVERIFY(change(names[0], &changeMs, &changeRequests));
    QVERIFY(change(names[2], &firstVisitMs, &firstVisitRequests));

    QPushButton *apply = stdButton(dialog, QDialogButtonBox::Apply);
    qint64 applyMs = -1;
    connect(apply, &QPushButton::clicked, &dialog, [&] { applyMs = clock.elapsed(); });
    (void)cups->count();
    clock.restart();
    rig->script().clickOn(apply).start();
    QVERIFY(QTest::qWaitFor([&] { return applyMs >= 0; }, 60000));
    const int applyRequests = cups->count();
    QVERIFY(DialogTestEnv::settle(dialog));
    qInfo("every request %d ms, %d queues of ours, %d rows: start-up listing %lld ms, %d requests; printer "
          "change %lld ms, %d requests; first visit %lld ms, %d requests; Apply %lld ms, %d requests; boxes: %s",
          delayMs, queues, table->rowCount(), listing, listingRequests, changeMs, changeRequests, firstVisitMs,
          firstVisitRequests, applyMs, applyRequests, qPrintable(closer.seen.join("; ")));
    QVERIFY(currentOptionModel && currentOptionModel->printerName() == names[2]);
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    QVERIFY(cups->normal());
    const QString shown = DialogTestEnv::combo(dialog, "cmbBxPageSize")->currentText();
    QCOMPARE(heldValue(names[2], "PageSize"), shown);
    QCOMPARE(storedValue(env.userDir + names[2] + ".cfg", "PageSize"), shown);
}

void tst_Deadlines::failedWriteLeavesBothStoresAlike_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("lpoptions exits 0 and writes nothing") << "writes nothing";
    QTest::newRow("cupsd restarts during lpoptions") << "restart";
    QTest::newRow("CUPS falls silent as lpoptions asks") << "silent";
    QTest::newRow("lpoptions killed") << "killed";
}

// Apply through the real window while lpoptions fails in each way it can: no
// "Settings applied.", one box saying what went wrong, the settings file
// holding what CUPS holds, and the next start showing what CUPS prints with.
void tst_Deadlines::failedWriteLeavesBothStoresAlike()
{
    QFETCH(QString, failure);
    const QString queue = addQueue("qb_alike", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    const QString settings = env.userDir + queue + ".cfg";
    {
        VelDialog dialog;
        ModalCloser closer;
        QVERIFY(RealWindow::showActive(dialog));
        // The first visit gives CUPS the defaults the page shows.
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        QVERIFY(DialogTestEnv::settle(dialog));
        QCOMPARE(closer.seen, QStringList());
        QCOMPARE(heldValue(queue, "PageSize"), QStringLiteral("A4"));
        QComboBox *size = DialogTestEnv::combo(dialog, "cmbBxPageSize");
        size->setCurrentIndex(size->findText("Letter"));
        QVERIFY(DialogTestEnv::settle(dialog));

        std::unique_ptr<FakeProgram> lpoptions;
        if (failure == QLatin1String("writes nothing")) {
            lpoptions.reset(new FakeProgram("lpoptions", "exit 0"));
        } else if (failure == QLatin1String("killed")) {
            lpoptions.reset(new FakeProgram("lpoptions", "kill -9 $$"));
        } else if (failure == QLatin1String("restart")) {
            // Every answer late, so the restart comes while the real lpoptions
            // waits for one; cupsd is back 0.3 s later.
            QVERIFY(cups->delay(300));
            lpoptions.reset(new FakeProgram("lpoptions", "(sleep 0.4; echo 'drop 300' >> '"
                                                             + QFile::encodeName(cups->controlFile())
                                                             + "') &\nexec /usr/bin/lpoptions \"$@\""));
        } else {
            // Apply's own copy of the PPD is the last answer.
            QVERIFY(cups->silentAfter(CupsForwarder::ppdDownload(queue), 2));
        }
        QPushButton *apply = stdButton(dialog, QDialogButtonBox::Apply);
        QElapsedTimer clock;
        qint64 took = -1;
        connect(apply, &QPushButton::clicked, &dialog, [&] { took = clock.elapsed(); });
        clock.start();
        rig->script().clickOn(apply).start();
        QVERIFY(QTest::qWaitFor([&] { return took >= 0; }, 60000));
        QVERIFY(DialogTestEnv::settle(dialog));
        const bool ran = !lpoptions || lpoptions->ran();
        lpoptions.reset();
        QVERIFY(cups->normal());
        qInfo("%s: Apply returned after %lld ms; boxes: %s; CUPS holds PageSize=%s, the settings file %s",
              qPrintable(failure), took, qPrintable(closer.seen.join("; ")),
              qPrintable(heldValue(queue, "PageSize")), qPrintable(storedValue(settings, "PageSize")));
        QVERIFY(ran);
        QVERIFY(!closer.seen.contains("Success|Settings applied."));
        QCOMPARE(closer.seen.size(), 1);
        QVERIFY2(closer.seen.first().startsWith("Error|"), qPrintable(closer.seen.first()));
        QCOMPARE(heldValue(queue, "PageSize"), QStringLiteral("A4"));
        QCOMPARE(storedValue(settings, "PageSize"), QStringLiteral("A4"));
    }
    // The next start.
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxPageSize")->currentText(), QStringLiteral("A4"));
    QCOMPARE(closer.seen, QStringList());
}

void tst_Deadlines::signalEndsTheApplicationByItself_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("ignoredAtStart");
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    QTest::newRow("SIGHUP under nohup") << int(SIGHUP) << true;
}

// A termination signal ends the application with the status a shell expects
// of that signal, once the close is done; one ignored when the application
// started (nohup, a background job) stays ignored.
void tst_Deadlines::signalEndsTheApplicationByItself()
{
    QFETCH(int, signal);
    QFETCH(bool, ignoredAtStart);
    QProcess app;
    QStringList args{qEnvironmentVariable("QB_APP")};
    if (ignoredAtStart)
        args.prepend("--ignore-signal=" + QString::fromLatin1(sigabbrev_np(signal)));
    const QString window = RealWindow::startApplication(app, "env", args);
    QVERIFY2(!window.isEmpty(), qPrintable("the application showed no window: " + app.errorString()));
    // Signalled once the start-up listing is over.
    QVERIFY2(requestsArrived(), "the start-up listing asked CUPS nothing");
    QVERIFY2(windowFreeAgain(window), "the start-up listing did not end");
    ::kill(pid_t(app.processId()), signal);
    if (ignoredAtStart) {
        QVERIFY(!app.waitForFinished(2000));
        ::kill(pid_t(app.processId()), SIGTERM);
        signal = SIGTERM;
    }
    QVERIFY(app.waitForFinished(10000));
    QCOMPARE(app.exitStatus(), QProcess::CrashExit);
    QCOMPARE(app.exitCode(), signal);
}

void tst_Deadlines::privilegedRunEndsWithTheApplication_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGKILL") << int(SIGKILL);
}

// The application itself, ended by a signal while its privileged run (the
// real sudo and the installed tool) waits for a stopped system cupsd: it
// ends within the run's grace, starts nothing after the signal, and nothing
// of the run lives on or writes once cupsd goes on. Root stops and resumes
// cupsd (tst_toolasroot drives this through QB_CUPS_STOPPER: "stop" asks,
// "stopped" answers, "resume" asks to resume).
void tst_Deadlines::privilegedRunEndsWithTheApplication()
{
    QFETCH(int, signal);
    const QString stopper = qEnvironmentVariable("QB_CUPS_STOPPER");
    if (stopper.isEmpty())
        QSKIP("needs root to stop cupsd (run by tst_toolasroot)");
    const QDir control(stopper);
    const QString password = privilegedToolInstalled() ? testPassword(loginName()) : QString();
    if (password.isNull())
        QSKIP("no test password or no installed helper tool");
    const QString queue = addQueue("qb_0priv", "installable.ppd");
    QVERIFY(!queue.isEmpty());
    QProcess app;
    const QString window = RealWindow::startApplication(app, qEnvironmentVariable("QB_APP"));
    QVERIFY2(!window.isEmpty(), qPrintable("the application showed no window: " + app.errorString()));

    // The same window built here tells where the row, the option and OK are.
    VelDialog twin;
    twin.setAttribute(Qt::WA_DontShowOnScreen);
    twin.show();
    const QPoint rowAt = rowSpot(twin, queue);
    QVERIFY(!rowAt.isNull());
    QVERIFY(DialogTestEnv::choose(twin, queue));
    auto *option = findByAccessibleName<QCheckBox>(twin.pageList().at(0), "chkBxOption17");
    QVERIFY(option);
    QTest::qWait(200);
    QStyleOptionButton box;
    box.initFrom(option);
    const QPoint optionAt =
        option->mapTo(&twin, option->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option).center());
    const QPoint okAt = buttonSpot(twin, QDialogButtonBox::Ok);
    twin.hide();

    const QString title = QStringLiteral("Velmora Quillboard - ") + queue;
    QVERIFY2(chooseInApplication(window, rowAt, title), qPrintable(RealWindow::titleOf(window)));
    QVERIFY2(windowFreeAgain(window), "the printer change did not end");
    rig->script().moveTo(window, optionAt).click().sleep(0.5).moveTo(window, okAt).click().start();
    QString prompt;
    QStringList seen;
    (void)QTest::qWaitFor(
        [&] {
            QProcess search;
            search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(app.processId()), "--name",
                                     "."});
            search.waitForFinished(5000);
            const QString ids = QString::fromLatin1(search.readAllStandardOutput());
            for (const QString &id : ids.split('\n', Qt::SkipEmptyParts)) {
                const QString top = "0x" + QString::number(id.toULongLong(), 16);
                const QString name = RealWindow::titleOf(top);
                seen << name;
                if (name == "Password Prompt")
                    prompt = top;
            }
            return !prompt.isEmpty();
        },
        30000);
    seen.removeDuplicates();
    QVERIFY2(!prompt.isEmpty(), qPrintable("no password prompt; windows: " + seen.join(", ")));
    rig->script().activate(prompt).type(password).start();
    rig->waitForScripts(30000);
    writeBytes(control.filePath("stop"), "");
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(control.filePath("stopped")); }, 10000));
    rig->script().key("Return").start();
    rig->waitForScripts(10000);
    QVERIFY2(QTest::qWaitFor([&] { return !childrenNamed(app.processId(), "sudo").isEmpty(); }, 60000),
             "OK started no sudo");
    QTest::qWait(1500);
    QVERIFY(running(app.processId()));

    ::kill(pid_t(app.processId()), signal);
    QElapsedTimer clock;
    clock.start();
    bool startedMore = false;
    while (app.state() == QProcess::Running && clock.elapsed() < 20000) {
        startedMore |= !childrenNamed(app.processId(), "lpoptions").isEmpty();
        app.waitForFinished(20);
    }
    const qint64 endedAfter = clock.elapsed();
    clock.restart();
    (void)QTest::qWaitFor([&] { return processesNaming(queue).isEmpty(); }, 12000);
    const qint64 runGoneAfter = clock.elapsed();
    qInfo("%s: the application ended after %lld ms (%s, exit code %d); nothing of the run %lld ms later",
          signal == SIGTERM ? "SIGTERM" : "SIGKILL", endedAfter,
          app.exitStatus() == QProcess::NormalExit ? "normal exit" : "killed", app.exitCode(), runGoneAfter);
    if (app.state() != QProcess::NotRunning) {
        app.kill();
        app.waitForFinished(5000);
    }
    QVERIFY(!startedMore);
    QVERIFY2(endedAfter <= PrivilegedRunner::endGraceMs + 1000, qPrintable(QString::number(endedAfter)));
    QCOMPARE(app.exitStatus(), QProcess::CrashExit);
    QCOMPARE(app.exitCode(), signal);
    QVERIFY2(runGoneAfter < 1000, qPrintable(processesNaming(queue).join('\n')));
    writeBytes(control.filePath("resume"), "");
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(control.filePath("resumed")); }, 20000));
    // CUPS goes on: a part of the run that lived on would act now, and none is there.
    QCOMPARE(processesNaming(queue), QStringList());
    QTest::qWait(2000);
    QCOMPARE(CupsForwarder::bypassed([&] { return listedDefaults(queue); }).value("Option17"), QStringLiteral("False"));
}

void tst_Deadlines::signalEndsApplyAtOnce_data()
{
    QTest::addColumn<QString>("hold");
    // CUPS answers our probe all along: only the signal ends the wait early.
    QTest::newRow("lpoptions hangs") << "lpoptions";
    // Apply's own request for the PPD, on the thread of its work.
    QTest::newRow("our own request unanswered") << "ppd";
}

// A termination signal while an Apply waits, for an lpoptions that
// hangs or for an answer of CUPS to our own request: the application ends
// within a second or two, by the signal, and leaves nothing running.
void tst_Deadlines::signalEndsApplyAtOnce()
{
    QFETCH(QString, hold);
    const QString queue = addQueue("qb_0sigwait", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    // The first visit's lpoptions does its work; Apply's hangs, once told to.
    const QString hang = env.home() + QStringLiteral("/hang-lpoptions");
    // The home outlives a row: the mark an earlier row left would hang this
    // row's first visit, and Apply would then never start.
    QFile::remove(hang);
    const QString sleepFor = QStringLiteral("%1.25").arg(60 + QCoreApplication::applicationPid() % 1000);
    FakeProgram lpoptions("lpoptions", "if [ -e '" + QFile::encodeName(hang) + "' ]; then sleep "
                                           + sleepFor.toLatin1() + "; fi\nexec /usr/bin/lpoptions \"$@\"");
    QProcess app;
    const QString window = RealWindow::startApplication(app, qEnvironmentVariable("QB_APP"));
    QVERIFY2(!window.isEmpty(), qPrintable("the application showed no window: " + app.errorString()));

    VelDialog twin;
    twin.setAttribute(Qt::WA_DontShowOnScreen);
    twin.show();
    const QPoint rowAt = rowSpot(twin, queue);
    QVERIFY(!rowAt.isNull());
    const QPoint applyAt = buttonSpot(twin, QDialogButtonBox::Apply);
    twin.hide();

    const QString title = QStringLiteral("Velmora Quillboard - ") + queue;
    QVERIFY2(chooseInApplication(window, rowAt, title), qPrintable(RealWindow::titleOf(window)));
    QVERIFY2(windowFreeAgain(window), "the printer change did not end");
    const int runsBefore = lpoptions.runs();
    const int heldBefore = cups->held();
    if (hold == QLatin1String("lpoptions"))
        QVERIFY(writeBytes(hang, ""));
    else
        QVERIFY(cups->stall(CupsForwarder::ppdDownload(queue)));
    // Signalled once Apply waits, well before the request's own bound of 3.5 s.
    if (hold == QLatin1String("lpoptions")) {
        QVERIFY2(clickUntil(window, applyAt, [&] { return !childrenNamed(app.processId(), "lpoptions").isEmpty(); }),
                 "Apply started no lpoptions");
    } else {
        QVERIFY2(clickUntil(window, applyAt, [&] { return cups->held() > heldBefore; }),
                 "Apply never asked for the PPD");
    }
    QVERIFY(app.state() == QProcess::Running);

    ::kill(pid_t(app.processId()), SIGTERM);
    QElapsedTimer clock;
    clock.start();
    const bool ended = app.waitForFinished(20000);
    const qint64 endedAfter = clock.elapsed();
    QStringList left;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QByteArray cmdline = readBytes(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (pid.at(0).isDigit() && running(pid.toLongLong()) && cmdline.contains(sleepFor.toLatin1() + '\0'))
            left << pid;
    }
    qInfo("%s: the application ended %lld ms after SIGTERM (%s, exit code %d); %d lpoptions runs in all; left: %s",
          qPrintable(hold), endedAfter, app.exitStatus() == QProcess::NormalExit ? "normal exit" : "killed",
          app.exitCode(), lpoptions.runs(), qPrintable(left.join(' ')));
    if (!ended) {
        app.kill();
        app.waitForFinished(5000);
    }
    for (const QString &pid : left)
        ::kill(pid_t(pid.toLongLong()), SIGKILL);
    QVERIFY(ended);
    QVERIFY2(endedAfter < 2000, qPrintable(QString::number(endedAfter)));
    QCOMPARE(app.exitStatus(), QProcess::CrashExit);
    QCOMPARE(app.exitCode(), int(SIGTERM));
    QVERIFY2(left.isEmpty(), "the hung lpoptions outlived the application");
    // Nothing new started after the signal.
    QCOMPARE(lpoptions.runs(), runsBefore + (hold == QLatin1String("lpoptions") ? 1 : 0));
}

// An Apply made of many waits, each longer than a moment (every answer of
// CUPS 300 ms late), as the user sees it on screen: the busy cursor comes
// once and stays until the action is over, never the arrow in between.
void tst_Deadlines::busyCursorHeldForTheWholeAction()
{
    if (!CursorWatch::available())
        QSKIP("built without XFixes");
    const QString queue = addQueue("qb_cursor", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    VelDialog dialog(nullptr, VelDialog::Listing::Now);
    ModalCloser closer;
    QVERIFY(RealWindow::showActive(dialog));
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    QPushButton *apply = stdButton(dialog, QDialogButtonBox::Apply);
    rig->script().moveTo(apply).start();
    rig->waitForScripts(60000);
    // The pointer is over Apply as the window sees it: its cursor is the one shown.
    QVERIFY(QTest::qWaitFor([&] { return apply->underMouse(); }, 60000));
    QVERIFY(cups->delay(300));
    std::unique_ptr<CursorWatch> watch(new CursorWatch);
    QList<unsigned long> seen;
    QElapsedTimer clock;
    // Connected after the dialog's own slot: Apply has returned.
    connect(apply, &QPushButton::clicked, &dialog, [&] {
        if (watch) {
            seen = watch->stop();
            watch.reset();
        }
    });
    QTest::qWait(100);
    clock.start();
    rig->script().click().start();
    QVERIFY(QTest::qWaitFor([&] { return !watch; }, 60000));
    const qint64 took = clock.elapsed();
    QVERIFY(cups->normal());
    QVERIFY(DialogTestEnv::settle(dialog));
    // Each time the first cursor (the arrow) came back while Apply ran.
    const int arrows = seen.isEmpty() ? 0 : int(seen.count(seen.first())) - 1;
    qInfo("Apply took %lld ms; %d cursor changes; the arrow came back %d times; boxes: %s", took,
          int(seen.size()) - 1, arrows, qPrintable(closer.seen.join("; ")));
    QVERIFY2(seen.size() >= 2, "no busy cursor");
    QVERIFY2(arrows <= 1, qPrintable(QString::number(arrows)));
}

void tst_Deadlines::silentUpgradeOpensNothingMore_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("front");
    for (const char *when : {"start-up listing", "printer change", "apply"}) {
        QTest::addRow("still accepting, at the %s", when) << QString::fromLatin1(when) << "tls-front silent";
        QTest::addRow("accepting nothing more, at the %s", when) << QString::fromLatin1(when) << "tls-front deaf";
    }
}

// Encryption Required in the user's client.conf; a front answers the upgrade
// and makes the handshake, then the answer to OPTIONS never comes, and the
// front still accepts connections or (its backlog full) no more. Each action
// ends within its bound and says once that CUPS does not answer; its
// questions open their connections as they start, and after the cut (3.5 s
// on) nothing asks the server again.
void tst_Deadlines::silentUpgradeOpensNothingMore()
{
    QFETCH(QString, when);
    QFETCH(QString, front);
    const EncryptionAlways required(env.home(), true, "Encryption Required\n");
    const QString queue = addQueue("qb_upg", "maker.ppd");
    QVERIFY(!queue.isEmpty());
    const bool startup = when == QLatin1String("start-up listing");
    VelDialog dialog(nullptr, startup ? VelDialog::Listing::AfterShown : VelDialog::Listing::Now);
    ModalCloser closer;
    QElapsedTimer clock;
    qint64 took = -1;
    std::unique_ptr<RealWindow::Arrival> input;
    QLabel *notice = findByAccessibleName<QLabel>(&dialog, "lblReadingPrinters");
    CupsForwarder::Tally before;
    // From now on every new connection meets the front; the ones open now
    // are closed, so the action's first question opens one.
    const auto frontNow = [&] {
        before = cups->tally();
        return before.connections >= 0 && cups->front(front) && cups->command(QStringLiteral("drop 0"));
    };
    if (startup) {
        QVERIFY(frontNow());
        clock.start();
        const RealWindow::Arrival painted(&dialog, QEvent::Paint, clock);
        dialog.show();
        if (QTest::qWaitFor([&] { return notice->isVisible()
                                       && notice->text() != QLatin1String("Reading the printers..."); }, 60000))
            took = clock.elapsed() - painted.at();
    } else {
        QVERIFY(RealWindow::showActive(dialog));
        QVERIFY(DialogTestEnv::settle(dialog));
        closer.seen.clear();
        QTableWidget *table = DialogTestEnv::printerTable(dialog);
        if (when == QLatin1String("printer change")) {
            const int row = DialogTestEnv::rowOf(dialog, queue);
            QVERIFY(row >= 0);
            connect(table, &QTableWidget::currentCellChanged, &dialog, [&] {
                if (took < 0)
                    took = clock.elapsed();
            });
            QVERIFY(frontNow());
            clock.start();
            input.reset(new RealWindow::Arrival(table->viewport(), QEvent::MouseButtonPress, clock));
            rig->script().moveToRow(table, row).click().start();
        } else {
            QVERIFY(DialogTestEnv::choose(dialog, queue));
            QVERIFY(DialogTestEnv::settle(dialog));
            closer.seen.clear();
            QVERIFY(frontNow());
            QPushButton *apply = stdButton(dialog, QDialogButtonBox::Apply);
            connect(apply, &QPushButton::clicked, &dialog, [&] {
                if (took < 0)
                    took = clock.elapsed();
            });
            clock.start();
            input.reset(new RealWindow::Arrival(apply, QEvent::MouseButtonRelease, clock));
            rig->script().clickOn(apply).start();
        }
        (void)QTest::qWaitFor([&] { return took >= 0; }, 60000);
        if (took >= 0)
            took -= input->at();
    }
    // Time for the boxes the action left, and for a connection opened after
    // it to reach the front.
    QTest::qWait(1000);
    const CupsForwarder::Tally after = cups->tally();
    qInfo("%s, %s: returned after %lld ms; %d connections within %d ms, %d handshakes; notice \"%s\"; boxes: %s",
          qPrintable(front), qPrintable(when), took, after.connections - before.connections, after.spanMs,
          after.handshakes - before.handshakes, notice->isVisible() ? qPrintable(notice->text()) : "",
          qPrintable(closer.seen.join("; ")));
    QVERIFY(cups->normal());
    QVERIFY2(took >= 0, "the action did not return");
    QVERIFY2(took < 3500 + 1000 + (startup ? 500 : 0), qPrintable(QString::number(took)));
    QVERIFY(after.handshakes - before.handshakes >= 1);
    // Every connection the front took made its handshake (the front is deaf
    // after the first one), and none came near the cut.
    QCOMPARE(after.connections - before.connections, after.handshakes - before.handshakes);
    QVERIFY2(after.spanMs >= 0 && after.spanMs < 1500, qPrintable(QString::number(after.spanMs)));
    if (startup) {
        QCOMPARE(notice->text(), QStringLiteral("The printing system (CUPS) does not answer."));
        QCOMPARE(closer.seen, QStringList());
    } else {
        QCOMPARE(closer.seen, QStringList{silentText()});
    }
}

void tst_Deadlines::signalEndsASilentUpgradeAtOnce_data()
{
    QTest::addColumn<QString>("front");
    QTest::newRow("still accepting") << "tls-front silent";
    QTest::newRow("accepting nothing more") << "tls-front deaf";
}

// The application, sent SIGTERM while its start-up waits for the answer to
// the upgrade the front took: it ends at once, by the signal, and opens no
// connection on its way out.
void tst_Deadlines::signalEndsASilentUpgradeAtOnce()
{
    QFETCH(QString, front);
    const EncryptionAlways required(env.home(), true, "Encryption Required\n");
    QVERIFY(cups->front(front));
    const CupsForwarder::Tally before = cups->tally();
    QVERIFY(before.connections >= 0);
    QProcess app;
    app.setProcessChannelMode(QProcess::ForwardedChannels);
    app.start(qEnvironmentVariable("QB_APP"), QStringList());
    QVERIFY(app.waitForStarted(10000));
    // The start-up's questions made their handshakes and wait (no new
    // connection for 300 ms): the signal comes there.
    CupsForwarder::Tally atSignal = before;
    QElapsedTimer quiet;
    const bool waiting = QTest::qWaitFor([&] {
        const CupsForwarder::Tally now = cups->tally();
        if (now.connections != atSignal.connections || now.handshakes != atSignal.handshakes) {
            atSignal = now;
            quiet.start();
        }
        return (atSignal.handshakes > before.handshakes && quiet.elapsed() >= 300)
            || app.state() != QProcess::Running;
    }, 60000) && app.state() == QProcess::Running;
    QElapsedTimer clock;
    clock.start();
    ::kill(pid_t(app.processId()), SIGTERM);
    const bool ended = app.waitForFinished(40000);
    const qint64 endedAfter = clock.elapsed();
    const CupsForwarder::Tally after = cups->tally();
    qInfo("%s: the application ended %lld ms after SIGTERM (%s, exit code %d); %d connections before it, %d after",
          qPrintable(front), endedAfter, app.exitStatus() == QProcess::NormalExit ? "normal exit" : "killed",
          app.exitCode(), atSignal.connections - before.connections, after.connections - atSignal.connections);
    if (!ended) {
        app.kill();
        app.waitForFinished(5000);
    }
    QVERIFY(cups->normal());
    QVERIFY2(waiting, "the start-up made no handshake");
    QVERIFY(ended);
    QVERIFY2(endedAfter < 1000, qPrintable(QString::number(endedAfter)));
    QCOMPARE(app.exitStatus(), QProcess::CrashExit);
    QCOMPARE(app.exitCode(), int(SIGTERM));
    QCOMPARE(after.connections, atSignal.connections);
}

QTEST_MAIN(tst_Deadlines)
#include "tst_deadlines.moc"
