/*
 * Drives the main dialog end to end against a running CUPS. Each test adds a uniquely named queue
 * from a PPD fixture, opens a fresh dialog, chooses the queue, edits combos or switches, then
 * presses Apply or OK and waits for the dialog to settle. Results are checked in three places: the
 * message boxes recorded by the ModalCloser as kind|text entries, the queue's defaults as CUPS
 * reports them, and the per-queue .cfg file under the environment's user folder. Failures are
 * forced by removing or replacing queues, changing folder permissions, shadowing lpoptions with a
 * fake program or lowering the process limit.
 */
#include "constraintpass.h"
#include "dialogtestenv.h"
#include "fakeprogram.h"
#include "globals.h"
#include "modalcloser.h"
#include "optionmodel.h"
#include "tab.h"
#include "testfiles.h"
#include "veldialog.h"
#include "veltabwidget.h"
#include "velbuttongroup.h"
#include "velcheckboxbutton.h"
#include "widgetfinder.h"

#include <QtTest>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/resource.h>

// Apply, OK and the constraint passes of the main dialog against the real cupsd.
class tst_Apply : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function and each data row, so every
    // row of writeFailures and replacedQueueIsNotWritten gets its own start and finish of the
    // environment.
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
    void quotesInChoicesStayInTheirOption();
    void replacedQueueIsNotWritten_data();
    void replacedQueueIsNotWritten();
    void cascadeSettles();
    void conflictDisablesTheApplyButtons();
    void finishingAndLayoutReachCups();
    void bothFoldsDisableTheApplyButtons();
    void printerCheckWithoutAThreadStillRuns();

private:
    // Looks up the standard button by role in the dialog's button box; the dialog must contain a
    // QDialogButtonBox, since the result of findChild is dereferenced directly.
    QPushButton *stdButton(VelDialog &dialog, QDialogButtonBox::StandardButton which) const
    {
        return dialog.findChild<QDialogButtonBox *>()->button(which);
    }
    // QVERIFY in this helper returns from the helper only, so the failure is recorded but the
    // calling test keeps running; findText matches the text shown in the combo, not the PPD choice
    // keyword.
    void selectText(QComboBox *box, const QString &text) const
    {
        QVERIFY(box);
        const int index = box->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        box->setCurrentIndex(index);
    }

    // Used as a path prefix as userDir + queue + ".cfg", so it carries its trailing separator;
    // queues adds and removes CUPS queues for the test.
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
    // The checks below run only after settle returns true, so the apply's message box and file
    // writes have happened by then.
    QVERIFY(DialogTestEnv::settle(dialog));

    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    // The defaults come back as one space-separated string; splitting into whole key=value entries
    // makes contains an exact match, so PageSize=Letter cannot be satisfied by a longer entry.
    const QStringList defaults = DialogTestEnv::defaultsOf(queue).split(' ');
    QVERIFY(defaults.contains("PageSize=Letter"));
    QVERIFY(defaults.contains("Duplex=None"));
    // Keys that are not options of the PPD's groups never reach CUPS.
    for (const QString &entry : defaults) {
        for (const char *key : {"MediaSize=", "ImageableArea=", "PaperDimension=", "cStpl=", "QTX"})
            QVERIFY2(!entry.startsWith(QLatin1String(key)), qPrintable(entry));
    }
    // The stored copy holds more than CUPS receives: MediaSize, which must not appear in the
    // defaults above, is written to the .cfg file.
    const QByteArray stored = readBytes(env.userDir + queue + ".cfg");
    QVERIFY2(stored.contains("PageSize=Letter\n"), stored.constData());
    QVERIFY2(stored.contains("MediaSize=Letter\n"), stored.constData());
}

void tst_Apply::okAppliesAndCloses()
{
    const QString queue = TestQueues::uniqueName("qb_ok");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    // Shown first, so the later isVisible check proves OK hid the window rather than it never
    // having been shown.
    dialog.show();
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    selectText(DialogTestEnv::combo(dialog, "cmbBxPageSize"), "Letter");
    stdButton(dialog, QDialogButtonBox::Ok)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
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
    // Choosing a queue for the first time creates its .cfg file.
    QVERIFY(QFile::exists(file));
    // Replaced by a single line, so any rewrite by the dialog on the next visit would show as
    // changed bytes.
    QVERIFY(writeBytes(file, "PageSize=Letter\n"));
    // Switching to another queue and back makes the first queue's visit a second one.
    QVERIFY(DialogTestEnv::choose(dialog, second));
    QVERIFY(DialogTestEnv::choose(dialog, first));
    // The stored file was read back, not written again.
    QCOMPARE(readBytes(file), QByteArray("PageSize=Letter\n"));
    // Letter comes from the edited file; maker.ppd's own default is A4, as writeFailures checks.
    QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxPageSize")->currentText(), QStringLiteral("Letter"));
    QCOMPARE(closer.seen, QStringList());
}

