/*
 * Exercises the main dialog against a running CUPS as an ordinary user. Each slot gets a fresh
 * DialogTestEnv from init() and tears it down in cleanup(), adds uniquely named queues from PPD
 * fixtures, builds a VelDialog and checks the globals currentOptionModel, currentProfilePath and
 * listedPrinters alongside the widgets. Message boxes are checked through a ModalCloser whose seen
 * list is compared with literal "title|text" strings. SilentCupsServer provides a server that does
 * not answer, and WaitWatch plus time budgets check that each wait is single, bounded and shown
 * under a busy cursor. Pixel helpers render tab icons and the tab strip to compare painted areas.
 */
#include "cupsqueues.h"
#include "dialogtestenv.h"
#include "fakeprogram.h"
#include "globals.h"
#include "modalcloser.h"
#include "silentcupsserver.h"
#include "optionmodel.h"
#include "passwordprompt.h"
#include "printertab.h"
#include "tab.h"
#include "testfiles.h"
#include "veldialog.h"
#include "veltabwidget.h"
#include "widgetfinder.h"

#include <QtTest>

#include <atomic>
#include <thread>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

// The main dialog against the real cupsd, as an ordinary user.
class tst_VelDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test slot, so each slot starts with a fresh environment under this name;
    // cleanup() runs after each slot, including one whose check failed.
    void init() { env.start("qbdialog"); }
    void cleanup() { env.finish(); }
    void startState();
    void firstStartAsksForConsent();
    void settingsFolderLinkIsRefused();
    void choosingAPrinter();
    void vanishedQueueGivesNoPrinter();
    void unreadablePPDGivesNoPrinter();
    void refreshKeepsTheChosenPrinterByName();
    void silentServerLeavesTheDialogUsable();
    void silentServerAtPrinterChange();
    void silentServerAtApply();
    void tabIconsKeepTheirInnerMargin_data();
    void tabIconsKeepTheirInnerMargin();
    void listingWaitsForThePaintedWindow();
    void conflictMarkHidesNeitherIconNorTitle();
    void privilegedOutcomeIsToldByTheWindow_data();
    void privilegedOutcomeIsToldByTheWindow();

private:
    // Takes the first QDialogButtonBox among the dialog's children; the checks below rely on it
    // existing and holding Ok and Apply buttons.
    QDialogButtonBox *buttonBox(VelDialog &dialog) const { return dialog.findChild<QDialogButtonBox *>(); }

    // Shared by all slots. Its userDir ends in a separator, so file names are appended directly
    // and chopped(1) gives the folder path itself.
    DialogTestEnv env;
};

