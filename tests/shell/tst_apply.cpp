#include "constraintpass.h"
#include "dialogtestenv.h"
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

#include <cerrno>
#include <cstring>

// Apply, OK and the constraint passes of the main dialog against the real cupsd.
class tst_Apply : public QObject
{
    Q_OBJECT

private slots:
    void init() { env.start("qbapply"); }
    void cleanup() { env.finish(); }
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
    QPushButton *stdButton(VelDialog &dialog, QDialogButtonBox::StandardButton which) const
    {
        return dialog.findChild<QDialogButtonBox *>()->button(which);
    }
    void selectText(QComboBox *box, const QString &text) const
    {
        QVERIFY(box);
        const int index = box->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        box->setCurrentIndex(index);
    }

    DialogTestEnv env;
};

void tst_Apply::applyWritesTheTopLevelOptions()
{
    const QString queue = TestQueues::uniqueName("qb_apply");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QComboBox *size = DialogTestEnv::combo(dialog, "cmbBxPageSize");
    QVERIFY(size);
    selectText(size, "Letter");
    stdButton(dialog, QDialogButtonBox::Apply)->click();

    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    const QStringList defaults = DialogTestEnv::defaultsOf(queue).split(' ');
    QVERIFY(defaults.contains("PageSize=Letter"));
    QVERIFY(defaults.contains("Duplex=None"));
    // Keys that are not options of the PPD's groups never reach CUPS.
    for (const QString &entry : defaults) {
        for (const char *key : {"MediaSize=", "ImageableArea=", "PaperDimension=", "cStpl=", "QTX"})
            QVERIFY2(!entry.startsWith(QLatin1String(key)), qPrintable(entry));
    }
    const QByteArray stored = readBytes(env.userDir + queue + ".cfg");
    QVERIFY2(stored.contains("PageSize=Letter\n"), stored.constData());
    QVERIFY2(stored.contains("MediaSize=Letter\n"), stored.constData());
}

void tst_Apply::okAppliesAndCloses()
{
    const QString queue = TestQueues::uniqueName("qb_ok");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    selectText(DialogTestEnv::combo(dialog, "cmbBxPageSize"), "Letter");
    stdButton(dialog, QDialogButtonBox::Ok)->click();
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    QVERIFY(!dialog.isVisible());
    QVERIFY(DialogTestEnv::defaultsOf(queue).split(' ').contains("PageSize=Letter"));
}

void tst_Apply::firstVisitWritesOnce()
{
    const QString first = TestQueues::uniqueName("qb_visit");
    const QString second = TestQueues::uniqueName("qb_visit");
    QVERIFY(env.queues->add(first, DialogTestEnv::fixture("maker.ppd")));
    QVERIFY(env.queues->add(second, DialogTestEnv::fixture("partner.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, first));
    const QString file = env.userDir + first + ".cfg";
    QVERIFY(QFile::exists(file));
    QVERIFY(writeBytes(file, "PageSize=Letter\n"));
    QVERIFY(DialogTestEnv::choose(dialog, second));
    QVERIFY(DialogTestEnv::choose(dialog, first));
    // The stored file was read back, not written again.
    QCOMPARE(readBytes(file), QByteArray("PageSize=Letter\n"));
    QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxPageSize")->currentText(), QStringLiteral("Letter"));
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
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(QFile::remove(env.userDir + queue + ".cfg"));
    QVERIFY(env.queues->remove(queue));
    dialog.slotButtonApply();
    QVERIFY(closer.seen.contains("Error|Error: Printer does not exist or lpoptions failed."));
    QVERIFY(!closer.seen.contains("Success|Settings applied."));
    QVERIFY(!QFile::exists(env.userDir + queue + ".cfg"));
    QCOMPARE(dialog.tabs()->currentIndex(), 0);
}

void tst_Apply::writeFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("read-only settings folder") << "readonly-dir";
    QTest::newRow("a folder in place of the settings file") << "dir-in-place";
    QTest::newRow("PPD gone from CUPS") << "raw-queue";
}

// Our own copy failing never keeps the printer from its defaults; the user
// hears which file failed and why, and the old copy stays as it was.
void tst_Apply::writeFailures()
{
    QFETCH(QString, failure);
    const QString queue = TestQueues::uniqueName("qb_fail");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::defaultsOf(queue).split(' ').contains("PageSize=A4"));
    selectText(DialogTestEnv::combo(dialog, "cmbBxPageSize"), "Letter");
    const QString stored = env.userDir + queue + ".cfg";
    const QByteArray before = readBytes(stored);
    QString reason;
    if (failure == "readonly-dir") {
        QVERIFY(QFile::setPermissions(env.userDir, QFile::ReadOwner | QFile::ExeOwner));
        reason = QString::fromLocal8Bit(strerror(EACCES));
    } else if (failure == "dir-in-place") {
        QVERIFY(QFile::remove(stored));
        QVERIFY(QDir().mkdir(stored));
        reason = QString::fromLocal8Bit(strerror(EISDIR));
    } else {
        QVERIFY(TestQueues::run("lpadmin", {"-p", queue, "-m", "raw"}));
    }

    dialog.slotButtonApply();
    QFile::setPermissions(env.userDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!closer.seen.contains("Success|Settings applied."));
    if (failure == "raw-queue") {
        QVERIFY(closer.seen.contains("Error|Error: Printer does not exist or lpoptions failed."));
        QVERIFY(!DialogTestEnv::defaultsOf(queue).contains("PageSize=Letter"));
        return;
    }
    const QString expected = QStringLiteral("Error|The printer's defaults were set, but your settings could not be "
                                            "saved.\nCould not save %1: %2").arg(stored, reason);
    QVERIFY2(closer.seen.contains(expected), qPrintable(closer.seen.join('\n')));
    QVERIFY(DialogTestEnv::defaultsOf(queue).split(' ').contains("PageSize=Letter"));
    if (failure == "readonly-dir") {
        QCOMPARE(readBytes(stored), before);
        QCOMPARE(QDir(env.userDir).entryList(QDir::Files | QDir::Hidden).size(), 2); // Settings and the copy
    } else {
        QVERIFY(QFileInfo(stored).isDir());
    }
}

void tst_Apply::chosenQueueRemovedWhileOpen()
{
    const QString queue = TestQueues::uniqueName("qb_vanish");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(env.queues->remove(queue));
    selectText(DialogTestEnv::combo(dialog, "cmbBxPageSize"), "Letter");

    QCOMPARE(closer.seen,
             QStringList{"Error|It looks like your installed printers have changed.\nReloading list now."});
    QVERIFY(!currentOptionModel);
    QVERIFY(!dialog.tabs()->isTabEnabled(1));
    QCOMPARE(DialogTestEnv::printerTable(dialog)->currentRow(), -1);
    // Nothing further happens at the next pass.
    dialog.setConstraints();
    QCOMPARE(closer.seen.size(), 1);
}

void tst_Apply::cascadeSettles()
{
    const QString queue = TestQueues::uniqueName("qb_cascade");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("cascade.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxPageSize")->currentText(), QStringLiteral("A4"));
    QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxOutputBin")->currentText(), QStringLiteral("Top tray"));

    // Manual feed rules out A4; Letter then rules out the top tray.
    selectText(DialogTestEnv::combo(dialog, "cmbBxInputSlot"), "Manual feed");
    QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxPageSize")->currentText(), QStringLiteral("Letter"));
    QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxOutputBin")->currentText(), QStringLiteral("Side tray"));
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
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    Tab *basic = dialog.pageList().at(1);
    QComboBox *size = DialogTestEnv::combo(dialog, "cmbBxPageSize");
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
