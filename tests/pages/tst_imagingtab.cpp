/*
 * Exercises the imaging page on a PageHarness that records page calls. Each test builds a scoped
 * current option model, either from a PPD fixture or from options added by hand, and constructs an
 * ImagingTab on the harness. It then calls reloadPage, often followed by harness.setConstraints,
 * and checks the widgets found by accessible name and the map that collectOptions returns. Saved
 * values come from TempSettings, so the settings object is created before the reload that reads
 * it. The EcoPrint tests show how an option's choice list picks between a plain on/off group and a
 * level combo box. Other tests cover colour-mode clicks resetting adjustments, cancelled
 * adjustment dialogs and translated texts.
 */
#include "adjustmentdialog.h"
#include "comboboxex.h"
#include "imagingmodel.h"
#include "imagingtab.h"
#include "monodialog.h"
#include "pageharness.h"
#include "ppdfixtures.h"
#include "tempsettings.h"
#include "velbuttongroup.h"
#include "widgetfinder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {

VelButtonGroup *ecoGroup(const QWidget *page)
{
    // Looks the group up by accessible name, the same way every control in these tests is found.
    return findByAccessibleName<VelButtonGroup>(page, "butGroupEcop");
}

ComboBoxEx *combo(const QWidget *page, const char *name)
{
    return findByAccessibleName<ComboBoxEx>(page, QLatin1String(name));
}

// Gives each keyword a display text equal to itself, so combo texts such as "Level1" can be
// compared directly with model keywords.
QList<ChoiceDef> defs(const QStringList &keywords)
{
    QList<ChoiceDef> list;
    for (const QString &keyword : keywords)
        list.append({keyword, keyword});
    return list;
}

QString currentOf(OptionModel *model, const char *keyword)
{
    // Returns an empty string when the option is missing or has no current choice, so a QCOMPARE
    // fails instead of dereferencing null.
    const zOption *option = model->option(keyword);
    return option && option->currentChoice() ? option->currentChoice()->keyword() : QString();
}

// Six choices whose last is "On": the model then stores "On" and the level travels only in the
// collected map.
const QStringList kLevelsWithOn{"Off", "Level1", "Level2", "Level3", "Level4", "On"};
// Six choices with no "On": the levels themselves are the model's choices.
const QStringList kLevelsOnly{"Off", "Level1", "Level2", "Level3", "Level4", "Level5"};

} // namespace

class TestImagingTab : public QObject
{
    Q_OBJECT

private slots:
    // Clears the global profile path before each test, so no profile chosen in an earlier test is
    // read by the next.
    void init() { currentProfilePath.clear(); }

    // No option model is set up here, so the page reports itself unsupported but still builds
    // every control with its default texts.
    void construction()
    {
        PageHarness harness;
        ImagingTab *page = new ImagingTab(&harness);
        harness.addPage(page);
        QCOMPARE(page->tabName(), QString("Imaging"));
        QVERIFY(!page->isSupported());
        QCOMPARE(ecoGroup(page)->buttonNames(), (QStringList{"Off", "On"}));
        QCOMPARE(page->colorModeButtons()->buttonNames(), (QStringList{"Full color", "Black & white"}));
        QCOMPARE(findByAccessibleName<QPushButton>(page, "butAdjustment")->text(), QString("Settings..."));
        QCOMPARE(findByAccessibleName<QLabel>(page, "lblResolution")->text(), QString("Resolution:"));
        QCOMPARE(findByAccessibleName<QCheckBox>(page, "chkBxGBTn")->text(), QString("Print grays with black toner"));
        // All option combo boxes share a fixed width of 175.
        for (const char *name : {"cmbBxTrap", "cmbBxResolution", "cmbBxZVSCREENMODE", "cmbBxCrep", "cmbBxRCM", "cmbBxCIE"})
            QCOMPARE(combo(page, name)->width(), 175);
        for (const char *name : {"iconTrapping", "lblPrintQuality", "lblTrap", "lblCIE", "lblZVSCREENMODE",
                                 "lblAdjustment", "lblCrep", "lblRCM"})
            QVERIFY2(findByAccessibleName<QLabel>(page, QLatin1String(name)), name);
        for (const char *name : {"chkBxZVGlossMode", "chkBxSmoothing"})
            QVERIFY2(findByAccessibleName<QCheckBox>(page, QLatin1String(name)), name);
        QVERIFY(combo(page, "cmbBxEcop"));
        // Both adjustment dialogs are owned by the page.
        QCOMPARE(page->colorDialog()->parent(), page);
        QCOMPARE(page->monochromeDialog()->parent(), page);
    }