void tst_VelDialog::startState()
{
    const QString queue = TestQueues::uniqueName("qb_start");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    // Building the dialog lists the queue (checked below) but chooses no printer by itself.
    QVERIFY(!currentOptionModel);
    VelTabWidget *tabs = dialog.tabs();
    QCOMPARE(tabs->tabText(0), QStringLiteral("Printer"));
    QVERIFY(tabs->isTabEnabled(0));
    // Before a choice only the Printer tab at index 0 is usable.
    for (int i = 1; i < tabs->count(); ++i)
        QVERIFY(!tabs->isTabEnabled(i));
    QVERIFY(!buttonBox(dialog)->button(QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!buttonBox(dialog)->button(QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(!DialogTestEnv::button(dialog, "Save As...")->isEnabled());
    QVERIFY(!DialogTestEnv::button(dialog, "Profiles...")->isEnabled());
    QVERIFY(DialogTestEnv::rowOf(dialog, queue) >= 0);
    QVERIFY(listedPrinters.contains(queue));

    // Showing the dialog and pressing Tab chooses no printer.
    dialog.show();
    // The window must be active for the key clicks to reach it; Tab then Down move focus and
    // selection keys, yet no row may become current.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Tab);
    QTest::keyClick(&dialog, Qt::Key_Down);
    QVERIFY(!currentOptionModel);
    QCOMPARE(DialogTestEnv::printerTable(dialog)->currentRow(), -1);
}

void tst_VelDialog::firstStartAsksForConsent()
{
    // Without the Settings file the dialog treats this as a first start.
    QVERIFY(QFile::remove(env.userDir + "Settings"));
    ModalCloser closer;
    {
        // Built and destroyed in its own scope without show(): the consent question comes from
        // construction alone.
        VelDialog dialog;
    }
    QCOMPARE(closer.seen, QStringList{"dialog|Data Collection"});
    // Cancelled: the question comes back at the next start.
    QVERIFY(!QFile::exists(env.userDir + "Settings"));
}

void tst_VelDialog::choosingAPrinter()
{
    const QString queue = TestQueues::uniqueName("qb_choose");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Before a choice the disabled Basic tab at index 1 has zero height in the strip.
    QCOMPARE(dialog.tabs()->tabBar()->tabRect(1).height(), 0);
    // Made after show(), so only boxes raised by the choice are recorded; the last check expects
    // none.
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));

    QVERIFY(currentOptionModel);
    // The Basic tab, now enabled, takes its room in the strip again.
    QCOMPARE(dialog.tabs()->tabBar()->tabRect(1).height(), 49);
    QCOMPARE(currentOptionModel->printerName(), queue);
    // The profile path is the user folder, then the queue name, then ".cfg".
    QCOMPARE(currentProfilePath, env.userDir + queue + ".cfg");
    QCOMPARE(dialog.windowTitle(), "Velmora Quillboard - " + queue);
    // After the model is loaded, every tab's enabled state follows its page's isSupported().
    for (int i = 0; i < dialog.tabs()->count(); ++i)
        QCOMPARE(dialog.tabs()->isTabEnabled(i), dialog.pageList().at(i)->isSupported());
    QVERIFY(dialog.tabs()->isTabEnabled(1));
    QVERIFY(DialogTestEnv::button(dialog, "Profiles...")->isEnabled());
    QVERIFY(buttonBox(dialog)->button(QDialogButtonBox::Apply)->isEnabled());
    QCOMPARE(closer.seen, QStringList());

    // The first visit stored the settings file and the lpoptions defaults.
    const QByteArray stored = readBytes(env.userDir + queue + ".cfg");
    QVERIFY2(stored.contains("PageSize=A4\n"), stored.constData());
    QString defaults;
    QVERIFY(TestQueues::run("lpoptions", {"-p", queue}, &defaults));
    QVERIFY2(defaults.contains("PageSize=A4"), qPrintable(defaults));
}

void tst_VelDialog::vanishedQueueGivesNoPrinter()
{
    const QString kept = TestQueues::uniqueName("qb_kept");
    const QString gone = TestQueues::uniqueName("qb_gone");
    QVERIFY(env.queues->add(kept, DialogTestEnv::fixture("maker.ppd")));
    QVERIFY(env.queues->add(gone, DialogTestEnv::fixture("partner.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, kept));
    QVERIFY(currentOptionModel);
    // The queue leaves CUPS after the list was read, so its row is stale when clicked.
    QVERIFY(env.queues->remove(gone));
    QVERIFY(DialogTestEnv::choose(dialog, gone));
    QVERIFY(DialogTestEnv::settle(dialog));

    // Choosing the vanished queue drops the earlier model of kept as well as refusing the new one.
    QVERIFY(!currentOptionModel);
    QCOMPARE(currentProfilePath, QString());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora Quillboard"));
    QVERIFY(!DialogTestEnv::button(dialog, "Profiles...")->isEnabled());
    QVERIFY(!buttonBox(dialog)->button(QDialogButtonBox::Ok)->isEnabled());
    for (int i = 1; i < dialog.tabs()->count(); ++i)
        QVERIFY(!dialog.tabs()->isTabEnabled(i));
    // The reload announced by the error box has removed the stale row.
    QCOMPARE(DialogTestEnv::rowOf(dialog, gone), -1);
    QCOMPARE(closer.seen,
             QStringList{"Error|It looks like your installed printers have changed.\nReloading list now."});
}

void tst_VelDialog::unreadablePPDGivesNoPrinter()
{
    const QString queue = TestQueues::uniqueName("qb_noppd");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    // The queue stays, but CUPS no longer has a PPD for it.
    QVERIFY(TestQueues::run("lpadmin", {"-p", queue, "-m", "raw"}));
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(!currentOptionModel);
    QCOMPARE(currentProfilePath, QString());
    QVERIFY(!dialog.tabs()->isTabEnabled(1));
    // No settings file is written when the model could not be built.
    QVERIFY(!QFile::exists(env.userDir + queue + ".cfg"));
}

void tst_VelDialog::refreshKeepsTheChosenPrinterByName()
{
    const QString first = TestQueues::uniqueName("qb_b");
    QVERIFY(env.queues->add(first, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, first));
    QVERIFY(currentOptionModel);
    // A queue that CUPS lists before ours shifts the rows.
    const QString added = TestQueues::uniqueName("qb_a");
    QVERIFY(env.queues->add(added, DialogTestEnv::fixture("partner.ppd")));
    // Triggers the refresh under test; the current row must then be found again by name, not by
    // index.
    dialog.setConstraints();
    QVERIFY(DialogTestEnv::settle(dialog));
    QTableWidget *table = DialogTestEnv::printerTable(dialog);
    QVERIFY(DialogTestEnv::rowOf(dialog, added) >= 0);
    // Compared by text because the added queue moved the rows.
    QCOMPARE(table->item(table->currentRow(), 0)->text(), first);
    QCOMPARE(currentOptionModel->printerName(), first);
    QCOMPARE(closer.seen, QStringList());
}

// Nothing is read from or written to a settings folder that is a link, and
// the user is told; the printer still gets its defaults on Apply.
void tst_VelDialog::settingsFolderLinkIsRefused()
{
    const QString queue = TestQueues::uniqueName("qb_open");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    // The user folder becomes a symbolic link to a temporary folder that holds a planted profile
    // with Letter, while the PPD defaults to A4.
    QTemporaryDir elsewhere;
    const QString planted = elsewhere.filePath(queue + ".cfg");
    QVERIFY(writeBytes(planted, "PageSize=Letter\n"));
    QVERIFY(QDir(env.userDir).removeRecursively());
    // On Unix QFile::link makes a symbolic link; chopped(1) drops the trailing separator so the
    // link sits at the folder path.
    QVERIFY(QFile::link(elsewhere.path(), env.userDir.chopped(1)));
    const QString problem = QStringLiteral("Error|Your settings folder %1 cannot be used: it is a link or not a folder. "
                                           "Nothing is read from or saved to it.")
                                .arg(env.userDir.chopped(1));
    ModalCloser closer;
    VelDialog dialog;
    QCOMPARE(closer.seen, QStringList{problem});
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    // The planted Letter was not read: the page shows the PPD's default.
    QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxPageSize")->currentText(), QStringLiteral("A4"));
    dialog.slotButtonApply();
    QVERIFY(DialogTestEnv::settle(dialog));
    // defaultsOf yields option pairs separated by spaces, so splitting finds the exact PageSize=A4
    // entry.
    QVERIFY(DialogTestEnv::defaultsOf(queue).split(' ').contains("PageSize=A4"));
    // The planted file is unchanged and no Settings file appeared behind the link, so nothing was
    // written through it.
    QCOMPARE(readBytes(planted), QByteArray("PageSize=Letter\n"));
    QVERIFY(!QFile::exists(elsewhere.filePath("Settings")));
    // Apply still sets the printer defaults, but no success box is expected here.
    QVERIFY(!closer.seen.contains("Success|Settings applied."));
    // Removes the link itself; the temporary folder it pointed to is removed by QTemporaryDir.
    QVERIFY(QFile::remove(env.userDir.chopped(1)));
}

void tst_VelDialog::silentServerLeavesTheDialogUsable()
{
    const QString queue = TestQueues::uniqueName("qb_retry");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    // Held in a unique_ptr so reset() can drop it mid-test and let CUPS answer again.
    auto server = std::make_unique<SilentCupsServer>();
    QVERIFY(server->isListening());
    QElapsedTimer clock;
    clock.start();
    VelDialog dialog;
    // Construction must return within 10 s although the listing gets no answer.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(DialogTestEnv::printerTable(dialog)->rowCount(), 0);
    // The empty list says why, and offers to ask again.
    auto *label = findByAccessibleName<QLabel>(&dialog, "lblReadingPrinters");
    auto *retry = findByAccessibleName<QPushButton>(&dialog, "butRetryListing");
    QVERIFY(label && retry);
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), QStringLiteral("The printing system (CUPS) does not answer."));
    QVERIFY(!retry->isHidden());
    ModalCloser closer;
    clock.restart();
    // Apply with no printer chosen yields a box with an empty title and "Select a printer.",
    // within the same budget.
    dialog.slotButtonApply();
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(closer.seen, QStringList{"|Select a printer."});

    server.reset();
    // With the server gone, Retry lists the queue and hides both the notice and the button.
    retry->click();
    QVERIFY(DialogTestEnv::rowOf(dialog, queue) >= 0);
    QVERIFY(label->isHidden());
    QVERIFY(retry->isHidden());
}

namespace {

// The exact box, as "title|text", expected when Apply meets a server that does not answer.
const QString silentText = QStringLiteral("Error|The printing system (CUPS) does not answer. Please try again later.");

// Watches an action that waits: a timer of the window's thread must not tick
// in its middle (no event loop runs inside it), and a thread beside it looks
// for the busy cursor while the window's thread is held.
class WaitWatch : public QObject
{
public:
    // sampler is declared after stop and sawBusyCursor, so both exist before this thread starts
    // reading them; it checks the override cursor every 20 ms until stop is set.
    WaitWatch()
        : sampler([this] {
              while (!stop) {
                  if (QGuiApplication::overrideCursor())
                      sawBusyCursor = true;
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          })
    {
        // The 50 ms timeouts are delivered only when the constructing thread runs its event loop,
        // so zero ticks after a blocking call means no loop ran inside it.
        connect(&timer, &QTimer::timeout, this, [this] { ++ticks; });
        timer.start(50);
    }
    ~WaitWatch() override
    {
        // stop is set before join, so the polling loop ends after at most one more 20 ms sleep.
        stop = true;
        sampler.join();
    }

    // Only the timer slot on the owning thread changes it, so it needs no atomic.
    int ticks = 0;
    // Atomic because the sampler thread writes it while the test thread reads it.
    std::atomic<bool> sawBusyCursor{false};

private:
    QTimer timer;
    std::atomic<bool> stop{false};
    std::thread sampler;
};

} // namespace

// A server that accepts and never answers costs a printer change one wait:
// the user hears that it does not answer, and the list is not emptied.
void tst_VelDialog::silentServerAtPrinterChange()
{
    const QString queue = TestQueues::uniqueName("qb_silentchange");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    // Taken before the silent server starts, so the later comparison shows the list was not
    // emptied.
    const int rows = DialogTestEnv::printerTable(dialog)->rowCount();
    QVERIFY(DialogTestEnv::rowOf(dialog, queue) >= 0);
    ModalCloser closer;
    auto server = std::make_unique<SilentCupsServer>();
    QVERIFY(server->isListening());
    WaitWatch watch;
    QElapsedTimer clock;
    clock.start();
    // choose blocks under the silent server; the 5.5 s bound, zero ticks and the seen busy cursor
    // together show one blocking wait.
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY2(clock.elapsed() < 5500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(watch.ticks, 0);
    QVERIFY(watch.sawBusyCursor);
    QVERIFY(DialogTestEnv::settle(dialog));

    // The printer that could not be read is named.
    QCOMPARE(closer.seen, QStringList{QStringLiteral("Error|The printer %1 could not be read in time.\nClick it again "
                                                     "to try once more.").arg(queue)});
    QVERIFY(!currentOptionModel);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora Quillboard"));
    QVERIFY(!dialog.tabs()->isTabEnabled(1));
    QVERIFY(!buttonBox(dialog)->button(QDialogButtonBox::Apply)->isEnabled());
    QCOMPARE(DialogTestEnv::printerTable(dialog)->rowCount(), rows);
    QVERIFY(DialogTestEnv::rowOf(dialog, queue) >= 0);
    QVERIFY(listedPrinters.contains(queue));
    // The busy cursor is gone once the wait has ended.
    QVERIFY(!QGuiApplication::overrideCursor());

    // No row stays current without a model, so a click on the same row
    // reads it again; nor after a refresh once CUPS answers again.
    QCOMPARE(DialogTestEnv::printerTable(dialog)->currentRow(), -1);
    server.reset();
    // With CUPS answering again, Apply with no model serves as the refresh; it must still leave no
    // row current.
    dialog.slotButtonApply();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(DialogTestEnv::printerTable(dialog)->currentRow(), -1);
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(currentOptionModel);
    QCOMPARE(currentOptionModel->printerName(), queue);
}

// At Apply the same: one wait, painted under a busy cursor, one report; the
// printer stays chosen and nothing is written.
void tst_VelDialog::silentServerAtApply()
{
    const QString queue = TestQueues::uniqueName("qb_silentapply");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(currentOptionModel);
    QCOMPARE(closer.seen, QStringList());
    const int rows = DialogTestEnv::printerTable(dialog)->rowCount();
    // Removing the profile first lets the last check show that the failed Apply wrote no settings
    // file.
    QVERIFY(QFile::remove(env.userDir + queue + ".cfg"));

    // On the stack, so it stays silent until the end of the test.
    SilentCupsServer server;
    QVERIFY(server.isListening());
    WaitWatch watch;
    QElapsedTimer clock;
    clock.start();
    dialog.slotButtonApply();
    QVERIFY2(clock.elapsed() < 5500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(watch.ticks, 0);
    QVERIFY(watch.sawBusyCursor);
    QVERIFY(DialogTestEnv::settle(dialog));

    QCOMPARE(closer.seen, QStringList{silentText});
    QVERIFY(!QGuiApplication::overrideCursor());
    // The model, the row count and the current row all survive the failed Apply.
    QVERIFY(currentOptionModel);
    QCOMPARE(currentOptionModel->printerName(), queue);
    QCOMPARE(DialogTestEnv::printerTable(dialog)->rowCount(), rows);
    QCOMPARE(DialogTestEnv::printerTable(dialog)->item(DialogTestEnv::printerTable(dialog)->currentRow(), 0)->text(),
             queue);
    QVERIFY(!QFile::exists(env.userDir + queue + ".cfg"));
}

// The columns of a 28-pixel rendering that hold any paint.
static QPair<int, int> paintedColumns(const QIcon &icon)
{
    // Scans every pixel and keeps the leftmost and rightmost column with nonzero alpha; paint only
    // in columns 3 and 24 gives (3, 24), and an image without paint gives (width, -1).
    const QImage image = icon.pixmap(28, 28).toImage().convertToFormat(QImage::Format_ARGB32);
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    }
    return {first, last};
}

void tst_VelDialog::tabIconsKeepTheirInnerMargin_data()
{
    // Runs the check once with the plain tab icons and once with the conflict variants.
    QTest::addColumn<bool>("constraint");
    QTest::newRow("normal") << false;
    QTest::newRow("conflict") << true;
}

void tst_VelDialog::tabIconsKeepTheirInnerMargin()
{
    QFETCH(bool, constraint);
    VelDialog dialog;
    Tab *basic = dialog.pageList().at(1);
    // The Basic page at index 1 sets the allowed span of painted columns.
    const QPair<int, int> reference = paintedColumns(constraint ? basic->constraintTabIcon() : basic->tabIcon());
    // The label starts right after the icon: no paint closer to it than the Basic icon's.
    QStringList tooWide;
    for (Tab *page : dialog.pageList()) {
        const QPair<int, int> ours = paintedColumns(constraint ? page->constraintTabIcon() : page->tabIcon());
        // A page is reported if its paint starts left of or ends right of the reference: with a
        // reference of 2..25, a span of 1..25 is too wide.
        if (ours.first < reference.first || ours.second > reference.second)
            tooWide << QStringLiteral("%1 %2..%3").arg(QLatin1String(page->metaObject()->className())).arg(ours.first).arg(ours.second);
    }
    QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join("; ") + QStringLiteral(" against %1..%2").arg(reference.first).arg(reference.second)));
}

namespace {

// What the queue table held each time the watched widget was painted.
class PaintWatcher : public QObject
{
    Q_OBJECT

public:
    // Parented to the watched widget, so it is deleted with it; the filter only records and
    // returns false, so every paint still goes through.
    PaintWatcher(QWidget *watched, QTableWidget *table)
        : QObject(watched), m_table(table)
    {
        watched->installEventFilter(this);
    }
    // One entry per paint of the watched widget, in the order the paints came.
    QList<int> rowCounts;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rowCounts.append(m_table->rowCount());
        return false;
    }

private:
    QTableWidget *m_table;
};

// Names from the first column of the rows that belong to ours, in table order; every other queue
// is skipped.
QStringList listedOf(VelDialog &dialog, const QStringList &ours)
{
    QStringList rows;
    QTableWidget *table = DialogTestEnv::printerTable(dialog);
    for (int row = 0; row < table->rowCount(); ++row) {
        if (ours.contains(table->item(row, 0)->text()))
            rows.append(table->item(row, 0)->text());
    }
    return rows;
}

} // namespace

void tst_VelDialog::listingWaitsForThePaintedWindow()
{
    // CUPS orders by name: the second queue is listed first.
    const QStringList ours{TestQueues::uniqueName("qb_paint_b"), TestQueues::uniqueName("qb_paint_a"),
                           TestQueues::uniqueName("qb_paint_other")};
    QVERIFY(env.queues->add(ours[0], DialogTestEnv::fixture("maker.ppd")));
    QVERIFY(env.queues->add(ours[1], DialogTestEnv::fixture("partner.ppd")));
    QVERIFY(env.queues->add(ours[2], DialogTestEnv::fixture("othermaker.ppd")));
    QStringList listedAtOnce;
    {
        VelDialog dialog;
        listedAtOnce = listedOf(dialog, ours);
    }
    // The queue made from othermaker.ppd is expected to be absent, and the other two appear in
    // name order.
    QCOMPARE(listedAtOnce, (QStringList{ours[1], ours[0]}));

    // AfterShown defers reading the queues until the window is shown, so the table starts empty
    // under the reading notice.
    VelDialog dialog(nullptr, VelDialog::Listing::AfterShown);
    QTableWidget *table = DialogTestEnv::printerTable(dialog);
    QLabel *notice = nullptr;
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->accessibleName() == QLatin1String("lblReadingPrinters"))
            notice = label;
    }
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("Reading the printers..."));
    QCOMPARE(table->rowCount(), 0);
    // Cleared so the later checks show that the deferred listing filled it again.
    listedPrinters.clear();
    // Installed before show() so the first paint of the notice is recorded.
    PaintWatcher watcher(notice, table);
    dialog.show();
    // Up to 60 s is allowed while the event loop runs the deferred listing.
    QTRY_VERIFY_WITH_TIMEOUT(!listedOf(dialog, ours).isEmpty(), 60000);
    // The notice was on screen before the first row came.
    QVERIFY(!watcher.rowCounts.isEmpty());
    QCOMPARE(watcher.rowCounts.first(), 0);
    QVERIFY(notice->isHidden());
    QCOMPARE(listedOf(dialog, ours), listedAtOnce);
    for (const QString &name : ours)
        QVERIFY(listedPrinters.contains(name));
    // The deferred listing makes no row current and chooses no printer.
    QCOMPARE(table->currentRow(), -1);
    QVERIFY(!currentOptionModel);
    QVERIFY(DialogTestEnv::choose(dialog, ours[1]));
    QVERIFY(currentOptionModel);
    QCOMPARE(currentOptionModel->printerName(), ours[1]);
}

