/*
 * Drives the real main dialog against a queue made from the full-featured demo PPD and checks two
 * things end to end. The first test checks that every page comes up usable and that a changed
 * trapping choice reaches the queue's defaults. The second test runs once per demo PPD: it saves a
 * profile, then opens the profiles dialog and checks that the profile's detail tree shows the
 * PPD's own wording and no error text. init and cleanup wrap each test function, so every run
 * starts on a fresh environment and a fresh queue name.
 */
#include "dialogtestenv.h"
#include "globals.h"
#include "modalcloser.h"
#include "profiledialog.h"
#include "profilesavedialog.h"
#include "tab.h"
#include "veldialog.h"
#include "veltabwidget.h"
#include "widgetfinder.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <sys/stat.h>

// The demo's full-featured queue in the real main dialog, against the real
// cupsd and the maker's PPD folder that setup fills.
class tst_DemoQueue : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test function starts its own environment; cleanup's env.finish closes it again even
        // when a check fails partway.
        env.start("qbdemoqueue");
        // A new name per test function, so a queue left by one run or row cannot be confused with
        // the next one's.
        queue = TestQueues::uniqueName("qb_demo");
    }
    void cleanup()
    {
        // Cleared before the environment finishes, so no later test function starts with this
        // one's value.
        currentOptionModel = nullptr;
        env.finish();
    }
    void everyPageIsFilledAndApplies();
    void savedProfileShowsItsValues_data();
    void savedProfileShowsItsValues();

private:
    // The fixture folder comes from QB_FIXTURES; the default is the full-featured model that
    // everyPageIsFilledAndApplies uses.
    static QString demoPpd(const QString &name = QStringLiteral("velmora-qb8060ci.ppd"))
    {
        return qEnvironmentVariable("QB_FIXTURES") + QLatin1String("/demo/") + name;
    }

    // Every item's texts, depth first.
    static QStringList treeTexts(QTreeWidgetItem *item)
    {
        // Columns 0 and 1 of the item come first, then each child's texts in order, so a root with
        // one child yields root0, root1, child0, child1.
        QStringList texts{item->text(0), item->text(1)};
        for (int i = 0; i < item->childCount(); ++i)
            texts += treeTexts(item->child(i));
        return texts;
    }

    DialogTestEnv env;
    QString queue;
};

void tst_DemoQueue::everyPageIsFilledAndApplies()
{
    QVERIFY(env.queues->add(queue, demoPpd()));
    VelDialog dialog;
    ModalCloser closer;
    // On failure, the message lists every string the closer collected, which shows any dialog that
    // came up instead.
    QVERIFY2(DialogTestEnv::choose(dialog, queue), qPrintable(closer.seen.join("; ")));
    // The full model is expected to fill exactly nine pages; each one is then checked on its own.
    QCOMPARE(dialog.pageList().size(), 9);
    for (Tab *page : dialog.pageList()) {
        const int index = dialog.tabs()->indexOf(page);
        const QString name = dialog.tabs()->tabText(index);
        QVERIFY2(dialog.tabs()->isTabEnabled(index), qPrintable(name));
        // A page whose options are all missing shows its controls greyed.
        int enabledInputs = 0;
        // Counts enabled combo boxes and buttons anywhere below the page, so nested group boxes
        // count too.
        for (QWidget *input : page->findChildren<QWidget *>()) {
            if ((qobject_cast<QComboBox *>(input) || qobject_cast<QAbstractButton *>(input)) && input->isEnabled())
                ++enabledInputs;
        }
        // Two or more enabled inputs show that the page was actually filled from the PPD, not
        // merely left enabled.
        QVERIFY2(enabledInputs >= 2, qPrintable(name));
    }

    QComboBox *trapping = findByAccessibleName<QComboBox>(&dialog, "cmbBxTrap");
    QVERIFY(trapping && trapping->isEnabled());
    // findText returns -1 when "Heavy" is missing, and setting -1 clears the box, so the next
    // check fails rather than applying nothing.
    trapping->setCurrentIndex(trapping->findText("Heavy"));
    QVERIFY(trapping->currentIndex() > 0);
    dialog.slotButtonApply();
    // Apply finishes asynchronously; settle waits for it before the closer's messages and the
    // queue's defaults are read.
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY2(closer.seen.contains("Success|Settings applied."), qPrintable(closer.seen.join("; ")));
    // Read back from the queue itself, so this proves the choice reached the server, not only the
    // dialog.
    QCOMPARE(DialogTestEnv::listedDefaultsOf(queue).value("Trap"), QStringLiteral("Heavy"));
}

