/*
 * Tests the booklet layout tab through a PageHarness. Each test puts ZVBooklet and/or Fold options
 * into the current option model. It then builds a BookletTab, adds it to the harness, and reloads
 * it before driving constraint passes with harness.setConstraints(). The checks read the widgets
 * found by accessible name, the map returned by collectOptions, the harness's call log and OK
 * state, and the tab's icon. init clears currentProfilePath so that no profile path carries over
 * from one test function to the next.
 */
#include "booklettab.h"
#include "pageharness.h"
#include "pagemodel.h"
#include "velbuttongroup.h"
#include "veltabwidget.h"
#include "widgetfinder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

namespace {

// The group is looked up by accessible name. The tests assume it exists whenever the page is
// built, even with no ZVBooklet option in the model.
VelButtonGroup *bookletGroup(const QWidget *page)
{
    return findByAccessibleName<VelButtonGroup>(page, QStringLiteral("butGroupZVBooklet"));
}

// Like the group, the fold box exists on every page built here. In the "booklet only" row it is
// queried while no Fold option exists.
QCheckBox *foldBox(const QWidget *page)
{
    return findByAccessibleName<QCheckBox>(page, QStringLiteral("chkBxFold"));
}

void addBooklet(OptionModel *model)
{
    // The choices are None, Left and Right in that order, so button index 2 is the right-edge
    // choice, and None is the default.
    addTextOption(model, "ZVBooklet", "Booklet",
                  {{"None", "Off"}, {"Left", "Left edge binding"}, {"Right", "Right edge binding"}}, "None", 5);
}

void addFold(OptionModel *model)
{
    addTextOption(model, "Fold", "Fold booklet", {{"False", "Off"}, {"True", "On"}}, "False", 6);
}

QImage iconImage(const QIcon &icon)
{
    // Renders at 28 pixels so that two icons can be compared as images.
    return icon.pixmap(28).toImage();
}

} // namespace

class TestBookletTab : public QObject
{
    Q_OBJECT

private slots:
    void init() { currentProfilePath.clear(); }

    // In the "no printer" row the model is filled and then dropped, so the page sees no model at
    // all.
    void appliesWhenEitherOptionExists_data()
    {
        QTest::addColumn<bool>("withModel");
        QTest::addColumn<bool>("booklet");
        QTest::addColumn<bool>("fold");
        QTest::newRow("no printer") << false << false << false;
        QTest::newRow("neither option") << true << false << false;
        QTest::newRow("fold only") << true << false << true;
        QTest::newRow("booklet only") << true << true << false;
        QTest::newRow("both") << true << true << true;
    }
    void appliesWhenEitherOptionExists()
    {
        QFETCH(bool, withModel);
        QFETCH(bool, booklet);
        QFETCH(bool, fold);
        ScopedCurrentModel model;
        // Duplex is present in every row, so support must come from the booklet or fold option
        // alone and not from the model merely being non-empty.
        addTestOption(model.get(), "Duplex", {"None", "DuplexTumble"}, "None");
        if (booklet)
            addBooklet(model.get());
        if (fold)
            addFold(model.get());
        // The model is dropped before the page is constructed, so the page is built and queried
        // with no current model.
        if (!withModel)
            currentOptionModel = nullptr;
        PageHarness harness;
        BookletTab *page = new BookletTab(&harness);
        harness.addPage(page);

        QCOMPARE(page->tabName(), QString("Layout"));
        QCOMPARE(page->isSupported(), booklet || fold);
        // The harness's tab at index 0 is this page's tab; it is enabled exactly when the page
        // reports support.
        QCOMPARE(harness.tabWidget()->isTabEnabled(0), booklet || fold);
        if (!page->isSupported())
            return;

        // Reload, then one pass, so the enabled state of each widget reflects the options present.
        page->reloadPage();
        harness.setConstraints();
        QCOMPARE(bookletGroup(page)->isEnabled(), booklet);
        QCOMPARE(foldBox(page)->isEnabled(), fold);
        // The check box takes the option's text; the group keeps its own caption.
        QCOMPARE(foldBox(page)->text(), fold ? QString("Fold booklet") : QString("Booklet fold"));
        // The caption gets ": " plus the current choice's text only when the option exists. The
        // default None shows its text "Off".
        QCOMPARE(bookletGroup(page)->captionLabel()->text(), booklet ? QString("Booklet: Off") : QString("Booklet:"));
        // The click toggles the box from its default False. Only an option that exists is
        // collected, so "True" shows up only when Fold is present.
        foldBox(page)->click();
        const OptionMap map = page->collectOptions();
        QCOMPARE(map.value("Fold"), fold ? QString("True") : QString());
        QCOMPARE(map.value("ZVBooklet"), booklet ? QString("None") : QString());
        // The map holds only booklet and fold entries; Duplex is never collected by this page.
        QCOMPARE(map.size(), int(booklet) + int(fold));
    }

