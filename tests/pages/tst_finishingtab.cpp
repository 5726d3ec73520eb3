/*
 * Qt Test cases for the finishing page. Each test builds a FinishingTab inside a PageHarness, over
 * an option model made from a fixture PPD, an inline PPD snippet or hand-added options, and often
 * with temporary stored settings. It then drives the page's switches and public methods and checks
 * the model's current choices, label texts and conflict marks, tab icons, OK state and collected
 * options. Helpers look widgets up by accessible name. LoadedPage fixes the order a dialog would
 * follow: load the model, build and register the page, unlink, reload, run one constraint pass,
 * then forget the harness's call log. Translation tests install a catalogue only while the page is
 * being constructed.
 */
#include "comboboxex.h"
#include "finishingtab.h"
#include "pageharness.h"
#include "pagemodel.h"
#include "ppdfixtures.h"
#include "rotatelabel.h"
#include "tempsettings.h"
#include "velbuttongroup.h"
#include "velcheckboxbutton.h"
#include "veltabwidget.h"
#include "widgetfinder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

namespace {

// Callers mostly dereference the result without a null check, so the accessible name must exist on
// the page.
VelCheckBoxButton *switchOf(const QWidget *page, const char *name)
{
    return findByAccessibleName<VelCheckBoxButton>(page, QLatin1String(name));
}

ComboBoxEx *comboOf(const QWidget *page, const char *name)
{
    return findByAccessibleName<ComboBoxEx>(page, QLatin1String(name));
}

QLabel *labelOf(const QWidget *page, const char *name)
{
    return findByAccessibleName<QLabel>(page, QLatin1String(name));
}

// Sets a switch as a loader would, without any slot hearing of it.
void setQuietly(VelCheckBoxButton *button, bool on)
{
    // blockSignals returns the previous blocking state; restoring that state, instead of forcing
    // false, keeps any outer blocking intact.
    const bool was = button->blockSignals(true);
    button->setChecked(on);
    button->blockSignals(was);
}

// Returns "-" both when the option is missing and when it has no current choice, so one string in
// an expected list can stand for "nothing there".
QString current(OptionModel *model, const char *keyword)
{
    const zOption *option = model->option(QLatin1String(keyword));
    return option && option->currentChoice() ? option->currentChoice()->keyword() : QStringLiteral("-");
}

// Collects item texts in display order, so a compare also checks order and shows which item is
// missing or extra.
QStringList items(const ComboBoxEx *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// QIcon has no equality, so icons are rendered at 28 pixels and compared image to image.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(28).toImage();
}

// The fold options as a finisher's PPD gives them, without the synthetic
// switches: then nothing in the model stops both fold switches from being on.
void addFoldOptions(OptionModel *model)
{
    addTextOption(model, "FldA", "Fold", {{"None", "Off"}, {"Bifold", "Bi-Fold"}, {"Trifold", "Tri-Fold"}}, "None");
    // Each refinement keyword gets the same three placeholder choices, with None as the default.
    for (const char *keyword : {"FldB", "FldC", "FldD", "BFpS"})
        addTextOption(model, keyword, keyword, {{"None", "Off"}, {"One", "One"}, {"Two", "Two"}}, "None");
}

// The page in a stand-in dialog, loaded from a PPD and a settings file.
struct LoadedPage
{
    // The ppd name is used only when extraPpd is empty; otherwise loadBasePlus builds the model
    // from the snippet and callers pass an empty name.
    explicit LoadedPage(const QString &ppd, const QByteArray &settings = QByteArray(),
                        const QByteArray &extraPpd = QByteArray())
        : settings(settings)
    {
        if (extraPpd.isEmpty())
            loaded = loadPpdFile(ppdFixturePath(ppd), model.get());
        else
            loaded = loadBasePlus(extraPpd, model.get());
        // Order matters: the page is registered with the harness before unlinking and reloading,
        // and the constraint pass runs on the reloaded state. Clearing the call log last makes
        // later counts see only the test's own actions; for example, punchOffKeepsOtherSections
        // expects exactly 2 setConstraints calls after one click.
        page = new FinishingTab(&harness);
        harness.addPage(page);
        model->unlinkAll();
        page->reloadPage();
        harness.setConstraints();
        harness.calls.clear();
    }