// Every demo PPD of the maker, under the name setup gives it in the maker's
// folder, and what its saved profile shows.
void tst_DemoQueue::savedProfileShowsItsValues_data()
{
    // ppd is the fixture file added as the queue; installed is the name setup gives its copy in
    // the maker's folder; shown lists texts the profile details must contain.
    QTest::addColumn<QString>("ppd");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("full") << "velmora-qb8060ci.ppd" << "Velmora_QB_8060ci.ppd"
                          << QStringList{"Imaging", "Trapping", "Watermark", "Finishing", "Plain paper"};
    QTest::newRow("office") << "velmora-qb4020.ppd" << "Velmora_QB_4020.ppd"
                            << QStringList{"Finishing", "Staple", "Plain paper"};
    QTest::newRow("mono") << "qbrenx-qb300m.ppd" << "Velmora_QB_300M.ppd" << QStringList{"Basic", "Duplex"};
}

void tst_DemoQueue::savedProfileShowsItsValues()
{
    QFETCH(QString, ppd);
    QFETCH(QString, installed);
    QFETCH(QStringList, shown);
    QVERIFY(env.queues->add(queue, demoPpd(ppd)));
    // What the driver package installs and setup puts in place: root's folder
    // and file, named after the model.
    const QString makerPpd = ProfileDialog::ppdDirectory + installed;
    struct stat st;
    QVERIFY2(::stat(QFile::encodeName(makerPpd).constData(), &st) == 0 && st.st_uid == 0,
             qPrintable(makerPpd + " missing: run scripts/setup.sh as root"));

    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    DialogTestEnv::button(dialog, "Save As...")->click();
    // Save As opens its dialog as a child of the main dialog, which is why findChild reaches it
    // here.
    auto *save = dialog.findChild<ProfileSaveDialog *>();
    QVERIFY(save && save->isVisible());
    save->findChild<QLineEdit *>()->setText("Studio");
    save->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    // Saving writes a file named after the profile into the user's settings folder.
    QVERIFY2(QFile::exists(env.userDir + "Studio.cfg"), qPrintable(closer.seen.join("; ")));

    DialogTestEnv::button(dialog, "Profiles...")->click();
    auto *profiles = dialog.findChild<ProfileDialog *>();
    QVERIFY(profiles && profiles->isVisible());
    int row = -1;
    // The last row named Studio wins; row stays -1 if none matches.
    for (int r = 0; r < profiles->table()->rowCount(); ++r) {
        if (profiles->table()->item(r, 0)->text() == "Studio")
            row = r;
    }
    // Requires a row after the first, so Studio must not be the only or leading profile in the
    // table.
    QVERIFY(row > 0);
    // Selecting the row is what fills the details tree that is read next.
    profiles->table()->setCurrentCell(row, 0);
    QStringList texts;
    for (int i = 0; i < profiles->details()->topLevelItemCount(); ++i)
        texts += treeTexts(profiles->details()->topLevelItem(i));
    // filter matches substrings case-sensitively, so any item text containing ERROR fails the row
    // and prints every text.
    QVERIFY2(!texts.filter("ERROR").size(), qPrintable(texts.join(" | ")));
    // The values read as the PPD words them, section by section.
    for (const QString &expected : shown)
        QVERIFY2(texts.contains(expected), qPrintable(expected + " not in " + texts.join(" | ")));
}

QTEST_MAIN(tst_DemoQueue)
#include "tst_demoqueue.moc"
