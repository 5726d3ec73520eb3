/*
 * Drives the Imaging page of the main dialog against a running cupsd. Each test gets a fresh
 * environment from init and loses it in cleanup; most also add a queue from the fixture PPD and
 * pick it in a VelDialog. The helpers find the Imaging page, find the Basic page's colour group by
 * accessible name, and run code inside the page's modal adjustment dialog. The tests check where
 * the page sits among the tabs, that the colour mode matches on both pages, and that an applied
 * colour adjustment reaches the queue's defaults and the per-user settings file and is read back
 * in a new session.
 */
#include "dialogtestenv.h"
#include "globals.h"
#include "imagingtab.h"
#include "modalcloser.h"
#include "optionmodel.h"
#include "testfiles.h"
#include "velbuttongroup.h"
#include "veldialog.h"
#include "veltabwidget.h"
#include "widgetfinder.h"

#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <functional>

// The Imaging page inside the real main dialog, against the real cupsd.
class tst_ImagingDialog : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts its own environment under this name, and cleanup finishes it after every
    // test, passed or failed.
    void init() { env.start("qbimaging"); }
    void cleanup() { env.finish(); }
    void pageSitsAfterBasic();
    void colourModeMirroredBothWays();
    void colourAdjustmentReachesCups();

private:
    static QString fixturePpd()
    {
        return qEnvironmentVariable("QB_FIXTURES") + QLatin1String("/ppd/velmora-imaging.ppd");
    }
    static ImagingTab *imaging(VelDialog &dialog) { return dialog.findChild<ImagingTab *>(); }
    static VelButtonGroup *basicColor(VelDialog &dialog)
    {
        // The Basic page's group is found by accessible name, while the adjustment dialog's
        // widgets below are found by object name.
        return findByAccessibleName<VelButtonGroup>(&dialog, "butGroupColorModelGeneral");
    }
    // Opens the Imaging page's adjustment dialog; `inside` works in it.
    static void inAdjustmentDialog(VelDialog &dialog, std::function<void(QDialog *)> inside)
    {
        bool ran = false;
        // The click below runs the adjustment dialog modally and blocks. This zero-delay timer
        // fires inside that dialog's event loop, so it can act on the active modal widget, and it
        // must close the dialog before click() can return.
        QTimer::singleShot(0, &dialog, [&] {
            auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // QVERIFY returns only from the lambda, so when no dialog is open, ran stays false and
            // the check after the click fails too.
            QVERIFY(open);
            inside(open);
            ran = true;
        });
        findByAccessibleName<QPushButton>(imaging(dialog), "butAdjustment")->click();
        // If the button opened nothing modal, click() returns before the timer fires, and this
        // check fails.
        QVERIFY(ran);
    }

    // Started in init and finished in cleanup; it holds the queue list and the per-user directory
    // that the tests use.
    DialogTestEnv env;
};

void tst_ImagingDialog::pageSitsAfterBasic()
{
    // No queue is chosen here, so the Imaging tab is expected to be disabled.
    VelDialog dialog;
    const QList<Tab *> pages = dialog.pageList();
    const int index = pages.indexOf(imaging(dialog));
    // Page 1 must be Basic and Imaging must come after it, so its index is at least 2.
    QVERIFY(index >= 2);
    // After Basic, with only the Layout and Finishing pages between.
    for (int i = index - 1; i > 1; --i)
        QVERIFY(QStringList({"BookletTab", "FinishingTab"}).contains(pages.at(i)->metaObject()->className()));
    // The Basic page's class is GeneralTab.
    QCOMPARE(QString(pages.at(1)->metaObject()->className()), QString("GeneralTab"));
    QCOMPARE(dialog.tabs()->tabText(index), QString("Imaging"));
    QVERIFY(!dialog.tabs()->isTabEnabled(index));
}