// Replaces the icon and text of tab 0 and grabs only that tab's rectangle, so the picture depends
// on the given icon and title; ARGB32 lets pixels be compared directly.
static QImage tabPicture(QTabBar *bar, const QIcon &icon, const QString &title)
{
    bar->setTabIcon(0, icon);
    bar->setTabText(0, title);
    return bar->grab(bar->tabRect(0)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every page's conflict mark is drawn in the tab strip beside its glyph, not
// over it nor over the tab's title.
void tst_VelDialog::conflictMarkHidesNeitherIconNorTitle()
{
    VelDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTabBar *bar = dialog.tabs()->tabBar();
    // The widest capital first: the title starts where a mark could reach.
    const QString title = QStringLiteral("Quorvane");
    // Baselines: a pixel that differs between bare and titleOnly belongs to the title, and one
    // that differs between titleOnly and normal belongs to the glyph.
    const QImage bare = tabPicture(bar, QIcon(), QString());
    const QImage titleOnly = tabPicture(bar, QIcon(), title);
    QStringList hidden;
    for (Tab *page : dialog.pageList()) {
        const QImage normal = tabPicture(bar, page->tabIcon(), title);
        const QImage conflict = tabPicture(bar, page->constraintTabIcon(), title);
        int markPixels = 0;
        int overGlyph = 0;
        int overTitle = 0;
        for (int y = 0; y < normal.height(); ++y) {
            for (int x = 0; x < normal.width(); ++x) {
                // Pixels the conflict icon leaves as in the normal picture are not part of the
                // mark.
                if (conflict.pixel(x, y) == normal.pixel(x, y))
                    continue;
                ++markPixels;
                if (normal.pixel(x, y) != titleOnly.pixel(x, y))
                    ++overGlyph;
                if (titleOnly.pixel(x, y) != bare.pixel(x, y))
                    ++overTitle;
            }
        }
        // A page is reported if its conflict icon changes nothing, or changes any pixel of the
        // glyph or of the title.
        if (markPixels == 0 || overGlyph > 0 || overTitle > 0)
            hidden << QStringLiteral("%1: %2 mark pixels, %3 over the icon, %4 over the title")
                          .arg(QLatin1String(page->metaObject()->className()))
                          .arg(markPixels).arg(overGlyph).arg(overTitle);
    }
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join("; ")));
}