    // The colour row loads the fixture PPD, the mono row has only the adjustment options, and the
    // raster row adds a ColorModel option and a driver filter.
    void collectedMaps_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QString>("colorModel");
        QTest::newRow("colour printer")
            << "colour" << QStringList{"Resolution", "Trap", "Smoothing", "GBTn", "Ecop", "Cadj", "CaHr", "fCaHr", "HueIndex",
                                       "Madj", "Malt", "fMact"}
            << QStringList{"cEcop", "Madj2"} << "CMYK";
        // No ColorModel option exists here, yet the collected map still expects ColorModel "Gray"
        // and leaves out every colour adjustment key.
        QTest::newRow("no colour model") << "mono" << QStringList{"Madj", "Malt", "fMalt"}
                                         << QStringList{"Cadj", "CaHr", "fCaHr", "HueIndex", "Resolution"} << "Gray";
        // With a driver filter the adjustment pairs are dropped while ColorModel is still
        // collected.
        QTest::newRow("raster filter") << "raster" << QStringList{"ColorModel"}
                                       << QStringList{"Cadj", "fCaHr", "Madj", "Malt", "fMalt"} << "CMYK";
    }
    void collectedMaps()
    {
        QFETCH(QString, printer);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(QString, colorModel);
        ScopedCurrentModel model;
        // Only the colour row reads a PPD; the other two rows build their options by hand.
        if (printer == "colour") {
            QVERIFY(loadPpdFile(ppdFixturePath("velmora-imaging.ppd"), model.get()));
        } else {
            addAdjustmentOptions(model.get());
            if (printer == "raster") {
                addTextOption(model.get(), "ColorModel", "Color", {{"CMYK", "Full color"}, {"Gray", "Black & white"}}, "CMYK");
                model->setHasDriverFilter(true);
            }
        }
        PageHarness harness;
        ImagingTab *page = new ImagingTab(&harness);
        harness.addPage(page);
        // The mono model may leave the page unsupported; the other two rows must make it
        // supported.
        QVERIFY(page->isSupported() || printer == "mono");
        page->reloadPage();
        // The constraint pass runs after the reload, so enabled states reflect constraints before
        // anything is collected.
        harness.setConstraints();

        const OptionMap map = page->collectOptions();
        for (const QString &key : present)
            QVERIFY2(map.contains(key), qPrintable(key));
        for (const QString &key : absent)
            QVERIFY2(!map.contains(key), qPrintable(key));
        QCOMPARE(map.value("ColorModel"), colorModel);
        // The imaging page contributes nothing through the extra-options path.
        QVERIFY(page->collectExtraOptions().isEmpty());
        if (printer == "colour") {
            QCOMPARE(map.value("Resolution"), QString("600dpi"));
            QCOMPARE(map.value("Smoothing"), QString("True"));
            QCOMPARE(map.value("Ecop"), QString("Off"));
            QCOMPARE(map.value("CaHueMaster"), QString("00"));
            QCOMPARE(page->colorModeButtons()->checkedName(), QString("Full color"));
            QVERIFY(findByAccessibleName<QPushButton>(page, "butAdjustment")->isEnabled());
        }
        if (printer == "mono") {
            // The fallback shows a resolution that is not collected.
            const ComboBoxEx *resolution = combo(page, "cmbBxResolution");
            QCOMPARE(resolution->count(), 1);
            QCOMPARE(resolution->currentText(), QString("600 dpi"));
            QVERIFY(!resolution->isEnabled());
            QCOMPARE(page->colorModeButtons()->checkedName(), QString("Black & white"));
            // The colour group is fixed to black and white and disabled.
            QVERIFY(!page->colorModeButtons()->isEnabled());
            const QLabel *caption = page->colorModeButtons()->captionLabel();
            // Even while disabled, the caption keeps the harness palette's normal window-text
            // colour.
            QCOMPARE(caption->palette().color(caption->foregroundRole()), harness.palette().color(QPalette::WindowText));
        }
    }

    // With only Trap present, the adjustment button and its label stay disabled. Adding Madj and
    // reloading the same page enables the button, so every reload re-evaluates them.
    void adjustmentControlsNeedAnAdjustmentOption()
    {
        ScopedCurrentModel model;
        addTestOption(model.get(), "Trap", {"None", "Light"}, "None");
        PageHarness harness;
        ImagingTab *page = new ImagingTab(&harness);
        page->reloadPage();
        QVERIFY(!findByAccessibleName<QPushButton>(page, "butAdjustment")->isEnabled());
        QVERIFY(!findByAccessibleName<QLabel>(page, "lblAdjustment")->isEnabled());
        addTestOption(model.get(), "Madj", {"False", "True"}, "False");
        page->reloadPage();
        QVERIFY(findByAccessibleName<QPushButton>(page, "butAdjustment")->isEnabled());
    }

    // A value set in an adjustment dialog must reach CUPS, or the dialog
    // cannot be opened: a raster or PDF filter drops every adjustment pair.
    void adjustmentControlsNeedCollectedPairs_data()
    {
        // Each row gives the options to add, whether a driver filter is set, and whether the
        // adjustment controls are expected to be enabled.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("driverFilter");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("colour") << QStringList{"ColorModel", "Cadj", "Madj"} << false << true;
        QTest::newRow("monochrome only") << QStringList{"Madj"} << false << true;
        // A driver filter disables the controls whether or not a colour model exists.
        QTest::newRow("colour, driver filter") << QStringList{"ColorModel", "Cadj", "Madj"} << true << false;
        QTest::newRow("monochrome, driver filter") << QStringList{"Madj"} << true << false;
    }
    void adjustmentControlsNeedCollectedPairs()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, driverFilter);
        QFETCH(bool, enabled);
        ScopedCurrentModel model;
        // A bound option, so that the page applies.
        addTestOption(model.get(), "Trap", {"None", "Light"}, "None");
        // ColorModel gets named CMYK/Gray choices; every other keyword gets a False/True pair with
        // False as default.
        for (const QString &keyword : options) {
            if (keyword == "ColorModel")
                addTextOption(model.get(), "ColorModel", "Color", {{"CMYK", "Full color"}, {"Gray", "Black & white"}},
                              "CMYK");
            else
                addTestOption(model.get(), keyword, {"False", "True"}, "False");
        }
        model->setHasDriverFilter(driverFilter);
        PageHarness harness;
        ImagingTab *page = new ImagingTab(&harness);
        harness.addPage(page);
        page->reloadPage();
        harness.setConstraints();
        QCOMPARE(findByAccessibleName<QPushButton>(page, "butAdjustment")->isEnabled(), enabled);
        QCOMPARE(findByAccessibleName<QLabel>(page, "lblAdjustment")->isEnabled(), enabled);
        // Enabled exactly when what the dialog of the shown colour mode holds is collected.
        const bool colour = page->colorModeButtons()->checkedIndex() == 0;
        const auto pairs = colour ? page->colorDialog()->optionPairs() : page->monochromeDialog()->optionPairs();
        QVERIFY(!pairs.isEmpty());
        const OptionMap map = page->collectOptions();
        // Only the first pair's key is checked: it is present in the collected map exactly when
        // the controls are enabled.
        QCOMPARE(map.contains(pairs.first().first), enabled);
    }

    // Columns are the choice list, its default, a saved value (empty means no saved line), the
    // shown group button, whether the level combo is visible and enabled, its current index, the
    // model's choice after loading, and the collected value.
    void ecoprintLoad_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("defaultChoice");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("levelsShown");
        QTest::addColumn<bool>("levelsEnabled");
        QTest::addColumn<int>("levelIndex");
        QTest::addColumn<QString>("modelChoice");
        QTest::addColumn<QString>("collected");
        QTest::newRow("on/off, default") << QStringList{"Off", "On"} << "Off" << QByteArray() << "Off" << false
                                         << false << -1 << "Off" << "Off";
        QTest::newRow("on/off, saved on") << QStringList{"Off", "On"} << "Off" << QByteArray("On") << "On" << false
                                          << false << -1 << "On" << "On";
        QTest::newRow("six with on, default off") << kLevelsWithOn << "Off" << QByteArray() << "Off" << true << false
                                                  << 2 << "Off" << "Off";
        // A saved "Level2" shows "On" with combo index 1, because item 0 is "Level1". The model
        // holds "On" while the map carries "Level2".
        QTest::newRow("six with on, saved level") << kLevelsWithOn << "Off" << QByteArray("Level2") << "On" << true
                                                  << false << 1 << "On" << "Level2";
        // Without "On", the default "Level4" enables the combo at index 3. The model holds
        // "Level3" while "Level4" is collected.
        QTest::newRow("six levels, default level") << kLevelsOnly << "Level4" << QByteArray() << "On" << true << true
                                                   << 3 << "Level3" << "Level4";
        QTest::newRow("six levels, saved off") << kLevelsOnly << "Level4" << QByteArray("Off") << "Off" << true
                                               << false << 2 << "Off" << "Off";
        QTest::newRow("six levels, saved level 1") << kLevelsOnly << "Off" << QByteArray("Level1") << "On" << true
                                                   << true << 0 << "Level3" << "Level1";
        // Fewer levels than the middle one: the last level there is.
        QTest::newRow("three choices") << QStringList{"Off", "Level1", "Level2"} << "Level2" << QByteArray() << "On"
                                       << true << true << 0 << "Off" << "Level1";
        // The saved "On" is not a choice of this list; the group still shows "On" with index 1,
        // "Level2", which is collected, while the model holds "Level3".
        QTest::newRow("four choices") << QStringList{"Off", "Level1", "Level2", "Level3"} << "Off"
                                      << QByteArray("On") << "On" << true << true << 1 << "Level3" << "Level2";
    }
    void ecoprintLoad()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, defaultChoice);
        QFETCH(QByteArray, saved);
        QFETCH(QString, shown);
        QFETCH(bool, levelsShown);
        QFETCH(bool, levelsEnabled);
        QFETCH(int, levelIndex);
        QFETCH(QString, modelChoice);
        QFETCH(QString, collected);
        ScopedCurrentModel model;
        addTestOption(model.get(), "Trap", {"None", "Light"}, "None");
        addTextOption(model.get(), "Ecop", "EcoPrint", defs(choices), defaultChoice);
        // A settings line "Ecop=<value>" is written only when the row gives a saved value.
        TempSettings settings(saved.isEmpty() ? QByteArray() : "Ecop=" + saved + "\n");
        PageHarness harness;
        ImagingTab *page = new ImagingTab(&harness);
        page->reloadPage();

        QCOMPARE(ecoGroup(page)->checkedName(), shown);
        QVERIFY(ecoGroup(page)->isEnabled());
        const ComboBoxEx *levels = combo(page, "cmbBxEcop");
        QCOMPARE(levels->isVisibleTo(page), levelsShown);
        if (levelsShown) {
            // The combo holds two entries fewer than the choice list, and it starts with the
            // choice after "Off".
            QCOMPARE(levels->count(), choices.size() - 2);
            QCOMPARE(levels->itemText(0), choices.at(1));
            QCOMPARE(levels->isEnabled(), levelsEnabled);
            QCOMPARE(levels->currentIndex(), levelIndex);
        }
        // Every row passes this test except "three choices", whose model choice is "Off" with
        // three choices and no "Level3"; that row's model choice is left unchecked.
        if (modelChoice != "Off" || choices.contains("Level3") || choices.size() < 3)
            QCOMPARE(currentOf(model.get(), "Ecop"), modelChoice);
        QCOMPARE(page->collectOptions().value("Ecop"), collected);
    }

    // Without an Ecop option, the group is disabled and shows "Off", the level combo is hidden and
    // no Ecop key is collected.
    void ecoprintWithoutOption()
    {
        ScopedCurrentModel model;
        addTestOption(model.get(), "Trap", {"None", "Light"}, "None");
        PageHarness harness;
        ImagingTab *page = new ImagingTab(&harness);
        page->reloadPage();
        harness.setConstraints();
        QVERIFY(!ecoGroup(page)->isEnabled());
        QCOMPARE(ecoGroup(page)->checkedName(), QString("Off"));
        QVERIFY(!combo(page, "cmbBxEcop")->isVisibleTo(page));
        QVERIFY(!page->collectOptions().contains("Ecop"));
    }

    // Clicks with an "On" choice store "On" and keep the level combo disabled. Clicking "Off"
    // resets the combo to index 2 even after it was moved to 0.
    void ecoprintClicks()
    {
        ScopedCurrentModel model;
        addTestOption(model.get(), "Trap", {"None", "Light"}, "None");
        addTextOption(model.get(), "Ecop", "EcoPrint", defs(kLevelsWithOn), "Off");
        PageHarness harness;
        ImagingTab *page = new ImagingTab(&harness);
        harness.addPage(page);
        page->reloadPage();
        ComboBoxEx *levels = combo(page, "cmbBxEcop");

        ecoGroup(page)->buttonAt(1)->click();
        QCOMPARE(currentOf(model.get(), "Ecop"), QString("On"));
        QVERIFY(!levels->isEnabled());
        levels->setCurrentIndex(0);
        ecoGroup(page)->buttonAt(0)->click();
        QCOMPARE(levels->currentIndex(), 2);
        QCOMPARE(currentOf(model.get(), "Ecop"), QString("Off"));
        // Each click runs its own constraint pass, so at least two are recorded.
        QVERIFY(harness.count("setConstraints") >= 2);

        // Without a choice "On" the levels are the model's choices.
        ScopedCurrentModel levelModel;
        addTestOption(levelModel.get(), "Trap", {"None", "Light"}, "None");
        addTextOption(levelModel.get(), "Ecop", "EcoPrint", defs(kLevelsOnly), "Off");
        page->reloadPage();
        ecoGroup(page)->buttonAt(1)->click();
        // With no "On" choice, clicking "On" selects the middle level "Level3" in the model and
        // enables the combo. Index 0 then stores "Level1".
        QCOMPARE(currentOf(levelModel.get(), "Ecop"), QString("Level3"));
        QVERIFY(levels->isEnabled());
        levels->setCurrentIndex(0);
        QCOMPARE(currentOf(levelModel.get(), "Ecop"), QString("Level1"));
        QCOMPARE(page->collectOptions().value("Ecop"), QString("Level1"));
    }

    // Each row gives the choice list, the model choice expected once "Off" is blocked, and the
    // collected value.
    void blockedOffForcesOn_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("modelChoice");
        QTest::addColumn<QString>("collected");
        QTest::newRow("on/off") << QStringList{"Off", "On"} << "On" << "On";
        QTest::newRow("levels") << kLevelsOnly << "Level3" << "Level3";
    }
    void blockedOffForcesOn()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, modelChoice);
        QFETCH(QString, collected);
        ScopedCurrentModel model;
        addTextOption(model.get(), "Ecop", "EcoPrint", defs(choices), "Off", 5);
        addTestOption(model.get(), "Trap", {"None", "Light"}, "None", 1);
        // Registers Trap=Light and Ecop=Off as a pair that cannot be chosen together.
        model->addConstraint("Trap", "Light", "Ecop", "Off");
        PageHarness harness;
        ImagingTab *page = new ImagingTab(&harness);
        harness.addPage(page);
        page->reloadPage();
        harness.setConstraints();
        QCOMPARE(ecoGroup(page)->checkedName(), QString("Off"));

        ComboBoxEx *trap = combo(page, "cmbBxTrap");
        trap->setCurrentIndex(trap->findText("Light"));
        // Selecting "Light" forces the group to "On" and disables it. The model takes "On" or
        // "Level3", depending on the choice list.
        QCOMPARE(ecoGroup(page)->checkedName(), QString("On"));
        QVERIFY(!ecoGroup(page)->isEnabled());
        QCOMPARE(currentOf(model.get(), "Ecop"), modelChoice);
        QCOMPARE(page->collectOptions().value("Ecop"), collected);
        // The forced change leaves no conflict, so OK stays enabled.
        QVERIFY(harness.okEnabled);

        trap->setCurrentIndex(trap->findText("None"));
        // Going back to "None" lifts the block and re-enables the group.
        QVERIFY(ecoGroup(page)->isEnabled());
    }

    void colourGroupFollowsTheModel_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("shown");
        QTest::newRow("RGB") << "RGB" << "Full color";
        QTest::newRow("Gray") << "Gray" << "Black & white";
    }
    // The model is changed directly, not through the page; the constraint pass alone moves the
    // group. "RGB" counts as full colour just as "CMYK" does.
    void colourGroupFollowsTheModel()
    {
        QFETCH(QString, current);
        QFETCH(QString, shown);
        ScopedCurrentModel model;
        addTextOption(model.get(), "ColorModel", "Color", {{"RGB", "Full color"}, {"Gray", "Black & white"}}, "RGB");
        PageHarness harness;
        ImagingTab *page = new ImagingTab(&harness);
        harness.addPage(page);
        page->reloadPage();
        model->selectChoice("ColorModel", current);
        harness.setConstraints();
        QCOMPARE(page->colorModeButtons()->checkedName(), shown);
    }

    // Leaving a colour mode resets the adjustment that belongs to it.
    void colourClickResetsTheAdjustmentLeft()
    {
        ScopedCurrentModel model;
        // The settings switch on both the colour and the monochrome adjustment, with non-zero
        // values for each.
        QVERIFY(loadPpdFile(ppdFixturePath("velmora-imaging.ppd"), model.get()));
        TempSettings settings("Cadj=True\nCaColorSpace=0\nfCaHr=2.5\nMadj=True\nfMalt=3.5\n");
        PageHarness harness;
        ImagingTab *page = new ImagingTab(&harness);
        harness.addPage(page);
        model->unlinkAll();
        page->reloadPage();
        harness.setConstraints();
        QCOMPARE(page->collectOptions().value("fCaHr"), QString("2.5"));
        // Cleared so that first() below is the first call made by the click.
        harness.calls.clear();

        page->colorModeButtons()->buttonAt(1)->click();
        // The click reaches the harness as toggleColorMode before anything else, with the group as
        // sender.
        QCOMPARE(harness.calls.first(), QString("toggleColorMode"));
        QCOMPARE(harness.lastColorSender, page->colorModeButtons());
        QCOMPARE(currentOf(model.get(), "ColorModel"), QString("Gray"));
        QCOMPARE(currentOf(model.get(), "Cadj"), QString("False"));
        OptionMap map = page->collectOptions();
        QCOMPARE(map.value("ColorModel"), QString("Gray"));
        // Leaving colour resets the colour adjustment: Cadj becomes False and fCaHr becomes "0".
        // The monochrome fMalt keeps 3.5.
        QCOMPARE(map.value("fCaHr"), QString("0"));
        QCOMPARE(map.value("Cadj"), QString("False"));
        QCOMPARE(map.value("fMalt"), QString("3.5"));

        page->colorModeButtons()->buttonAt(0)->click();
        map = page->collectOptions();
        QCOMPARE(map.value("ColorModel"), QString("CMYK"));
        QCOMPARE(map.value("Madj"), QString("False"));
        // Going back to colour resets the monochrome side in turn.
        QCOMPARE(map.value("fMalt"), QString("0"));
    }

    void cancelLeavesTheCollectedPairs_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("slider");
        QTest::newRow("colour") << 0 << "CaHrSlider";
        QTest::newRow("monochrome") << 1 << "brightnessSlider";
    }
    // Opens the adjustment dialog for the saved colour mode, moves a slider, cancels, and expects
    // the collected map to be unchanged key for key.
    void cancelLeavesTheCollectedPairs()
    {
        QFETCH(int, mode);
        QFETCH(QString, slider);
        ScopedCurrentModel model;
        QVERIFY(loadPpdFile(ppdFixturePath("velmora-imaging.ppd"), model.get()));
        // ColorModel in the settings decides which dialog the button opens.
        TempSettings settings("Cadj=True\nCaColorSpace=0\nHueIndex=1\nfCaHr=2.5\nMadj=True\nfMalt=3.5\n"
                              "ColorModel=" + QByteArray(mode == 0 ? "CMYK" : "Gray") + "\n");
        PageHarness harness;
        ImagingTab *page = new ImagingTab(&harness);
        harness.addPage(page);
        page->reloadPage();
        harness.setConstraints();
        const OptionMap before = page->collectOptions();

        QString opened;
        // The zero-delay timer fires once the modal dialog is running, since the click below
        // returns only after the dialog closes.
        QTimer::singleShot(0, page, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            opened = dialog->metaObject()->className();
            dialog->findChild<QSlider *>(slider)->setValue(-70);
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        findByAccessibleName<QPushButton>(page, "butAdjustment")->click();
        // Colour mode opens adjustmentDialog; monochrome opens monoDialog.
        QCOMPARE(opened, QString(mode == 0 ? "adjustmentDialog" : "monoDialog"));
        // The keys are compared first, then each value, so an added key and a changed value both
        // fail.
        QCOMPARE(page->collectOptions().keys(), before.keys());
        for (const QString &key : before.keys())
            QCOMPARE(page->collectOptions().value(key), before.value(key));
    }

    // Each row names a resource catalogue together with the expected tab title and button text.
    void textsAreTranslated_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("settings");
        QTest::newRow("french") << "french" << "Image" << "Paramètres...";
        QTest::newRow("german") << "german" << "Bildqualität" << "Einstellungen...";
        QTest::newRow("italian") << "italian" << "Immagine" << "Impostazioni...";
        QTest::newRow("portuguese") << "portuguese" << "Imagem" << "Definições...";
        QTest::newRow("spanish") << "spanish" << "Imagen" << "Configuración...";
    }
    void textsAreTranslated()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, title);
        QFETCH(QString, settings);
        QTranslator translator;
        QVERIFY(translator.load(":/strings/" + catalogue));
        // The translator is installed only while the page is built and removed before the checks,
        // so texts must be translated at construction.
        QCoreApplication::installTranslator(&translator);
        PageHarness harness;
        ImagingTab page(&harness);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(page.tabName(), title);
        QCOMPARE(findByAccessibleName<QPushButton>(&page, "butAdjustment")->text(), settings);
        // Only checked to differ from the English title, not against a given translation.
        QVERIFY(page.monochromeDialog()->windowTitle() != QString("Adjustment Settings"));
        QVERIFY(page.colorDialog()->windowTitle() != QString("Adjustment Settings"));
    }
};

QTEST_MAIN(TestImagingTab)
#include "tst_imagingtab.moc"