void tst_ImagingDialog::colourModeMirroredBothWays()
{
    // A unique name keeps this queue apart from other queues on the shared cupsd.
    const QString queue = TestQueues::uniqueName("qb_imgmode");
    QVERIFY(env.queues->add(queue, fixturePpd()));
    VelDialog dialog;
    // Records each message box it closes; the empty list checked at the end means no message box
    // appeared at any step.
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    ImagingTab *page = imaging(dialog);
    QVERIFY(dialog.tabs()->isTabEnabled(dialog.pageList().indexOf(page)));
    // A queue made from the fixture PPD starts in full colour.
    QCOMPARE(page->colorModeButtons()->checkedName(), QString("Full color"));

    // A colour adjustment that leaving colour must drop.
    inAdjustmentDialog(dialog, [](QDialog *open) {
        open->findChild<QCheckBox *>("customBox")->setChecked(true);
        open->findChild<QSlider *>("CaHrSlider")->setValue(150);
        open->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    // OK in the adjustment dialog has set Cadj to True in the shared option model.
    QCOMPARE(currentOptionModel->option("Cadj")->currentChoice()->keyword(), QString("True"));

    // Button 1 of the Basic group is black and white. The Imaging page must follow it, ColorModel
    // must become Gray, and the colour adjustment must be switched off.
    basicColor(dialog)->buttonAt(1)->click();
    QCOMPARE(page->colorModeButtons()->checkedName(), QString("Black & white"));
    QCOMPARE(currentOptionModel->option("ColorModel")->currentChoice()->keyword(), QString("Gray"));
    QCOMPARE(currentOptionModel->option("Cadj")->currentChoice()->keyword(), QString("False"));
    // fCaHr was set to 150 above and is collected as 0 once colour is left.
    QCOMPARE(page->collectOptions().value("fCaHr"), QString("0"));

    // The other direction: choosing full colour on the Imaging page updates the Basic group and
    // sets ColorModel to CMYK.
    page->colorModeButtons()->buttonAt(0)->click();
    QCOMPARE(basicColor(dialog)->checkedName(), QString("Full color"));
    QCOMPARE(currentOptionModel->option("ColorModel")->currentChoice()->keyword(), QString("CMYK"));

    // A second round trip, after the adjustment was dropped, checks that mirroring still works.
    basicColor(dialog)->buttonAt(1)->click();
    page->colorModeButtons()->buttonAt(0)->click();
    QCOMPARE(basicColor(dialog)->checkedName(), QString("Full color"));
    QCOMPARE(closer.seen, QStringList());
}

void tst_ImagingDialog::colourAdjustmentReachesCups()
{
    const QString queue = TestQueues::uniqueName("qb_imgapply");
    QVERIFY(env.queues->add(queue, fixturePpd()));
    {
        // The dialog, and the closer made inside this block, are destroyed at its end, before the
        // queue's defaults and the settings file are read.
        VelDialog dialog;
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        inAdjustmentDialog(dialog, [](QDialog *open) {
            open->findChild<QCheckBox *>("customBox")->setChecked(true);
            // HSL mode with the Yellow hue chosen: its value goes in through the text field and
            // the saturation through the slider.
            open->findChild<QRadioButton *>("hslRadio")->setChecked(true);
            auto *selector = open->findChild<QComboBox *>("hueSelector");
            selector->setCurrentIndex(selector->findText("Yellow"));
            open->findChild<QLineEdit *>("CaHyEdit")->setText("2.5");
            open->findChild<QSlider *>("CastSlider")->setValue(-129);
            open->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        // Made only now: it would cancel the adjustment dialog.
        ModalCloser closer;
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
        // Apply talks to cupsd, so the result is awaited for up to a minute rather than checked at
        // once.
        QVERIFY(DialogTestEnv::settle(dialog));
        QTRY_COMPARE_WITH_TIMEOUT(closer.seen, QStringList{"Success|Settings applied."}, 60000);
    }
    // The queue's defaults come back as space-separated key=value entries.
    const QStringList defaults = DialogTestEnv::defaultsOf(queue).split(' ');
    // The queue holds CaHy=2.0 and Cast=-1.0, while the settings file below keeps the values as
    // entered, 2.5 and -1.29.
    for (const char *entry : {"Cadj=True", "CaColorSpace=0", "CaHy=2.0", "Cast=-1.0", "CaHueMaster=00", "Madj=False",
                              "Malt=0.0", "ColorModel=CMYK"})
        QVERIFY2(defaults.contains(entry), entry);
    // Settings keys stay in the settings file.
    for (const QString &entry : defaults)
        QVERIFY2(!entry.startsWith("fCa") && !entry.startsWith("HueIndex"), qPrintable(entry));
    // Slider position -129 is stored as -1.29, and Yellow as hue index 2.
    const QByteArray stored = readBytes(env.userDir + queue + ".cfg");
    for (const char *line : {"fCaHy=2.5\n", "fCast=-1.29\n", "HueIndex=2\n", "Cadj=True\n"})
        QVERIFY2(stored.contains(line), stored.constData());

    // A new session reads the same slider positions back.
    VelDialog again;
    QVERIFY(DialogTestEnv::choose(again, queue));
    // The start values differ from the expected ones, so a lambda that never ran fails the checks
    // below.
    int yellow = 0, saturation = 0, hue = -1;
    inAdjustmentDialog(again, [&](QDialog *open) {
        yellow = open->findChild<QSlider *>("CaHySlider")->value();
        saturation = open->findChild<QSlider *>("CastSlider")->value();
        hue = open->findChild<QComboBox *>("hueSelector")->currentIndex();
        // Cancel closes the dialog without changing any option.
        open->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    // Typed text 2.5 comes back as slider 250, the same hundredfold scale that turns slider -129
    // into -1.29.
    QCOMPARE(yellow, 250);
    QCOMPARE(saturation, -129);
    QCOMPARE(hue, 2);
}

QTEST_MAIN(tst_ImagingDialog)
#include "tst_imagingdialog.moc"
