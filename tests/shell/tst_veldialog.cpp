#include "cupsqueues.h"
#include "cupsqueues_fixture.h"
#include "globals.h"
#include "modalcloser.h"
#include "optionmodel.h"
#include "printertab.h"
#include "tab.h"
#include "testfiles.h"
#include "veldialog.h"
#include "veltabwidget.h"

#include <QtTest>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

// The main dialog against the real cupsd, as an ordinary user.
class tst_VelDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startState();
    void firstStartAsksForConsent();
    void choosingAPrinter();
    void vanishedQueueGivesNoPrinter();
    void unreadablePPDGivesNoPrinter();
    void refreshKeepsTheChosenPrinterByName();

private:
    QString fixture(const QString &name) const { return qEnvironmentVariable("QB_FIXTURES") + "/queues/" + name; }
    int rowOf(VelDialog &dialog, const QString &queue) const;
    void choose(VelDialog &dialog, const QString &queue);
    QPushButton *button(VelDialog &dialog, const QString &text) const;
    QDialogButtonBox *buttonBox(VelDialog &dialog) const { return dialog.findChild<QDialogButtonBox *>(); }

    QTemporaryDir m_home;
    QString m_userDir;
    TestQueues *m_queues = nullptr;
};

void tst_VelDialog::initTestCase()
{
    // lpoptions keeps a user's defaults under HOME: one of our own.
    qputenv("HOME", m_home.path().toUtf8());
}

void tst_VelDialog::init()
{
    static int round = 0;
    qputenv("USER", QStringLiteral("qbdialog-%1-%2").arg(QCoreApplication::applicationPid()).arg(++round).toUtf8());
    m_userDir = perUserDirectory();
    QVERIFY(QDir().mkpath(m_userDir));
    // An answered data-collection question keeps the start-up dialog away.
    QVERIFY(writeBytes(m_userDir + "Settings", "Telemetry=False\n"));
    m_queues = new TestQueues;
}

void tst_VelDialog::cleanup()
{
    delete m_queues;
    m_queues = nullptr;
    QDir(m_userDir).removeRecursively();
}

int tst_VelDialog::rowOf(VelDialog &dialog, const QString &queue) const
{
    QTableWidget *table = dialog.findChild<QTableWidget *>();
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == queue)
            return row;
    }
    return -1;
}

void tst_VelDialog::choose(VelDialog &dialog, const QString &queue)
{
    const int row = rowOf(dialog, queue);
    QVERIFY2(row >= 0, qPrintable(queue));
    dialog.findChild<QTableWidget *>()->setCurrentCell(row, 0);
}

QPushButton *tst_VelDialog::button(VelDialog &dialog, const QString &text) const
{
    for (QPushButton *push : dialog.findChildren<QPushButton *>()) {
        if (push->text() == text)
            return push;
    }
    return nullptr;
}