    // Members are built in declaration order and destroyed in reverse, so the harness goes before
    // the stored settings and the model.
    ScopedCurrentModel model;
    TempSettings settings;
    PageHarness harness;
    FinishingTab *page = nullptr;
    bool loaded = false;
};

} // namespace

class TestFinishingTab : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before every test function, so a profile path set by one test never reaches
    // the next.
    void init() { currentProfilePath.clear(); }

    void constructionShowsFixedTexts()
    {
        // No model is current here, so the page must show only its constructor's texts and report
        // itself as unsupported.
        PageHarness harness;
        FinishingTab *page = new FinishingTab(&harness);
        harness.addPage(page);

        QCOMPARE(page->tabName(), QString("Finishing"));
        QVERIFY(!page->isSupported());
        QVERIFY(!page->hasConflict());
        QCOMPARE(findByAccessibleName<VelButtonGroup>(page, "butGroupSep")->buttonNames(),
                 (QStringList{"Off", "Offset jobs", "Rotate copies"}));
        const VelButtonGroup *rotate = findByAccessibleName<VelButtonGroup>(page, "butGroupRot");
        QCOMPARE(rotate->buttonNames(), (QStringList{"Off", "On"}));
        QCOMPARE(rotate->captionLabel()->text(), rotate180Label() + ": ");
        // Two labels share the name "lblFldB": the tri-fold side and the bi-fold sheet count.
        QStringList sheetLabels;
        for (const QLabel *label : page->findChildren<QLabel *>()) {
            if (label->accessibleName() == "lblFldB")
                sheetLabels << label->text();
        }
        QCOMPARE(sheetLabels, (QStringList{"Print side:", "Number of sheets:"}));
        QCOMPARE(labelOf(page, "lblTriFld")->text(), QString("Tri-Fold:"));
        QCOMPARE(labelOf(page, "lblBiFld")->text(), QString("Bi-Fold:"));
        QCOMPARE(labelOf(page, "lblHolePunch")->text(), QString("Punch: "));
        QCOMPARE(labelOf(page, "lblPnch")->text(), QString("Punch Method:"));
        QCOMPARE(labelOf(page, "lblStaple")->text(), QString("Staple:"));
        QCOMPARE(labelOf(page, "lblStpl")->text(), QString("Staple location:"));
        QCOMPARE(labelOf(page, "lblScnt")->text(), QString("Staple method"));
        // The fold combos are built at a fixed width of 200.
        for (const char *name : {"cmbBxFldB", "cmbBxFldC", "cmbBxFldD", "cmbBxFldA"})
            QCOMPARE(comboOf(page, name)->width(), 200);
        for (const char *name : {"chkButTriFld", "chkButBiFld", "chkButPnch", "chkButStpl"})
            QVERIFY2(switchOf(page, name), name);
        // Button-group icons need both a plain and a "-selected" resource; the switch and tab
        // icons below need only the plain one.
        for (const char *icon : {"separation-off", "separation-offset", "separation-rotate", "Rotate-180-off",
                                 "Rotate-180-on"}) {
            QVERIFY2(!QIcon(QString(":/icons/%1.svg").arg(icon)).pixmap(50).isNull(), icon);
            QVERIFY2(!QIcon(QString(":/icons/%1-selected.svg").arg(icon)).pixmap(50).isNull(), icon);
        }
        for (const char *icon : {"trifold", "bifold", "punch", "staple", "tab-finishing", "tab-finishing-constraint"})
            QVERIFY2(!QIcon(QString(":/icons/%1.svg").arg(icon)).pixmap(50).isNull(), icon);
    }

    // Each row adds a single option with False/True choices; the page is expected to be supported
    // exactly when that keyword is one of its own.
    void appliesWithAnyOfItsOptions_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("supported");
        QTest::newRow("none of them") << "Resolution" << false;
        QTest::newRow("separation") << "Sep" << true;
        QTest::newRow("staple count") << "Scnt" << true;
        QTest::newRow("synthetic punch switch") << "cHole" << true;
    }
    void appliesWithAnyOfItsOptions()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, supported);
        ScopedCurrentModel model;
        addTestOption(model.get(), keyword, {"False", "True"});
        PageHarness harness;
        FinishingTab page(&harness);
        QCOMPARE(page.isSupported(), supported);
        // The same page turns unsupported once the global model is gone, so support is read at
        // call time, not fixed at construction.
        currentOptionModel = nullptr;
        QVERIFY(!page.isSupported());
    }

    void markFoldWritesTheFoldMode_data()
    {
        QTest::addColumn<bool>("triFold");
        QTest::addColumn<bool>("biFold");
        QTest::addColumn<QStringList>("expected"); // FldA FldB FldC FldD BFpS cTriFld cBiFld
        // Tri-fold writes FldA and cTriFld and leaves cBiFld without a choice; "neither" resets
        // every fold option to None and both switches to False; with both on, markFold writes
        // nothing and the preset refinements stay.
        QTest::newRow("tri-fold") << true << false << QStringList{"Trifold", "Inside", "LeftToRight", "One", "Five", "True", "-"};
        QTest::newRow("bi-fold") << false << true << QStringList{"Bifold", "Inside", "LeftToRight", "One", "Five", "-", "True"};
        QTest::newRow("neither") << false << false << QStringList{"None", "None", "None", "None", "None", "False", "False"};
        QTest::newRow("both: nothing written") << true << true << QStringList{"None", "Inside", "LeftToRight", "One", "Five", "-", "-"};
    }
    void markFoldWritesTheFoldMode()
    {
        QFETCH(bool, triFold);
        QFETCH(bool, biFold);
        QFETCH(QStringList, expected);
        ScopedCurrentModel model;
        QVERIFY(loadPpdFile(ppdFixturePath("velmora-finishing.ppd"), model.get()));
        // The refinements are preset before the page exists, so the rows show which values
        // markFold overwrites and which it keeps.
        for (const char *pair : {"FldB=Inside", "FldC=LeftToRight", "FldD=One", "BFpS=Five"}) {
            const QStringList kv = QString(pair).split('=');
            model->selectChoice(kv.at(0), kv.at(1));
        }
        PageHarness harness;
        FinishingTab page(&harness);
        // Set quietly so the toggle slots write nothing; markFold alone decides what the model
        // holds.
        setQuietly(switchOf(&page, "chkButTriFld"), triFold);
        setQuietly(switchOf(&page, "chkButBiFld"), biFold);

        page.markFold();
        QStringList actual;
        for (const char *keyword : {"FldA", "FldB", "FldC", "FldD", "BFpS", "cTriFld", "cBiFld"})
            actual << current(model.get(), keyword);
        QCOMPARE(actual, expected);
    }

    void bothFoldsOnIsThePagesOwnConflict()
    {
        ScopedCurrentModel model;
        addFoldOptions(model.get());
        PageHarness harness;
        FinishingTab *page = new FinishingTab(&harness);
        harness.addPage(page);
        page->reloadPage();
        harness.setConstraints();
        VelCheckBoxButton *tri = switchOf(page, "chkButTriFld");
        VelCheckBoxButton *bi = switchOf(page, "chkButBiFld");
        // Without the synthetic cTriFld/cBiFld options, both switches stay enabled and nothing
        // prevents checking both.
        QVERIFY(tri->isEnabled() && bi->isEnabled());
        QVERIFY(harness.okEnabled);

        // Bi-fold first writes Bifold; the tri-fold click then finds the bi-fold switch on, so the
        // conflict lands on the tri-fold label.
        bi->iconButton()->click();
        tri->iconButton()->click();
        QVERIFY(tri->isChecked() && bi->isChecked());
        // The last fold written stays: the second switch wrote nothing.
        QCOMPARE(current(model.get(), "FldA"), QString("Bifold"));
        QCOMPARE(labelOf(page, "lblTriFld")->text(), QString("Tri-Fold:") + " <img src=':/icons/error'> ");
        QCOMPARE(labelOf(page, "lblBiFld")->text(), QString("Bi-Fold:"));
        QVERIFY(page->hasConflict());
        QVERIFY(!harness.okEnabled);
        // Tab 0 takes the constraint icon while the conflict lasts, and the test requires that
        // icon to differ from the normal one.
        QCOMPARE(iconImage(harness.tabWidget()->tabIcon(0)), iconImage(page->constraintTabIcon()));
        QVERIFY(iconImage(page->constraintTabIcon()) != iconImage(page->tabIcon()));
        // Both on is collected as bi-fold.
        QCOMPARE(page->collectOptions().value("FldA"), QString("Bifold"));

        // Unchecking bi-fold leaves only tri-fold, which is then written, so FldA becomes Trifold
        // and the normal tab icon returns.
        bi->iconButton()->click();
        QVERIFY(!page->hasConflict());
        QVERIFY(harness.okEnabled);
        QCOMPARE(labelOf(page, "lblTriFld")->text(), QString("Tri-Fold:"));
        QCOMPARE(current(model.get(), "FldA"), QString("Trifold"));
        QCOMPARE(iconImage(harness.tabWidget()->tabIcon(0)), iconImage(page->tabIcon()));
    }

    void foldConflictFromTheModelMarksItsLabel_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("marked");
        QTest::newRow("bi-fold") << "Bifold" << "lblBiFld";
        QTest::newRow("tri-fold") << "Trifold" << "lblTriFld";
        // Even a choice that names neither fold still sets the page's conflict flag, but it marks
        // no label.
        QTest::newRow("other choice") << "None" << "";
    }
    void foldConflictFromTheModelMarksItsLabel()
    {
        QFETCH(QString, choice);
        QFETCH(QString, marked);
        ScopedCurrentModel model;
        addFoldOptions(model.get());
        PageHarness harness;
        FinishingTab page(&harness);
        // Marking twice checks that the error image is not duplicated: each marked label must hold
        // exactly one.
        page.markOptionConflict("FldA", choice);
        page.markOptionConflict("FldA", choice);
        QVERIFY(page.hasConflict());
        for (const char *name : {"lblBiFld", "lblTriFld"}) {
            const int marks = labelOf(&page, name)->text().count("<img src=':/icons/error'>");
            QCOMPARE(marks, marked == name ? 1 : 0);
        }
        // Clearing must restore both label texts exactly and reset the conflict flag.
        page.clearConstraintMarks();
        QVERIFY(!page.hasConflict());
        QCOMPARE(labelOf(&page, "lblBiFld")->text(), QString("Bi-Fold:"));
        QCOMPARE(labelOf(&page, "lblTriFld")->text(), QString("Tri-Fold:"));
    }

    void stapleMethodNeedsThreeChoices_data()
    {
        QTest::addColumn<QList<QByteArray>>("methods");
        QTest::addColumn<bool>("usable");
        // A staple-method option with only two choices leaves its combo and label disabled; three
        // choices make them usable.
        QTest::newRow("two choices") << QList<QByteArray>{"None/Off", "One/1 staple"} << false;
        QTest::newRow("three choices") << QList<QByteArray>{"None/Off", "One/1 staple", "Two/2 staples"} << true;
    }
    void stapleMethodNeedsThreeChoices()
    {
        QFETCH(QList<QByteArray>, methods);
        QFETCH(bool, usable);
        const QByteArray ppd = pickOne("Stpl", {"None/Off", "Front/Front", "Rear/Rear"}) + pickOne("Scnt", methods);
        // No fixture name and no stored settings: the model comes only from the snippet, so the
        // staple switch starts off.
        LoadedPage loaded(QString(), QByteArray(), ppd);
        QVERIFY(loaded.loaded);
        VelCheckBoxButton *staple = switchOf(loaded.page, "chkButStpl");
        QVERIFY(staple->isEnabled());
        QVERIFY(!staple->isChecked());

        staple->iconButton()->click();
        QVERIFY(staple->isChecked());
        QVERIFY(comboOf(loaded.page, "cmbBxStpl")->isEnabled());
        QCOMPARE(comboOf(loaded.page, "cmbBxScnt")->isEnabled(), usable);
        QCOMPARE(labelOf(loaded.page, "lblScnt")->isEnabled(), usable);
        // Switching staple on writes cStpl=True and moves Stpl to Front, the first choice after
        // None.
        QCOMPARE(current(loaded.model.get(), "cStpl"), QString("True"));
        QCOMPARE(current(loaded.model.get(), "Stpl"), QString("Front"));
    }

    void collectsEverySection_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("expected");
        // The expected lists are compared in order, so the rows also fix the order collectOptions
        // emits, with FldA last.
        QTest::newRow("every section off")
            << QByteArray()
            << QStringList{"Sep=None", "FldB=None", "FldC=None", "FldD=None", "BFpS=None", "Rotate=Off", "Pnch=None",
                           "Stpl=None", "Scnt=None", "cTriFld=False", "cBiFld=False", "cHole=False", "cStpl=False",
                           "FldA=None"};
        // Bi-fold stores BFpS but not the tri-fold refinements, so FldB, FldC and FldD are still
        // collected as None.
        QTest::newRow("every section on")
            << QByteArray("Sep=Jog\nRotate=On\nFldA=Bifold\ncBiFld=True\nBFpS=Five\nPnch=Hole2\ncHole=True\n"
                          "Stpl=Rear\ncStpl=True\nScnt=Two\n")
            << QStringList{"Sep=Jog", "FldB=None", "FldC=None", "FldD=None", "BFpS=Five", "Rotate=On", "Pnch=Hole2",
                           "Stpl=Rear", "Scnt=Two", "cTriFld=False", "cBiFld=True", "cHole=True", "cStpl=True",
                           "FldA=Bifold"};
        // The tri-fold refinements from the settings pass through unchanged, while bi-fold's BFpS
        // stays None.
        QTest::newRow("tri-fold on")
            << QByteArray("FldA=Trifold\ncTriFld=True\nFldB=Outside\nFldC=RightToLeft\nFldD=Three\n")
            << QStringList{"Sep=None", "FldB=Outside", "FldC=RightToLeft", "FldD=Three", "BFpS=None", "Rotate=Off",
                           "Pnch=None", "Stpl=None", "Scnt=None", "cTriFld=True", "cBiFld=False", "cHole=False",
                           "cStpl=False", "FldA=Trifold"};
    }
    void collectsEverySection()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, expected);
        LoadedPage loaded("velmora-finishing.ppd", settings);
        QVERIFY(loaded.loaded);
        QVERIFY(loaded.page->isSupported());
        QVERIFY(loaded.harness.okEnabled);
        QStringList actual;
        for (const OptionMap::Entry &entry : loaded.page->collectOptions())
            actual << entry.first + "=" + entry.second;
        QCOMPARE(actual, expected);
        // Switched on, a section offers its refinements only; its "Off" item is gone.
        QCOMPARE(items(comboOf(loaded.page, "cmbBxPnch")), (QStringList{"4 holes", "2 holes"}));
    }

    void storedValuesDecideTheSwitches_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("staple");
        QTest::addColumn<bool>("punch");
        QTest::newRow("nothing stored") << QByteArray() << false << false;
        QTest::newRow("front staple and hole punch")
            << QByteArray("Stpl=Front\nPnch=Hole2\n") << true << true;
        // Stored values must match a choice keyword exactly: "Center" turns staple on, while
        // "hole2" does not match "Hole2" and leaves punch off.
        QTest::newRow("centre staple, lower-case hole") << QByteArray("Stpl=Center\nPnch=hole2\n") << true << false;
        QTest::newRow("staple None") << QByteArray("Stpl=None\nPnch=None\n") << false << false;
    }
    void storedValuesDecideTheSwitches()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, staple);
        QFETCH(bool, punch);
        // Without the synthetic switches the PPD options' stored values decide.
        ScopedCurrentModel model;
        addTextOption(model.get(), "Stpl", "Staple", {{"None", "Off"}, {"Front", "Front"}, {"Center", "Center"}}, "None");
        addTextOption(model.get(), "Scnt", "Staple method", {{"None", "Off"}, {"One", "1"}, {"Two", "2"}}, "None");
        addTextOption(model.get(), "Pnch", "Punch", {{"None", "Off"}, {"Hole2", "2 holes"}}, "None");
        // The settings must exist before reloadPage, which is where the switches read them.
        TempSettings stored(settings);
        PageHarness harness;
        FinishingTab *page = new FinishingTab(&harness);
        harness.addPage(page);
        page->reloadPage();
        QCOMPARE(switchOf(page, "chkButStpl")->isChecked(), staple);
        QCOMPARE(switchOf(page, "chkButPnch")->isChecked(), punch);
        // The punch label stays enabled because the Pnch option exists.
        QVERIFY(labelOf(page, "lblHolePunch")->isEnabled());
        // Without fold options both fold switches are locked off.
        QVERIFY(!switchOf(page, "chkButTriFld")->isEnabled());
        QVERIFY(!labelOf(page, "lblBiFld")->isEnabled());
    }

    // Switching punching off while a staple position rules out the first punch
    // method: the staple position must stay, and punching must end as "None".
    void punchOffKeepsOtherSections()
    {
        // The two UIConstraints lines forbid Hole2 with Left in both directions.
        const QByteArray ppd = pickOne("Pnch", {"None/Off", "Hole2/2 holes", "Hole3/3 holes"})
                               + pickOne("Stpl", {"None/Off", "Left/Top left", "Right/Top right"})
                               + pickOne("Scnt", {"None/Off", "One/1 staple", "Two/2 staples"})
                               + "*UIConstraints: *Pnch Hole2 *Stpl Left\n*UIConstraints: *Stpl Left *Pnch Hole2\n";
        // Hole3 is not constrained against Left, so the loaded state starts without a conflict.
        LoadedPage loaded(QString(), "Pnch=Hole3\ncHole=True\nStpl=Left\ncStpl=True\nScnt=One\n", ppd);
        QVERIFY(loaded.loaded);
        QCOMPARE(comboOf(loaded.page, "cmbBxPnch")->currentText(), QString("3 holes"));
        QCOMPARE(comboOf(loaded.page, "cmbBxStpl")->currentText(), QString("Top left"));

        // One click on the punch switch turns punching off.
        switchOf(loaded.page, "chkButPnch")->iconButton()->click();
        QCOMPARE(comboOf(loaded.page, "cmbBxStpl")->currentText(), QString("Top left"));
        QCOMPARE(current(loaded.model.get(), "Stpl"), QString("Left"));
        QCOMPARE(current(loaded.model.get(), "Pnch"), QString("None"));
        QCOMPARE(current(loaded.model.get(), "cHole"), QString("False"));
        // Index 0 is the combo's first item once punching is off.
        QCOMPARE(comboOf(loaded.page, "cmbBxPnch")->currentIndex(), 0);
        QVERIFY(loaded.harness.okEnabled);
        const OptionMap map = loaded.page->collectOptions();
        QCOMPARE(map.value("Stpl"), QString("Left"));
        QCOMPARE(map.value("Pnch"), QString("None"));
        // Every further pass came from the switch itself, none from the reset list.
        QCOMPARE(loaded.harness.count("setConstraints"), 2);
    }

    void unsupportedPrinterClearsBothFolds()
    {
        ScopedCurrentModel model;
        addFoldOptions(model.get());
        PageHarness harness;
        FinishingTab *page = new FinishingTab(&harness);
        harness.addPage(page);
        page->reloadPage();
        // One fold switch is on before the printer changes, so the clear has something to undo.
        switchOf(page, "chkButBiFld")->iconButton()->click();
        QVERIFY(switchOf(page, "chkButBiFld")->isChecked());

        // The next printer has no finishing: the dialog clears the page instead of loading it.
        ScopedCurrentModel plain;
        // The replacement model has only Duplex, none of the page's keywords, so the page reports
        // itself unsupported.
        addTestOption(plain.get(), "Duplex", {"None", "DuplexTumble"}, "None");
        QVERIFY(!page->isSupported());
        // clearUnsupported must uncheck both fold switches and drop any conflict without needing a
        // model.
        page->clearUnsupported();
        QVERIFY(!switchOf(page, "chkButBiFld")->isChecked());
        QVERIFY(!switchOf(page, "chkButTriFld")->isChecked());
        QVERIFY(!page->hasConflict());
    }

    // A printer that vanished leaves no model behind; the page on screen must
    // survive every click and every call the dialog may still make.
    void noPrinterSurvivesEveryPath()
    {
        LoadedPage loaded("velmora-finishing.ppd", "Pnch=Hole2\ncHole=True\nStpl=Front\ncStpl=True\nScnt=One\n");
        QVERIFY(loaded.loaded);
        FinishingTab *page = loaded.page;
        // The page was loaded with punch and staple on, so every later call works on a page with
        // live state and no model.
        currentOptionModel = nullptr;
        for (const char *name : {"chkButTriFld", "chkButBiFld", "chkButPnch", "chkButStpl"}) {
            VelCheckBoxButton *button = switchOf(page, name);
            // Switches may have been disabled by the load; enabling them forces each click through
            // to its slot. Two clicks toggle on and back.
            button->setEnabled(true);
            button->iconButton()->click();
            button->iconButton()->click();
        }
        // Each public entry point is called once with no model; the test passes if none of them
        // crashes and the page then reports nothing.
        page->markFold();
        page->checkFoldConstraints();
        page->toggleStaple(true);
        page->toggleStaple(false);
        page->togglePunch(false);
        page->toggleTriFold(false);
        page->toggleBiFold(false);
        page->reloadPage();
        page->clearUnsupported();
        QVERIFY(page->collectOptions().isEmpty());
        QVERIFY(!page->hasConflict());
        QVERIFY(!page->isSupported());
        page->markOptionConflict("FldA", "Bifold");
        page->clearConstraintMarks();
    }

    void rotateTextFollowsTheLocaleName_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("en") << "en_US" << QString::fromUtf8("Rotate 180°");
        QTest::newRow("fr") << "fr_FR" << QString::fromUtf8("Tourner 180°");
        QTest::newRow("de") << "de_DE" << QString::fromUtf8("Rotiert 180°");
        QTest::newRow("it") << "it_IT" << QString::fromUtf8("Ruotato 180°");
        QTest::newRow("pt") << "pt_BR" << QString::fromUtf8("Girar 180°");
        QTest::newRow("es") << "es_ES" << QString::fromUtf8("Girado 180°");
        // A bare language code matches too.
        QTest::newRow("language alone") << "pt" << QString::fromUtf8("Girar 180°");
        // Any language without its own text falls back to English.
        QTest::newRow("unknown language") << "nl_NL" << QString::fromUtf8("Rotate 180°");
        // Matching is case-sensitive, so "FR_fr" gets the English text.
        QTest::newRow("case counts") << "FR_fr" << QString::fromUtf8("Rotate 180°");
        QTest::newRow("C locale") << "C" << QString::fromUtf8("Rotate 180°");
        QTest::newRow("empty") << "" << QString::fromUtf8("Rotate 180°");
    }
    void rotateTextFollowsTheLocaleName()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(rotate180LabelFor(locale), text);
    }

    // Run once per locale by CTest (QB_ROTATE_TEXT names the expected text):
    // the caption reads the system locale, whatever catalogue is installed.
    void rotateCaptionFollowsTheSystemLocale()
    {
        const QString expected = qEnvironmentVariable("QB_ROTATE_TEXT", QString::fromUtf8("Rotate 180°"));
        QTranslator translator;
        // The German catalogue is installed on purpose: the expected caption must not change with
        // it.
        QVERIFY(translator.load(":/strings/german"));
        QCoreApplication::installTranslator(&translator);
        PageHarness harness;
        FinishingTab page(&harness);
        // The translator is removed right after construction, yet the caption read later must
        // still match, so the text is fixed when the page is built.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(rotate180Label(), expected);
        QCOMPARE(findByAccessibleName<VelButtonGroup>(&page, "butGroupRot")->captionLabel()->text(),
                 expected + ": ");
    }

    void textsAreTranslated_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("punchMethod");
        // The rotation's switch as the caption beside it reads: a verb, no noun
        // to agree with.
        QTest::addColumn<QStringList>("rotation");
        QTest::newRow("english") << "english" << "Finishing" << "Punch Method:" << QStringList{"Off", "On"};
        // The French punch caption uses a no-break space before the colon, as French typography
        // requires.
        QTest::newRow("french") << "french" << "Finition" << QString::fromUtf8("Mode de perforation\u00a0:")
                                << QStringList{QString::fromUtf8("Désactivé"), QString::fromUtf8("Activé")};
        QTest::newRow("german") << "german" << "Endverarbeitung" << "Lochungsart:" << QStringList{"Aus", "Ein"};
        QTest::newRow("italian") << "italian" << "Finitura" << "Metodo di perforazione:"
                                 << QStringList{"Disattivato", "Attivato"};
        QTest::newRow("portuguese") << "portuguese" << "Acabamento" << "Método de perfuração:"
                                    << QStringList{"Desligado", "Ligado"};
        QTest::newRow("spanish") << "spanish" << "Acabado" << "Método de perforación:"
                                 << QStringList{"Desactivado", "Activado"};
    }
    void textsAreTranslated()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, title);
        QFETCH(QString, punchMethod);
        QFETCH(QStringList, rotation);
        QTranslator translator;
        QVERIFY(translator.load(":/strings/" + catalogue));
        // Only construction runs under the catalogue; tabName and the labels are read after
        // removal, so they must already hold the translated texts.
        QCoreApplication::installTranslator(&translator);
        PageHarness harness;
        FinishingTab page(&harness);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(page.tabName(), title);
        QCOMPARE(labelOf(&page, "lblPnch")->text(), punchMethod);
        auto *rotate = findByAccessibleName<VelButtonGroup>(&page, "butGroupRot");
        QCOMPARE(rotate->buttonNames(), rotation);
    }
};

QTEST_MAIN(TestFinishingTab)
#include "tst_finishingtab.moc"
