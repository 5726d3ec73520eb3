/*
 * Qt Test cases for the basic page (GeneralTab), run inside a PageHarness. The tests cover the
 * captions shown before any model exists, loading from a test model or a fixture PPD with stored
 * settings, and the option map the page collects. They also check that a single or missing colour
 * mode is locked to black and white and that a colour click reaches the harness's constraint pass
 * before toggleColorMode. Further cases cover a duplex click moving a blocked page size,
 * translated texts fixed at construction, and clearing constraint marks down to the colour group.
 */
#include "basicmodel.h"
#include "comboboxex.h"
#include "generaltab.h"
#include "pageharness.h"
#include "ppdfixtures.h"
#include "tempsettings.h"
#include "velbuttongroup.h"
#include "veltabwidget.h"
#include "widgetfinder.h"

#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

namespace {

QString labelText(const QWidget *page, const char *name)
{
    // A missing label yields "<missing>" rather than a null dereference, so a renamed widget fails
    // the compare with a readable message.
    const QLabel *label = findByAccessibleName<QLabel>(page, QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

VelButtonGroup *colorGroup(const QWidget *page)
{
    return findByAccessibleName<VelButtonGroup>(page, QStringLiteral("butGroupColorModelGeneral"));
}

QColor captionColor(const VelButtonGroup *group)
{
    // Reads the caption's foreground colour from its palette, so a test can check that locking the
    // group does not recolour the caption.
    const QLabel *label = group->captionLabel();
    return label->palette().color(label->foregroundRole());
}

} // namespace

class TestGeneralTab : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before every test function; clearing the profile path keeps tests
    // independent.
    void init() { currentProfilePath.clear(); }

    void constructionShowsFixedCaptions()
    {
        PageHarness harness;
        GeneralTab *page = new GeneralTab(&harness);
        harness.addPage(page);

        QCOMPARE(page->tabName(), QString("Basic"));
        QVERIFY(!page->isSupported());
        // With no model the page's tab is disabled.
        QVERIFY(!harness.tabWidget()->isTabEnabled(0));
        QCOMPARE(labelText(page, "lblPageSize"), QString("Media size:"));
        QCOMPARE(labelText(page, "lblMediaType"), QString("Media type:"));
        QCOMPARE(labelText(page, "lblInputSlot"), QString("Source:"));
        QCOMPARE(labelText(page, "lblOutputBin"), QString("Destination:"));
        const VelButtonGroup *duplex = findByAccessibleName<VelButtonGroup>(page, "butGroupDuplex");
        QVERIFY(duplex);
        QCOMPARE(duplex->buttonNames(), (QStringList{"Off", "Long edge", "Short edge"}));
        QCOMPARE(findByAccessibleName<VelButtonGroup>(page, "butGroupCol")->buttonNames(), (QStringList{"Off", "On"}));
        QCOMPARE(colorGroup(page)->buttonNames(), (QStringList{"Full color", "Black & white"}));
        QCOMPARE(duplex->styleSheet().size(), 99);
        // The colour group must carry exactly the duplex group's style sheet.
        QCOMPARE(colorGroup(page)->styleSheet(), duplex->styleSheet());
        for (const char *name : {"cmbBxPageSize", "cmbBxMediaType", "cmbBxInputSlot", "cmbBxOutputBin"})
            QCOMPARE(findByAccessibleName<ComboBoxEx>(page, name)->width(), 215);
    }

    void reloadLoadsTheModel()
    {
        ScopedCurrentModel model;
        addBasicOptions(model.get(), twoColorModes());
        TempSettings settings("PageSize=Letter\nDuplex=DuplexTumble\n");
        PageHarness harness;
        GeneralTab *page = new GeneralTab(&harness);
        harness.addPage(page);
        page->reloadPage();

        QVERIFY(page->isSupported());
        // After reload the captions come from the test model ("Print size:", "Media Type:")
        // instead of the constructor's fixed texts.
        QCOMPARE(labelText(page, "lblPageSize"), QString("Print size:"));
        QCOMPARE(labelText(page, "lblMediaType"), QString("Media Type:"));
        QCOMPARE(labelText(page, "lblInputSlot"), QString("Source:"));
        QCOMPARE(labelText(page, "lblOutputBin"), QString("Destination:"));

        // The custom size is left out by keyword; a size merely named "Custom" stays.
        const ComboBoxEx *sizes = findByAccessibleName<ComboBoxEx>(page, "cmbBxPageSize");
        QStringList items;
        for (int i = 0; i < sizes->count(); ++i)
            items << sizes->itemText(i);
        QCOMPARE(items, (QStringList{"Letter", "A4", "Custom"}));
        QCOMPARE(sizes->currentText(), QString("Letter"));
        // The stored DuplexTumble shows as the "Short edge" button and stays the model's current
        // choice.
        QCOMPARE(findByAccessibleName<VelButtonGroup>(page, "butGroupDuplex")->checkedName(), QString("Short edge"));
        QCOMPARE(model->option("Duplex")->currentChoice()->keyword(), QString("DuplexTumble"));
        QVERIFY(colorGroup(page)->isEnabled());
    }

    void collectCopiesPageSize()
    {
        ScopedCurrentModel model;
        addBasicOptions(model.get(), twoColorModes());
        TempSettings settings("PageSize=Legal\n");
        PageHarness harness;
        GeneralTab *page = new GeneralTab(&harness);
        // The page is never added to the harness; collectOptions works without it.
        page->reloadPage();

        const OptionMap map = page->collectOptions();
        // Keys are compared in order, so the page-size group comes first and ColorModel last.
        QCOMPARE(map.keys(), (QStringList{"PageSize", "PageRegion", "ImageableArea", "PaperDimension", "MediaSize",
                                          "MediaType", "InputSlot", "OutputBin", "Coll", "Duplex", "ColorModel"}));
        // The one selected size is copied into all five size keys.
        for (const char *key : {"PageSize", "PageRegion", "ImageableArea", "PaperDimension", "MediaSize"})
            QCOMPARE(map.value(key), QString("Legal"));
        QCOMPARE(map.value("Coll"), QString("True"));
        QCOMPARE(map.value("Duplex"), QString("None"));
        QCOMPARE(map.value("ColorModel"), QString("CMYK"));

        // A size that names no choice writes none of the five keys.
        findByAccessibleName<ComboBoxEx>(page, "cmbBxPageSize")->addItem("Postcard");
        // setCurrentText selects the added item, whose text matches no choice keyword in the
        // model.
        findByAccessibleName<ComboBoxEx>(page, "cmbBxPageSize")->setCurrentText("Postcard");
        QVERIFY(!page->collectOptions().contains("MediaSize"));
        QVERIFY(!page->collectOptions().contains("PageSize"));
    }

    void singleColorModeIsLocked_data()
    {
        QTest::addColumn<QList<ChoiceDef>>("modes");
        QTest::newRow("one mode") << QList<ChoiceDef>{{"Gray", "Black & white"}};
        QTest::newRow("no colour option") << QList<ChoiceDef>();
    }
    void singleColorModeIsLocked()
    {
        QFETCH(QList<ChoiceDef>, modes);
        ScopedCurrentModel model;
        addBasicOptions(model.get(), modes);
        PageHarness harness;
        GeneralTab *page = new GeneralTab(&harness);
        harness.addPage(page);
        const QColor normal = captionColor(colorGroup(page));

        page->reloadPage();
        // Two rounds, before and after a constraint pass, show that the pass neither unlocks the
        // group nor changes its choice or caption colour.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(colorGroup(page)->checkedName(), QString("Black & white"));
            QVERIFY(!colorGroup(page)->isEnabled());
            QCOMPARE(captionColor(colorGroup(page)), normal);
            harness.setConstraints();
        }
        // With no colour option, the collected ColorModel value is an empty string instead of
        // Gray.
        QCOMPARE(page->collectOptions().value("ColorModel"), modes.isEmpty() ? QString() : QString("Gray"));
    }