void tst_VelDialog::privilegedOutcomeIsToldByTheWindow_data()
{
    // sudo is the script run by the fake sudo tool, boxes the boxes expected in order, closed
    // whether OK ends with the window closed.
    QTest::addColumn<QByteArray>("sudo");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("closed");
    QTest::newRow("stored") << QByteArray("exit 0") << QStringList{"Success|Settings applied."} << true;
    // A refused run gives the authorization error, leaves the window open and leaves lpoptions
    // unrun.
    QTest::newRow("refused") << QByteArray("exit 1") << QStringList{"Error|Could not authorize."} << false;
}

// OK with a changed installable option: the prompt runs the tool once and
// hands its outcome back; the window writes the page options after a stored
// run and tells the outcome once, after the prompt has gone.
void tst_VelDialog::privilegedOutcomeIsToldByTheWindow()
{
    QFETCH(QByteArray, sudo);
    QFETCH(QStringList, boxes);
    QFETCH(bool, closed);
    const QString queue = TestQueues::uniqueName("qb_outcome");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("installable.ppd")));
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    auto *feeder = findByAccessibleName<QCheckBox>(dialog.pageList().at(0), "chkBxOption17");
    QVERIFY(feeder);
    // Toggling this checkbox on the first page gives the changed option that OK must pass through
    // the prompt.
    feeder->setChecked(!feeder->isChecked());
    FakeProgram fakeSudo("sudo", sudo);
    // lpoptions is replaced as well; its runs() is compared with 1 or 0 at the end.
    FakeProgram lpoptions("lpoptions", "exit 0");
    int prompts = 0;
    // Whether a box was up while the prompt still was.
    bool boxOverPrompt = false;
    // Called for each modal. A prompt gets typing and a click queued and the callback returns
    // true; for any other modal it notes whether a prompt is still visible and returns false.
    closer.onModal = [&](QWidget *modal) {
        auto *prompt = qobject_cast<PasswordPrompt *>(modal);
        if (!prompt) {
            for (QWidget *window : QApplication::topLevelWidgets())
                boxOverPrompt = boxOverPrompt || (qobject_cast<PasswordPrompt *>(window) && window->isVisible());
            return false;
        }
        ++prompts;
        // Queued so the text and the click happen later in the event loop rather than inside this
        // callback.
        QMetaObject::invokeMethod(
            prompt,
            [prompt] {
                prompt->findChild<QLineEdit *>()->setText("secret");
                prompt->findChild<QPushButton *>()->click();
            },
            Qt::QueuedConnection);
        return true;
    };
    buttonBox(dialog)->button(QDialogButtonBox::Ok)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    // Exactly one prompt for one press of OK.
    QCOMPARE(prompts, 1);
    QCOMPARE(closer.seen, boxes);
    QVERIFY(!boxOverPrompt);
    QCOMPARE(lpoptions.runs(), closed ? 1 : 0);
    // The window closes only after a stored run.
    QCOMPARE(!dialog.isVisible(), closed);
}

QTEST_MAIN(tst_VelDialog)
#include "tst_veldialog.moc"