void tst_Apply::applyWithoutPrinter()
{
    VelDialog dialog;
    dialog.show();
    ModalCloser closer;
    // Invoked as a slot rather than by click, so the check does not depend on the Apply button's
    // state with no queue chosen.
    dialog.slotButtonApply();
    QVERIFY(DialogTestEnv::settle(dialog));
    // This entry has nothing before the bar, unlike the Success, Error and Warning entries
    // elsewhere.
    QCOMPARE(closer.seen, QStringList{"|Select a printer."});
    // OK closes after the message.
    dialog.accept();
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY(!dialog.isVisible());
}

void tst_Apply::applyOnRemovedQueueWritesNothing()
{
    const QString queue = TestQueues::uniqueName("qb_removed");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    // The file is removed first, so any .cfg found afterwards could only have been written by this
    // Apply.
    QVERIFY(QFile::remove(env.userDir + queue + ".cfg"));
    QVERIFY(env.queues->remove(queue));
    dialog.slotButtonApply();
    QVERIFY(DialogTestEnv::settle(dialog));
    // One event, one box, naming the queue.
    QCOMPARE(closer.seen, QStringList{QStringLiteral("Error|The printer %1 is no longer installed; nothing was "
                                                     "applied.\nReloading list now.").arg(queue)});
    QVERIFY(!QFile::exists(env.userDir + queue + ".cfg"));
    // After the reload, tab 0 is current again.
    QCOMPARE(dialog.tabs()->currentIndex(), 0);
}

void tst_Apply::writeFailures_data()
{
    // Each row names a failure set up in writeFailures: the first two break only the settings
    // file, the last two keep CUPS from taking the options.
    QTest::addColumn<QString>("failure");
    QTest::newRow("read-only settings folder") << "readonly-dir";
    QTest::newRow("a folder in place of the settings file") << "dir-in-place";
    QTest::newRow("PPD gone from CUPS") << "raw-queue";
    QTest::newRow("lpoptions exits non-zero") << "lpoptions-fails";
}

