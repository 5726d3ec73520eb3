#include "constraintpass.h"
#include "cupsqueues_fixture.h"
#include "globals.h"
#include "modalcloser.h"
#include "optionmodel.h"
#include "tab.h"
#include "testfiles.h"
#include "veldialog.h"
#include "veltabwidget.h"

#include <QtTest>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

// Apply, OK and the constraint passes of the main dialog against the real cupsd.
class tst_Apply : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void applyWritesTheTopLevelOptions();
    void okAppliesAndCloses();
    void firstVisitWritesOnce();
    void applyWithoutPrinter();
    void applyOnRemovedQueueWritesNothing();
    void writeFailures_data();
    void writeFailures();
    void chosenQueueRemovedWhileOpen();
    void cascadeSettles();
    void conflictDisablesTheApplyButtons();

private:
    QString fixture(const QString &name) const { return qEnvironmentVariable("QB_FIXTURES") + "/queues/" + name; }
    void choose(VelDialog &dialog, const QString &queue);
    QComboBox *combo(VelDialog &dialog, const QString &accessibleName) const;
    QPushButton *stdButton(VelDialog &dialog, QDialogButtonBox::StandardButton which) const
    {
        return dialog.findChild<QDialogButtonBox *>()->button(which);
    }
    QString defaultsOf(const QString &queue) const;
    void selectText(QComboBox *box, const QString &text) const;

    QTemporaryDir m_home;
    QString m_userDir;
    TestQueues *m_queues = nullptr;
};

void tst_Apply::initTestCase()
{
    qputenv("HOME", m_home.path().toUtf8());
}

void tst_Apply::init()
{
    static int round = 0;
    qputenv("USER", QStringLiteral("qbapply-%1-%2").arg(QCoreApplication::applicationPid()).arg(++round).toUtf8());
    m_userDir = perUserDirectory();
    QVERIFY(QDir().mkpath(m_userDir));
    QVERIFY(writeBytes(m_userDir + "Settings", "Telemetry=False\n"));
    m_queues = new TestQueues;
}

void tst_Apply::cleanup()
{
    delete m_queues;
    m_queues = nullptr;
    QDir(m_userDir).removeRecursively();
}

void tst_Apply::choose(VelDialog &dialog, const QString &queue)
{
    QTableWidget *table = dialog.findChild<QTableWidget *>();
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == queue) {
            table->setCurrentCell(row, 0);
            return;
        }
    }
    QFAIL(qPrintable("not listed: " + queue));
}

QComboBox *tst_Apply::combo(VelDialog &dialog, const QString &accessibleName) const
{
    for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
        if (box->accessibleName() == accessibleName)
            return box;
    }
    return nullptr;
}

void tst_Apply::selectText(QComboBox *box, const QString &text) const
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

QString tst_Apply::defaultsOf(const QString &queue) const
{
    QString out;
    TestQueues::run("lpoptions", {"-p", queue}, &out);
    return out;
}