    void colorClickReachesToggleAfterPass()
    {
        ScopedCurrentModel model;
        addBasicOptions(model.get(), twoColorModes());
        PageHarness harness;
        GeneralTab *page = new GeneralTab(&harness);
        harness.addPage(page);
        page->reloadPage();
        // The log is cleared after the reload, so only the click's own calls are checked.
        harness.calls.clear();

        // Button 1 is "Black & white"; the constraint pass must run first and toggleColorMode
        // exactly once, last, with the group as sender.
        colorGroup(page)->buttonAt(1)->click();
        QCOMPARE(harness.calls.first(), QString("setConstraints"));
        QCOMPARE(harness.calls.last(), QString("toggleColorMode"));
        QCOMPARE(harness.count("toggleColorMode"), 1);
        QCOMPARE(harness.lastColorSender, colorGroup(page));
        QCOMPARE(model->option("ColorModel")->currentChoice()->keyword(), QString("Gray"));
    }

    void blockedSizeMovesOnDuplexClick()
    {
        ScopedCurrentModel model;
        addBasicOptions(model.get(), twoColorModes());
        // Duplex gets a priority, and DuplexNoTumble ("Long edge", button 1) is constrained
        // against A4.
        model->setPriority("Duplex", 1);
        model->addConstraint("Duplex", "DuplexNoTumble", "PageSize", "A4");
        PageHarness harness;
        GeneralTab *page = new GeneralTab(&harness);
        harness.addPage(page);
        page->reloadPage();

        // The test expects the size to move to Letter instead of a conflict being marked: OK stays
        // enabled and the harness reports 0 passes.
        findByAccessibleName<VelButtonGroup>(page, "butGroupDuplex")->buttonAt(1)->click();
        QCOMPARE(findByAccessibleName<ComboBoxEx>(page, "cmbBxPageSize")->currentText(), QString("Letter"));
        QCOMPARE(model->option("PageSize")->currentChoice()->keyword(), QString("Letter"));
        QVERIFY(harness.okEnabled);
        QCOMPARE(harness.pass().passCount(), 0);
    }