// Our own copy failing never keeps the printer from its defaults; the user
// hears which file failed and why, and the old copy stays as it was. When
// CUPS takes nothing (no PPD, lpoptions failing) the user hears that instead.
void tst_Apply::writeFailures()
{
    QFETCH(QString, failure);
    const QString queue = TestQueues::uniqueName("qb_fail");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    // A4 is checked before the edit, so PageSize=Letter in the defaults later can only come from
    // this Apply.
    QVERIFY(DialogTestEnv::defaultsOf(queue).split(' ').contains("PageSize=A4"));
    selectText(DialogTestEnv::combo(dialog, "cmbBxPageSize"), "Letter");
    const QString stored = env.userDir + queue + ".cfg";
    // Kept to show, in the read-only row, that the old copy is left byte for byte.
    const QByteArray before = readBytes(stored);
    QString reason;
    // The fake lpoptions exists only while this pointer holds it: set in the lpoptions-fails row
    // and reset after OK.
    std::unique_ptr<FakeProgram> lpoptions;
    if (failure == "readonly-dir") {
        // Owner read and execute without write: existing files can be listed and read but none
        // created; the expected reason is the local text for EACCES.
        QVERIFY(QFile::setPermissions(env.userDir, QFile::ReadOwner | QFile::ExeOwner));
        reason = QString::fromLocal8Bit(strerror(EACCES));
    } else if (failure == "dir-in-place") {
        // A folder at the file's path makes writing the file fail; the expected reason is the
        // local text for EISDIR.
        QVERIFY(QFile::remove(stored));
        QVERIFY(QDir().mkdir(stored));
        reason = QString::fromLocal8Bit(strerror(EISDIR));
    } else if (failure == "lpoptions-fails") {
        // The fake's body is exit 1, so every lpoptions call in this row fails.
        lpoptions.reset(new FakeProgram("lpoptions", "exit 1"));
    } else {
        // lpadmin -m raw turns the queue into a raw queue without a PPD, so CUPS has no options to
        // take.
        QVERIFY(TestQueues::run("lpadmin", {"-p", queue, "-m", "raw"}));
    }

    dialog.slotButtonApply();
    QVERIFY(DialogTestEnv::settle(dialog));
    // OK after a failed write keeps the window and what the user chose.
    dialog.show();
    stdButton(dialog, QDialogButtonBox::Ok)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY(dialog.isVisible());
    QCOMPARE(DialogTestEnv::combo(dialog, "cmbBxPageSize")->currentText(), QStringLiteral("Letter"));
    // The fake is dropped and write permission restored before the checks, because a failing
    // QVERIFY below returns at once and would otherwise leave both in place.
    lpoptions.reset();
    QFile::setPermissions(env.userDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!closer.seen.contains("Success|Settings applied."));
    // In these rows CUPS took nothing, so the message is an error rather than a warning and
    // PageSize=Letter must not be among the defaults.
    if (failure == "raw-queue" || failure == "lpoptions-fails") {
        QVERIFY(closer.seen.contains("Error|Error: Printer does not exist or lpoptions failed."));
        QVERIFY(!DialogTestEnv::defaultsOf(queue).contains("PageSize=Letter"));
        return;
    }
    // A warning: the printer's defaults are set.
    const QString expected = QStringLiteral("Warning|The printer's defaults were set, but your settings could not "
                                            "be\u00a0saved.\nCould not save %1: %2").arg(stored, reason);
    QVERIFY2(closer.seen.contains(expected), qPrintable(closer.seen.join('\n')));
    QVERIFY(DialogTestEnv::defaultsOf(queue).split(' ').contains("PageSize=Letter"));
    if (failure == "readonly-dir") {
        QCOMPARE(readBytes(stored), before);
        // Exactly two entries, hidden files counted, so the failed save left no extra file in the
        // folder.
        QCOMPARE(QDir(env.userDir).entryList(QDir::Files | QDir::Hidden).size(), 2); // Settings and the copy
    } else {
        // The folder put in the file's place is still there and was not replaced.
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
    // Removed after choosing, so the dialog still holds the queue's model when the edit arrives.
    QVERIFY(env.queues->remove(queue));
    selectText(DialogTestEnv::combo(dialog, "cmbBxPageSize"), "Letter");
    // The edit's printer check runs beside the window; its answer comes after.
    QVERIFY(DialogTestEnv::settle(dialog));

    QCOMPARE(closer.seen,
             QStringList{"Error|It looks like your installed printers have changed.\nReloading list now."});
    // The model is dropped with the selection: tab 1 disabled, no row current, the title without a
    // printer and Profiles disabled.
    QVERIFY(!currentOptionModel);
    QVERIFY(!dialog.tabs()->isTabEnabled(1));
    QCOMPARE(DialogTestEnv::printerTable(dialog)->currentRow(), -1);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora Quillboard"));
    QVERIFY(!DialogTestEnv::button(dialog, "Profiles...")->isEnabled());
    // Nothing further happens at the next pass.
    dialog.setConstraints();
    QVERIFY(DialogTestEnv::settle(dialog));
    QCOMPARE(closer.seen.size(), 1);
}

void tst_Apply::quotesInChoicesStayInTheirOption()
{
    const QString queue = TestQueues::uniqueName("qb_quotes");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("quotes.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    selectText(DialogTestEnv::combo(dialog, "cmbBxMediaType"), "Photo 5 by 7");
    selectText(DialogTestEnv::combo(dialog, "cmbBxInputSlot"), "Side feeder");
    {
        // The fake passes every argument on to the real lpoptions, so CUPS still gets the options
        // while runs and arguments record the single call.
        FakeProgram lpoptions("lpoptions", "exec /usr/bin/lpoptions \"$@\"");
        stdButton(dialog, QDialogButtonBox::Apply)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
        QCOMPARE(lpoptions.runs(), 1);
        // Each option is its own -o pair; quote characters inside choice keywords are escaped with
        // a backslash, so MediaType's value stays one argument and does not run into InputSlot.
        QCOMPARE(lpoptions.arguments(),
                 QStringList({"-p", queue, "-o", "PageSize=A4", "-o", "Duplex=None", "-o", "MediaType=5\\\"x7\\'",
                              "-o", "InputSlot=It\\'s", "-o", "PageRegion=A4"}));
    }
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    QString listed;
    // lpoptions -l marks each option's default with an asterisk; the keywords come back with their
    // quotes unescaped.
    QVERIFY(TestQueues::run("lpoptions", {"-p", queue, "-l"}, &listed));
    QVERIFY2(listed.contains("MediaType/Media Type: Plain *5\"x7'\n"), qPrintable(listed));
    QVERIFY2(listed.contains("InputSlot/Source: Auto *It's\n"), qPrintable(listed));
    QVERIFY2(listed.contains("Duplex/Two-sided: *None "), qPrintable(listed));
}

void tst_Apply::replacedQueueIsNotWritten_data()
{
    // Two ways the queue changes under the open dialog: another maker's PPD, or cascade.ppd, where
    // the chosen input slot is not a choice.
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("text");
    QTest::newRow("another maker's queue") << "othermaker.ppd" << "cmbBxPageSize" << "Letter";
    QTest::newRow("the chosen value no longer a choice") << "cascade.ppd" << "cmbBxInputSlot" << "Side feeder";
}

void tst_Apply::replacedQueueIsNotWritten()
{
    QFETCH(QString, replacement);
    QFETCH(QString, combo);
    QFETCH(QString, text);
    const QString queue = TestQueues::uniqueName("qb_replaced");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("quotes.ppd")));
    VelDialog dialog;
    dialog.show();
    // Waits until the window is exposed, since the later mouse click needs the table laid out on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    const QByteArray stored = readBytes(env.userDir + queue + ".cfg");
    selectText(DialogTestEnv::combo(dialog, combo), text);
    // Same name, another printer behind it.
    QVERIFY(TestQueues::run("lpadmin", {"-p", queue, "-P", DialogTestEnv::fixture(replacement)}));
    // Taken after the replacement, so the comparison below shows this Apply set nothing.
    const QString before = DialogTestEnv::defaultsOf(queue);

    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    // One box, saying what happened; without a printer nothing can be saved or applied.
    QCOMPARE(closer.seen, QStringList{QStringLiteral("Error|The printer %1 has changed in the printing system; "
                                                     "nothing was applied.\nReloading list now.").arg(queue)});
    // With no printer chosen, OK, Apply and Save As are all disabled.
    QVERIFY(!stdButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(!DialogTestEnv::button(dialog, "Save As...")->isEnabled());
    QVERIFY(!currentOptionModel);
    QVERIFY(!DialogTestEnv::button(dialog, "Profiles...")->isEnabled());
    QVERIFY(!dialog.tabs()->isTabEnabled(1));
    QCOMPARE(dialog.tabs()->currentIndex(), 0);
    QCOMPARE(DialogTestEnv::defaultsOf(queue), before);
    QCOMPARE(readBytes(env.userDir + queue + ".cfg"), stored);
    // No printer chosen: no row current and a title without a printer.
    QTableWidget *table = DialogTestEnv::printerTable(dialog);
    QCOMPARE(table->currentRow(), -1);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora Quillboard"));
    if (replacement == "othermaker.ppd") {
        // Another maker's queue no longer appears in the table at all.
        QCOMPARE(DialogTestEnv::rowOf(dialog, queue), -1);
        return;
    }

    // Still the maker's queue: one click chooses it again, with its new PPD.
    const int row = DialogTestEnv::rowOf(dialog, queue);
    QVERIFY(row >= 0);
    // Scrolled into view first, so the click at the centre of the first cell's rectangle lands on
    // that row.
    table->scrollToItem(table->item(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(row, 0)).center());
    // By name: queues of other tests may come and go meanwhile.
    QVERIFY(table->currentItem());
    QCOMPARE(table->item(table->currentRow(), 0)->text(), queue);
    QVERIFY(currentOptionModel);
    QCOMPARE(currentOptionModel->printerName(), queue);
    // Manual is a choice of the new PPD, so the model was built from the replacement and not from
    // the old one.
    QVERIFY(currentOptionModel->option("InputSlot"));
    QVERIFY(currentOptionModel->option("InputSlot")->hasChoice("Manual"));
    QCOMPARE(dialog.windowTitle(), "Velmora Quillboard - " + queue);
    QVERIFY(DialogTestEnv::button(dialog, "Profiles...")->isEnabled());
    QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    // Choosing the queue again raises no further message box.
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
    // After the cascade, no option's current choice is still marked constrained.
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
    // Index 1 of pageList is the page used here as basic; its tab icon is the one compared.
    Tab *basic = dialog.pageList().at(1);
    QComboBox *size = DialogTestEnv::combo(dialog, "cmbBxPageSize");
    QLabel mark("Media size:", basic);
    // The tab's icon before any mark, compared against after the mark is removed.
    const QImage normalIcon = dialog.tabs()->tabIcon(1).pixmap(28).toImage();

    // A custom mark on the size combo counts as a conflict at the next setConstraints pass, which
    // disables OK and Apply, clears noConflicts and swaps in the page's constraint icon.
    basic->addCustomMark(size, &mark);
    dialog.setConstraints();
    QVERIFY(!stdButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(!noConflicts);
    QCOMPARE(dialog.tabs()->tabIcon(1).pixmap(28).toImage(), basic->constraintTabIcon().pixmap(28).toImage());
    QVERIFY(normalIcon != basic->constraintTabIcon().pixmap(28).toImage());

    // Removing the mark and running the pass again restores the buttons, noConflicts and the icon.
    basic->removeCustomMark(size);
    dialog.setConstraints();
    QVERIFY(stdButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(noConflicts);
    QCOMPARE(dialog.tabs()->tabIcon(1).pixmap(28).toImage(), normalIcon);
}

static QString finisherPpd()
{
    // Unlike fixture(), the path is built from the QB_FIXTURES environment variable.
    return qEnvironmentVariable("QB_FIXTURES") + QLatin1String("/ppd/velmora-finishing.ppd");
}

void tst_Apply::finishingAndLayoutReachCups()
{
    const QString queue = TestQueues::uniqueName("qb_finish");
    const QString plain = TestQueues::uniqueName("qb_finish");
    QVERIFY(env.queues->add(queue, finisherPpd()));
    QVERIFY(env.queues->add(plain, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    // The finishing PPD brings in the Layout and Finishing tabs at indexes 2 and 3, both enabled.
    QCOMPARE(dialog.tabs()->tabText(2), QStringLiteral("Layout"));
    QCOMPARE(dialog.tabs()->tabText(3), QStringLiteral("Finishing"));
    QVERIFY(dialog.tabs()->isTabEnabled(2));
    QVERIFY(dialog.tabs()->isTabEnabled(3));
    Tab *finishing = dialog.pageList().at(3);
    // The staple switch is turned on through its icon button before its combos are set.
    findByAccessibleName<VelCheckBoxButton>(finishing, "chkButStpl")->iconButton()->click();
    selectText(DialogTestEnv::combo(dialog, "cmbBxStpl"), "Rear");
    selectText(DialogTestEnv::combo(dialog, "cmbBxScnt"), "2 staples");
    VelCheckBoxButton *biFold = findByAccessibleName<VelCheckBoxButton>(finishing, "chkButBiFld");
    biFold->iconButton()->click();
    selectText(DialogTestEnv::combo(dialog, "cmbBxFldA"), "Up to 5 sheets");
    // The third button of the booklet group, which CUPS then lists as Right.
    findByAccessibleName<VelButtonGroup>(dialog.pageList().at(2), "butGroupZVBooklet")->buttonAt(2)->click();
    stdButton(dialog, QDialogButtonBox::Apply)->click();
    QVERIFY(DialogTestEnv::settle(dialog));

    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    // Keyword to default choice, so the display texts chosen above come back as keywords: 2
    // staples as Two, Up to 5 sheets as Five.
    const QMap<QString, QString> defaults = DialogTestEnv::listedDefaultsOf(queue);
    QCOMPARE(defaults.value("Stpl"), QStringLiteral("Rear"));
    QCOMPARE(defaults.value("Scnt"), QStringLiteral("Two"));
    QCOMPARE(defaults.value("FldA"), QStringLiteral("Bifold"));
    QCOMPARE(defaults.value("BFpS"), QStringLiteral("Five"));
    // Options left untouched keep None.
    QCOMPARE(defaults.value("FldB"), QStringLiteral("None"));
    QCOMPARE(defaults.value("Pnch"), QStringLiteral("None"));
    QCOMPARE(defaults.value("ZVBooklet"), QStringLiteral("Right"));
    const QByteArray stored = readBytes(env.userDir + queue + ".cfg");
    // The switches never reach CUPS, as the first test checks for cStpl, but are kept in the .cfg
    // file.
    QVERIFY2(stored.contains("cStpl=True\n") && stored.contains("cBiFld=True\n"), stored.constData());

    // A printer without finishing leaves both fold switches off.
    QVERIFY(DialogTestEnv::choose(dialog, plain));
    QVERIFY(!dialog.tabs()->isTabEnabled(2));
    QVERIFY(!dialog.tabs()->isTabEnabled(3));
    QVERIFY(!biFold->isChecked());
    QVERIFY(!findByAccessibleName<VelCheckBoxButton>(finishing, "chkButTriFld")->isChecked());
    QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
}

void tst_Apply::bothFoldsDisableTheApplyButtons()
{
    const QString queue = TestQueues::uniqueName("qb_folds");
    QVERIFY(env.queues->add(queue, finisherPpd()));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    // The model's own conflict between the two fold switches would turn the
    // first one off at once; without it the page's rule is what holds.
    zOption *plainSwitch = new zOption("cTriFld", "Tri-fold Mode");
    // Only False and True are given, and the switch is inserted into the current model by hand.
    plainSwitch->addChoice("False", "False");
    plainSwitch->addChoice("True", "True");
    currentOptionModel->insertOption(plainSwitch);
    Tab *finishing = dialog.pageList().at(3);
    VelCheckBoxButton *biFold = findByAccessibleName<VelCheckBoxButton>(finishing, "chkButBiFld");
    biFold->iconButton()->click();
    findByAccessibleName<VelCheckBoxButton>(finishing, "chkButTriFld")->iconButton()->click();

    // Both folds on: the tri-fold label gets the error image and the buttons and tab icon show the
    // conflict.
    QVERIFY(findByAccessibleName<QLabel>(finishing, "lblTriFld")->text().endsWith(" <img src=':/icons/error'> "));
    QVERIFY(!stdButton(dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    QCOMPARE(dialog.tabs()->tabIcon(3).pixmap(28).toImage(), finishing->constraintTabIcon().pixmap(28).toImage());

    // Turning bi-fold off again clears the conflict: Apply comes back, and the label and the tab
    // icon return to normal.
    biFold->iconButton()->click();
    QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    QCOMPARE(findByAccessibleName<QLabel>(finishing, "lblTriFld")->text(), QStringLiteral("Tri-Fold:"));
    QCOMPARE(dialog.tabs()->tabIcon(3).pixmap(28).toImage(), finishing->tabIcon().pixmap(28).toImage());
    QCOMPARE(closer.seen, QStringList());
}

// No thread can start for the printer check after an edit (the user is at
// the process limit): the check still runs, and so do the ones after it.
void tst_Apply::printerCheckWithoutAThreadStillRuns()
{
    const QString queue = TestQueues::uniqueName("qb_nothread");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("maker.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(DialogTestEnv::settle(dialog));
    // No idle pooled thread left to take the check without starting one.
    QThreadPool::globalInstance()->waitForDone();
    // The old limit is saved so it can be restored right after the edit.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_NPROC, &saved), 0);
    rlimit none = saved;
    // Only the soft limit is lowered; RLIMIT_NPROC counts the user's processes and threads on
    // Linux, so a new thread cannot start.
    none.rlim_cur = 1;
    QCOMPARE(setrlimit(RLIMIT_NPROC, &none), 0);
    // The edit happens under the limit, so its printer check has to run without a new thread.
    selectText(DialogTestEnv::combo(dialog, "cmbBxPageSize"), "Letter");
    // Restored before settling, so the checks after this one can get threads again.
    QCOMPARE(setrlimit(RLIMIT_NPROC, &saved), 0);
    // Waits longer than the default, since the check runs without its own thread.
    QVERIFY(DialogTestEnv::settle(dialog, 10000));
    // The printer is still installed, so the check raises no message box.
    QCOMPARE(closer.seen, QStringList());

    // The next edit's check runs too, and finds the printer gone.
    QVERIFY(env.queues->remove(queue));
    // The next edit's check runs normally and finds the queue removed.
    selectText(DialogTestEnv::combo(dialog, "cmbBxPageSize"), "A4");
    QVERIFY(DialogTestEnv::settle(dialog, 10000));
    QCOMPARE(closer.seen,
             QStringList{"Error|It looks like your installed printers have changed.\nReloading list now."});
    QVERIFY(!currentOptionModel);
    QVERIFY(!stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
}

QTEST_MAIN(tst_Apply)
#include "tst_apply.moc"