void tst_VelDialog::startState()
{
    const QString queue = TestQueues::uniqueName("qb_start");
    QVERIFY(m_queues->add(queue, fixture("maker.ppd")));
    VelDialog dialog;
    QVERIFY(!currentOptionModel);
    VelTabWidget *tabs = dialog.tabs();
    QCOMPARE(tabs->tabText(0), QStringLiteral("Printer"));
    QVERIFY(tabs->isTabEnabled(0));
    for (int i = 1; i < tabs->count(); ++i)
        QVERIFY(!tabs->isTabEnabled(i));
    QVERIFY(!buttonBox(dialog)->button(QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!buttonBox(dialog)->button(QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(!button(dialog, "Save As...")->isEnabled());
    QVERIFY(!button(dialog, "Profiles...")->isEnabled());
    QVERIFY(rowOf(dialog, queue) >= 0);
    QVERIFY(listedPrinters.contains(queue));

    // Showing the dialog and pressing Tab chooses no printer.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Tab);
    QTest::keyClick(&dialog, Qt::Key_Down);
    QVERIFY(!currentOptionModel);
    QCOMPARE(dialog.findChild<QTableWidget *>()->currentRow(), -1);
}

void tst_VelDialog::firstStartAsksForConsent()
{
    QVERIFY(QFile::remove(m_userDir + "Settings"));
    ModalCloser closer;
    {
        VelDialog dialog;
    }
    QCOMPARE(closer.seen, QStringList{"dialog|Data Collection"});
    // Cancelled: the question comes back at the next start.
    QVERIFY(!QFile::exists(m_userDir + "Settings"));
}

void tst_VelDialog::choosingAPrinter()
{
    const QString queue = TestQueues::uniqueName("qb_choose");
    QVERIFY(m_queues->add(queue, fixture("maker.ppd")));
    VelDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.tabs()->tabBar()->tabRect(1).height(), 0);
    ModalCloser closer;
    choose(dialog, queue);

    QVERIFY(currentOptionModel);
    // The Basic tab, now enabled, takes its room in the strip again.
    QCOMPARE(dialog.tabs()->tabBar()->tabRect(1).height(), 49);
    QCOMPARE(currentOptionModel->printerName(), queue);
    QCOMPARE(currentProfilePath, m_userDir + queue + ".cfg");
    QCOMPARE(dialog.windowTitle(), "Velmora Quillboard - " + queue);
    for (int i = 0; i < dialog.tabs()->count(); ++i)
        QCOMPARE(dialog.tabs()->isTabEnabled(i), dialog.pageList().at(i)->isSupported());
    QVERIFY(dialog.tabs()->isTabEnabled(1));
    QVERIFY(button(dialog, "Profiles...")->isEnabled());
    QVERIFY(buttonBox(dialog)->button(QDialogButtonBox::Apply)->isEnabled());
    QCOMPARE(closer.seen, QStringList());

    // The first visit stored the settings file and the lpoptions defaults.
    const QByteArray stored = readBytes(m_userDir + queue + ".cfg");
    QVERIFY2(stored.contains("PageSize=A4\n"), stored.constData());
    QString defaults;
    QVERIFY(TestQueues::run("lpoptions", {"-p", queue}, &defaults));
    QVERIFY2(defaults.contains("PageSize=A4"), qPrintable(defaults));
}

void tst_VelDialog::vanishedQueueGivesNoPrinter()
{
    const QString kept = TestQueues::uniqueName("qb_kept");
    const QString gone = TestQueues::uniqueName("qb_gone");
    QVERIFY(m_queues->add(kept, fixture("maker.ppd")));
    QVERIFY(m_queues->add(gone, fixture("partner.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    choose(dialog, kept);
    QVERIFY(currentOptionModel);
    QVERIFY(m_queues->remove(gone));
    choose(dialog, gone);

    QVERIFY(!currentOptionModel);
    QCOMPARE(currentProfilePath, QString());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora Quillboard"));
    QVERIFY(!button(dialog, "Profiles...")->isEnabled());
    QVERIFY(!buttonBox(dialog)->button(QDialogButtonBox::Ok)->isEnabled());
    for (int i = 1; i < dialog.tabs()->count(); ++i)
        QVERIFY(!dialog.tabs()->isTabEnabled(i));
    QCOMPARE(rowOf(dialog, gone), -1);
    QCOMPARE(closer.seen,
             QStringList{"Error|It looks like your installed printers have changed.\nReloading list now."});
}

void tst_VelDialog::unreadablePPDGivesNoPrinter()
{
    const QString queue = TestQueues::uniqueName("qb_noppd");
    QVERIFY(m_queues->add(queue, fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    // The queue stays, but CUPS no longer has a PPD for it.
    QVERIFY(TestQueues::run("lpadmin", {"-p", queue, "-m", "raw"}));
    choose(dialog, queue);
    QVERIFY(!currentOptionModel);
    QCOMPARE(currentProfilePath, QString());
    QVERIFY(!dialog.tabs()->isTabEnabled(1));
    QVERIFY(!QFile::exists(m_userDir + queue + ".cfg"));
}

void tst_VelDialog::refreshKeepsTheChosenPrinterByName()
{
    const QString first = TestQueues::uniqueName("qb_b");
    QVERIFY(m_queues->add(first, fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    choose(dialog, first);
    QVERIFY(currentOptionModel);
    // A queue that CUPS lists before ours shifts the rows.
    const QString added = TestQueues::uniqueName("qb_a");
    QVERIFY(m_queues->add(added, fixture("partner.ppd")));
    dialog.setConstraints();
    QTableWidget *table = dialog.findChild<QTableWidget *>();
    QVERIFY(rowOf(dialog, added) >= 0);
    QCOMPARE(table->item(table->currentRow(), 0)->text(), first);
    QCOMPARE(currentOptionModel->printerName(), first);
    QCOMPARE(closer.seen, QStringList());
}

QTEST_MAIN(tst_VelDialog)
#include "tst_veldialog.moc"