void tst_Apply::applyWritesTheTopLevelOptions()
{
    const QString queue = TestQueues::uniqueName("qb_apply");
    QVERIFY(m_queues->add(queue, fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    choose(dialog, queue);
    QComboBox *size = combo(dialog, "cmbBxPageSize");
    QVERIFY(size);
    selectText(size, "Letter");
    stdButton(dialog, QDialogButtonBox::Apply)->click();

    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    const QStringList defaults = defaultsOf(queue).split(' ');
    QVERIFY(defaults.contains("PageSize=Letter"));
    QVERIFY(defaults.contains("Duplex=None"));
    // Keys that are not options of the PPD's groups never reach CUPS.
    for (const QString &entry : defaults) {
        for (const char *key : {"MediaSize=", "ImageableArea=", "PaperDimension=", "cStpl=", "QTX"})
            QVERIFY2(!entry.startsWith(QLatin1String(key)), qPrintable(entry));
    }
    const QByteArray stored = readBytes(m_userDir + queue + ".cfg");
    QVERIFY2(stored.contains("PageSize=Letter\n"), stored.constData());
    QVERIFY2(stored.contains("MediaSize=Letter\n"), stored.constData());
}

void tst_Apply::okAppliesAndCloses()
{
    const QString queue = TestQueues::uniqueName("qb_ok");
    QVERIFY(m_queues->add(queue, fixture("maker.ppd")));
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    choose(dialog, queue);
    selectText(combo(dialog, "cmbBxPageSize"), "Letter");
    stdButton(dialog, QDialogButtonBox::Ok)->click();
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    QVERIFY(!dialog.isVisible());
    QVERIFY(defaultsOf(queue).split(' ').contains("PageSize=Letter"));
}

void tst_Apply::firstVisitWritesOnce()
{
    const QString first = TestQueues::uniqueName("qb_visit");
    const QString second = TestQueues::uniqueName("qb_visit");
    QVERIFY(m_queues->add(first, fixture("maker.ppd")));
    QVERIFY(m_queues->add(second, fixture("partner.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    choose(dialog, first);
    const QString file = m_userDir + first + ".cfg";
    QVERIFY(QFile::exists(file));
    QVERIFY(writeBytes(file, "PageSize=Letter\n"));
    choose(dialog, second);
    choose(dialog, first);
    // The stored file was read back, not written again.
    QCOMPARE(readBytes(file), QByteArray("PageSize=Letter\n"));
    QCOMPARE(combo(dialog, "cmbBxPageSize")->currentText(), QStringLiteral("Letter"));
    QCOMPARE(closer.seen, QStringList());
}

void tst_Apply::applyWithoutPrinter()
{
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    dialog.slotButtonApply();
    QCOMPARE(closer.seen, QStringList{"|Select a printer."});
    // OK closes after the message.
    dialog.accept();
    QVERIFY(!dialog.isVisible());
}

void tst_Apply::applyOnRemovedQueueWritesNothing()
{
    const QString queue = TestQueues::uniqueName("qb_removed");
    QVERIFY(m_queues->add(queue, fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    choose(dialog, queue);
    QVERIFY(QFile::remove(m_userDir + queue + ".cfg"));
    QVERIFY(m_queues->remove(queue));
    dialog.slotButtonApply();
    QVERIFY(closer.seen.contains("Error|Error: Printer does not exist or lpoptions failed."));
    QVERIFY(!closer.seen.contains("Success|Settings applied."));
    QVERIFY(!QFile::exists(m_userDir + queue + ".cfg"));
    QCOMPARE(dialog.tabs()->currentIndex(), 0);
}

void tst_Apply::writeFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("settings file cannot be written") << "readonly-dir";
    QTest::newRow("PPD gone from CUPS") << "raw-queue";
}

void tst_Apply::writeFailures()
{
    QFETCH(QString, failure);
    const QString queue = TestQueues::uniqueName("qb_fail");
    QVERIFY(m_queues->add(queue, fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    choose(dialog, queue);
    QVERIFY(defaultsOf(queue).split(' ').contains("PageSize=A4"));
    selectText(combo(dialog, "cmbBxPageSize"), "Letter");
    if (failure == "readonly-dir")
        QVERIFY(QFile::setPermissions(m_userDir, QFile::ReadOwner | QFile::ExeOwner));
    else
        QVERIFY(TestQueues::run("lpadmin", {"-p", queue, "-m", "raw"}));

    dialog.slotButtonApply();
    QFile::setPermissions(m_userDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(closer.seen.contains("Error|Error: Printer does not exist or lpoptions failed."));
    QVERIFY(!closer.seen.contains("Success|Settings applied."));
    QVERIFY(!defaultsOf(queue).contains("PageSize=Letter"));
    if (failure == "readonly-dir")
        QVERIFY(readBytes(m_userDir + queue + ".cfg").contains("PageSize=A4\n"));
}

void tst_Apply::chosenQueueRemovedWhileOpen()
{
    const QString queue = TestQueues::uniqueName("qb_vanish");
    QVERIFY(m_queues->add(queue, fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    choose(dialog, queue);
    QVERIFY(m_queues->remove(queue));
    selectText(combo(dialog, "cmbBxPageSize"), "Letter");

    QCOMPARE(closer.seen,
             QStringList{"Error|It looks like your installed printers have changed.\nReloading list now."});
    QVERIFY(!currentOptionModel);
    QVERIFY(!dialog.tabs()->isTabEnabled(1));
    QCOMPARE(dialog.findChild<QTableWidget *>()->currentRow(), -1);
    // Nothing further happens at the next pass.
    dialog.setConstraints();
    QCOMPARE(closer.seen.size(), 1);
}

void tst_Apply::cascadeSettles()
{
    const QString queue = TestQueues::uniqueName("qb_cascade");
    QVERIFY(m_queues->add(queue, fixture("cascade.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    choose(dialog, queue);
    QCOMPARE(combo(dialog, "cmbBxPageSize")->currentText(), QStringLiteral("A4"));
    QCOMPARE(combo(dialog, "cmbBxOutputBin")->currentText(), QStringLiteral("Top tray"));

    // Manual feed rules out A4; Letter then rules out the top tray.
    selectText(combo(dialog, "cmbBxInputSlot"), "Manual feed");
    QCOMPARE(combo(dialog, "cmbBxPageSize")->currentText(), QStringLiteral("Letter"));
    QCOMPARE(combo(dialog, "cmbBxOutputBin")->currentText(), QStringLiteral("Side tray"));
    for (zOption *option : currentOptionModel->options()) {
        if (option->currentChoice())
            QVERIFY2(!option->currentChoice()->isConstrained(), qPrintable(option->keyword()));
    }
    QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(noConflicts);
    QCOMPARE(closer.seen, QStringList());
}

void tst_Apply::conflictDisablesTheApplyButtons()
{
    const QString queue = TestQueues::uniqueName("qb_conflict");
    QVERIFY(m_queues->add(queue, fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    choose(dialog, queue);
    Tab *basic = dialog.pageList().at(1);
    QComboBox *size = combo(dialog, "cmbBxPageSize");
    QLabel mark("Media size:", basic);
    const QImage normalIcon = dialog.tabs()->tabIcon(1).pixmap(28).toImage();

    basic->addCustomMark(size, &mark);
    dialog.setConstraints();
    QVERIFY(!stdButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(!noConflicts);
    QCOMPARE(dialog.tabs()->tabIcon(1).pixmap(28).toImage(), basic->constraintTabIcon().pixmap(28).toImage());
    QVERIFY(normalIcon != basic->constraintTabIcon().pixmap(28).toImage());

    basic->removeCustomMark(size);
    dialog.setConstraints();
    QVERIFY(stdButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(noConflicts);
    QCOMPARE(dialog.tabs()->tabIcon(1).pixmap(28).toImage(), normalIcon);
}

QTEST_MAIN(tst_Apply)
#include "tst_apply.moc"