    void loadedFromFixturePPD_data()
    {
        QTest::addColumn<QString>("ppd");
        QTest::addColumn<bool>("colour");
        QTest::newRow("colour device") << "velmora-basic-color.ppd" << true;
        QTest::newRow("monochrome device") << "velmora-basic-mono.ppd" << false;
    }
    void loadedFromFixturePPD()
    {
        QFETCH(QString, ppd);
        QFETCH(bool, colour);
        ScopedCurrentModel model;
        QVERIFY(loadPpdFile(ppdFixturePath(ppd), model.get()));
        PageHarness harness;
        GeneralTab *page = new GeneralTab(&harness);
        harness.addPage(page);
        // Same order as a dialog load: unlink, reload, then one constraint pass.
        model->unlinkAll();
        page->reloadPage();
        harness.setConstraints();

        QCOMPARE(labelText(page, "lblPageSize"), QString("Print size:"));
        QCOMPARE(labelText(page, "lblMediaType"), QString("Media Type:"));
        QCOMPARE(labelText(page, "lblInputSlot"), QString("Source:"));
        QCOMPARE(labelText(page, "lblOutputBin"), QString("Destination:"));
        // The mono fixture leaves the colour group disabled on Black & white and collects Gray;
        // the colour fixture starts on Full color with CMYK.
        QCOMPARE(colorGroup(page)->isEnabled(), colour);
        QCOMPARE(colorGroup(page)->checkedName(), colour ? QString("Full color") : QString("Black & white"));

        const OptionMap map = page->collectOptions();
        for (const char *key : {"PageSize", "PageRegion", "ImageableArea", "PaperDimension", "MediaSize"})
            QCOMPARE(map.value(key), QString("A4"));
        QCOMPARE(map.value("ColorModel"), colour ? QString("CMYK") : QString("Gray"));
        QCOMPARE(map.value("Duplex"), QString("None"));
        QVERIFY(harness.okEnabled);

        if (colour) {
            harness.calls.clear();
            // Only the colour device gets the click, since on the mono device the group is
            // disabled.
            colorGroup(page)->buttonAt(1)->click();
            QCOMPARE(harness.calls.first(), QString("setConstraints"));
            QCOMPARE(harness.calls.last(), QString("toggleColorMode"));
            QCOMPARE(model->option("ColorModel")->currentChoice()->keyword(), QString("Gray"));
        }
    }

    void textsAreTranslated_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("blackAndWhite");
        QTest::newRow("english") << "english" << "Basic" << "Black & white";
        QTest::newRow("french") << "french" << "Général" << "Noir et blanc";
        QTest::newRow("german") << "german" << "Allgemein" << "Schwarzweiß";
        QTest::newRow("italian") << "italian" << "Di base" << "Bianco e nero";
        QTest::newRow("portuguese") << "portuguese" << "Básico" << "Preto e branco";
        QTest::newRow("spanish") << "spanish" << "Básico" << "Blanco y negro";
    }
    void textsAreTranslated()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, title);
        QFETCH(QString, blackAndWhite);
        QTranslator translator;
        QVERIFY(translator.load(":/strings/" + catalogue));
        // The catalogue is installed only while the page is built; the title and button names read
        // afterwards must already be translated.
        QCoreApplication::installTranslator(&translator);
        PageHarness harness;
        GeneralTab page(&harness);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(page.tabName(), title);
        QCOMPARE(colorGroup(&page)->buttonNames().at(1), blackAndWhite);
    }

    void clearingMarksReachesColorGroup()
    {
        PageHarness harness;
        GeneralTab page(&harness);
        // Marks the colour group directly, then checks that the page's clear reaches it and strips
        // the error image from its caption.
        colorGroup(&page)->markError(true);
        page.clearConstraintMarks();
        QVERIFY(!colorGroup(&page)->captionLabel()->text().contains("<img"));
    }
};

QTEST_MAIN(TestGeneralTab)
#include "tst_generaltab.moc"