    void rightEdgeClickStoresAndRunsOnePass()
    {
        ScopedCurrentModel model;
        addBooklet(model.get());
        addFold(model.get());
        PageHarness harness;
        BookletTab *page = new BookletTab(&harness);
        harness.addPage(page);
        page->reloadPage();
        // Clearing the log after the reload leaves only what the click itself starts.
        harness.calls.clear();

        QCOMPARE(bookletGroup(page)->buttonNames(),
                 (QStringList{"Off", "Left edge binding", "Right edge binding"}));
        // Index 2 is the third choice, Right, whose text is "Right edge binding".
        bookletGroup(page)->buttonAt(2)->click();
        QCOMPARE(model->option("ZVBooklet")->currentChoice()->keyword(), QString("Right"));
        // One click gives exactly one pass and its after-pass hook, with no repeat pass.
        QCOMPARE(harness.calls, QStringList({"setConstraints", "afterPass"}));
        QCOMPARE(bookletGroup(page)->captionLabel()->text(), QString("Booklet: Right edge binding"));
        QCOMPARE(page->collectOptions().value("ZVBooklet"), QString("Right"));
    }

    void conflictMarksGroupAndTab()
    {
        ScopedCurrentModel model;
        addBooklet(model.get());
        PageHarness harness;
        BookletTab *page = new BookletTab(&harness);
        harness.addPage(page);
        page->reloadPage();
        harness.setConstraints();
        const QImage normal = iconImage(harness.tabWidget()->tabIcon(0));
        // Baseline: with no conflict, the tab shows the plain layout icon.
        QCOMPARE(normal, iconImage(QIcon(":/icons/tab-layout.svg")));

        // The group serves as both arguments; the mark takes effect on the next pass.
        page->addCustomMark(bookletGroup(page), bookletGroup(page));
        harness.setConstraints();
        QVERIFY(page->hasConflict());
        // A conflict on the page keeps the harness's OK disabled.
        QVERIFY(!harness.okEnabled);
        QVERIFY(bookletGroup(page)->captionLabel()->text().contains("<img src=':/icons/error'>"));
        QCOMPARE(iconImage(harness.tabWidget()->tabIcon(0)), iconImage(QIcon(":/icons/tab-layout-constraint.svg")));
        // Makes sure the two icons differ, so the tab-icon comparison above cannot pass by
        // accident.
        QVERIFY(iconImage(QIcon(":/icons/tab-layout-constraint.svg")) != normal);

        // After the mark is removed, one pass restores the plain caption, the OK state and the
        // original tab icon.
        page->removeCustomMark(bookletGroup(page));
        harness.setConstraints();
        QVERIFY(harness.okEnabled);
        QCOMPARE(bookletGroup(page)->captionLabel()->text(), QString("Booklet: Off"));
        QCOMPARE(iconImage(harness.tabWidget()->tabIcon(0)), normal);
    }

    void everyIconHasItsSelectedVariant()
    {
        for (const char *name : {"booklet-off", "booklet-left", "booklet-right"}) {
            // Each booklet icon and its "-selected" variant must render to a non-null pixmap.
            QVERIFY2(!QIcon(QString(":/icons/%1.svg").arg(name)).pixmap(50).isNull(), name);
            QVERIFY2(!QIcon(QString(":/icons/%1-selected.svg").arg(name)).pixmap(50).isNull(), name);
        }
    }

    void textsAreTranslated_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("rightEdge");
        QTest::newRow("english") << "english" << "Layout" << "Right edge binding";
        QTest::newRow("french") << "french" << "Mise en page" << "Reliure bord droit";
        QTest::newRow("german") << "german" << "Layout" << "Bindung rechts";
        QTest::newRow("italian") << "italian" << "Layout" << "Rilegatura a destra";
        QTest::newRow("portuguese") << "portuguese" << "Esquema" << "Encadernação à direita";
        QTest::newRow("spanish") << "spanish" << "Diseño" << "Encuadernación por la derecha";
    }
    void textsAreTranslated()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, title);
        QFETCH(QString, rightEdge);
        QTranslator translator;
        // Loaded from the resource catalogue; a failed load ends the row here.
        QVERIFY(translator.load(":/strings/" + catalogue));
        QCoreApplication::installTranslator(&translator);
        PageHarness harness;
        BookletTab page(&harness);
        // The translator is removed before the checks, so the texts were fixed when the page was
        // constructed.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(page.tabName(), title);
        // Index 2 is the right-edge button, as in addBooklet's choice order.
        QCOMPARE(bookletGroup(&page)->buttonNames().at(2), rightEdge);
    }
};

QTEST_MAIN(TestBookletTab)
#include "tst_booklettab.moc"
