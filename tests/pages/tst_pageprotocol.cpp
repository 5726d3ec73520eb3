/*
 * Checks the protocol shared by all pages, using TestPage on a PageHarness that records each page
 * call as a string. An edit stores its value in the current model before exactly one constraint
 * pass. reloadPage runs a fixed sequence of hooks and stores values without running passes. Saved
 * values that name no choice fall back to the option's default. collectOptions turns widget states
 * into keyword/choice pairs. The tests also cover how collectPageOptions merges several pages and
 * leaves one out by class name, and the message box raised for an empty tab name.
 */
#include "pagecollection.h"
#include "tempsettings.h"
#include "testpage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Pages are told apart by class name: the collector leaves this one out.
class PrinterTab : public TestPage
{
    Q_OBJECT

public:
    using TestPage::TestPage;
};

// Class names are compared exactly when a value is stored.
class SubCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;
};

// Each slot builds its own model, harness and pages, so no state is carried between tests apart
// from the profile path cleared in init.
class TestPageProtocol : public QObject
{
    Q_OBJECT

private:
    // Only the entries that tell who stored and who started a pass.
    static QStringList storesAndPasses(const QStringList &calls)
    {
        QStringList result;
        for (const QString &call : calls) {
            // Keeps the original order, so a store followed by its pass can be compared as a
            // sequence.
            if (call.startsWith(QLatin1String("store:")) || call == QLatin1String("setConstraints"))
                result.append(call);
        }
        return result;
    }

private slots:
    // Clears the global profile path, so each test starts without one left by an earlier test.
    void init() { currentProfilePath.clear(); }

    // Each row names the control to edit, the keyword it is bound to, the choice the model must
    // hold afterwards, and the expected stores and passes.
    void editStoresBeforeOnePass_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("combo") << "combo" << "Combo" << "c1" << QStringList{"store:Combo", "setConstraints"};
        QTest::newRow("check box") << "check" << "Check" << "True" << QStringList{"store:Check", "setConstraints"};
        QTest::newRow("radio") << "radio" << "Radio" << "True" << QStringList{"store:Radio", "setConstraints"};
        QTest::newRow("slider") << "slider" << "Slide" << "s5" << QStringList{"store:Slide", "setConstraints"};
        QTest::newRow("button group") << "group" << "Group" << "b" << QStringList{"store:Group", "setConstraints"};
        // Bound and governing: its dependents are stored on toggled(bool), its own value on toggled(int).
        QTest::newRow("governing check-button")
            << "feature" << "Feature" << "True"
            << QStringList{"store:Detail", "setConstraints", "store:Feature", "setConstraints"};
    }
    void editStoresBeforeOnePass()
    {
        QFETCH(QString, control);
        QFETCH(QString, keyword);
        QFETCH(QString, choice);
        QFETCH(QStringList, expected);

        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        harness.addPage(page);
        page->reloadPage();
        // A second wiring must not duplicate connections; otherwise each edit would record two
        // stores and two passes.
        page->connectOptionSignals(); // wiring again adds nothing
        // Cleared so only the edit's own calls are compared.
        harness.calls.clear();

        if (control == "combo")
            page->combo->setCurrentIndex(0);
        else if (control == "check")
            page->check->click();
        else if (control == "radio")
            page->radio->click();
        else if (control == "slider")
            page->slider->setValue(5);
        else if (control == "group")
            page->group->buttonAt(1)->click();
        else if (control == "feature")
            page->feature->iconButton()->click();

        // A plain control gives one store then one pass; the governing check-button gives two such
        // pairs, Detail first.
        QCOMPARE(storesAndPasses(harness.calls), expected);
        QCOMPARE(model->option(keyword)->currentChoice()->keyword(), choice);
    }

    // Reload must call the hooks in a fixed order, load saved values into every control, and run
    // no constraint pass.
    void reloadRunsInOrderWithoutPasses()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        // Every control loads a value other than the one it shows at construction.
        TempSettings settings("Combo=c3\nCheck=True\nGroup=g\nFeature=True\nDetail=Coarse\n");
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        harness.addPage(page);
        harness.calls.clear();

        page->reloadPage();

        // No "setConstraints" appears, so loading values does not trigger passes. Detail is stored
        // twice, once on its own and once after Feature.
        QCOMPARE(harness.calls, (QStringList{"initTabName", "beforeReload", "clearConstraintMarks", "loadOptions",
                                              "markAllOptions", "store:Combo", "store:Check", "store:Radio",
                                              "store:Slide", "store:Group", "store:Feature", "store:Detail",
                                              "store:Detail", "afterReload", "enableOptions"}));
        QCOMPARE(page->combo->currentText(), QString("Three"));
        QVERIFY(page->check->isChecked());
        QCOMPARE(page->group->checkedName(), QString("Gamma"));
        QVERIFY(page->feature->isChecked());
        QCOMPARE(page->detail->currentText(), QString("Coarse"));
        QCOMPARE(model->option("Detail")->currentChoice()->keyword(), QString("Coarse"));
        QCOMPARE(page->lblCombo->text(), QString("Combo text:"));
        QCOMPARE(page->check->text(), QString("Check text"));

        // Signals are live again afterwards.
        harness.calls.clear();
        page->check->click();
        // After reload the signals are connected again: one click gives exactly one pass.
        QCOMPARE(harness.count("setConstraints"), 1);
    }

    // The slots are called directly here, so there is no sender; the int and bool overloads are
    // both tried.
    void markOptionWithoutSenderStoresNothing()
    {
        // markOption reached without a sender stores nothing and does not crash.
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        page->markOption(1);
        page->markOption(true);
        // The model keeps its default "False".
        QCOMPARE(model->option("Check")->currentChoice()->keyword(), QString("False"));
    }

    // A saved value that names no choice, or that is empty, gives way to the default: c2 for
    // Combo, False for Check and Feature, a for Group.
    void loadFallsBackToDefault_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("collected");
        QTest::newRow("combo saved") << QByteArray("Combo=c3\n") << "Combo" << "c3";
        QTest::newRow("combo names no choice") << QByteArray("Combo=c9\n") << "Combo" << "c2";
        QTest::newRow("combo empty value") << QByteArray("Combo=\n") << "Combo" << "c2";
        QTest::newRow("check saved") << QByteArray("Check=True\n") << "Check" << "True";
        QTest::newRow("check names no choice") << QByteArray("Check=Maybe\n") << "Check" << "False";
        QTest::newRow("group saved") << QByteArray("Group=g\n") << "Group" << "g";
        QTest::newRow("group names no choice") << QByteArray("Group=zz\n") << "Group" << "a";
        QTest::newRow("check-button saved") << QByteArray("Feature=True\n") << "Feature" << "True";
        QTest::newRow("check-button names no choice") << QByteArray("Feature=Maybe\n") << "Feature" << "False";
    }
    void loadFallsBackToDefault()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, keyword);
        QFETCH(QString, collected);
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        TempSettings file(settings);
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        page->reloadPage();
        QCOMPARE(page->collectOptions().value(keyword), collected);
        QCOMPARE(model->option(keyword)->currentChoice()->keyword(), collected);
    }

    // Feature is added again with a default of "True", and the unknown saved "Maybe" falls back to
    // it.
    void checkButtonWithUnknownSavedValueUsesDefault()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        TempSettings file("Feature=Maybe\n");
        PageHarness harness;
        TestPage *page = new TestPage(&harness);

        addTextOption(model.get(), "Feature", "Feature text", {{"False", "No"}, {"True", "Yes"}}, "True");
        page->reloadPage();
        QVERIFY(page->feature->isChecked());

        // Without a default it stays unchecked instead of reading a null choice.
        addTextOption(model.get(), "Feature", "Feature text", {{"False", "No"}, {"True", "Yes"}});
        page->reloadPage();
        QVERIFY(!page->feature->isChecked());
    }

    // Only Check exists, so every other control is disabled; the combo caption keeps its
    // construction text "Combo caption".
    void missingOptionsDisableTheirControls()
    {
        ScopedCurrentModel model;
        addTextOption(model.get(), "Check", "Check text", {{"False", "No"}, {"True", "Yes"}}, "False");
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        // Checked before the reload; loading then resets it to the model's "False", which is all
        // that gets collected.
        page->check->setChecked(true);
        page->reloadPage();

        QCOMPARE(page->combo->count(), 0);
        QVERIFY(!page->combo->isEnabled());
        QVERIFY(!page->lblCombo->isEnabled());
        QVERIFY(!page->group->isEnabled());
        QCOMPARE(page->lblCombo->text(), QString("Combo caption"));
        // The governing check-button of an empty combo box is switched off.
        QVERIFY(!page->feature->isEnabled());
        QVERIFY(!page->feature->isChecked());
        QCOMPARE(page->collectOptions(), OptionMap([] {
                     OptionMap map;
                     map.insert("Check", "False");
                     return map;
                 }()));
    }

    // Slider value n maps to choice "s<n>", and a negative n to "sm<abs n>", so -3 gives "sm3".
    // Value 7 has no choice and gives the default "s0".
    void sliderValuesStandForChoiceTexts_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("zero") << 0 << "s0";
        QTest::newRow("positive") << 5 << "s5";
        QTest::newRow("negative") << -3 << "sm3";
        QTest::newRow("no such text: default") << 7 << "s0";
    }
    void sliderValuesStandForChoiceTexts()
    {
        QFETCH(int, value);
        QFETCH(QString, stored);
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        page->reloadPage();
        // A preceding value different from the tested one, so the tested setValue emits
        // valueChanged even for 0.
        page->slider->setValue(11);
        page->slider->setValue(value);
        QCOMPARE(model->option("Slide")->currentChoice()->keyword(), stored);
    }

    // For a slider, widgetValue gives tenths as a whole number for CaHueMaster (7 → "70") and one
    // decimal for other options (7 → "7.0"); zero gives "0" for both. A radio button with no
    // matching option gives an empty string.
    void hueSliderCountsTenths()
    {
        PageHarness harness;
        TestPage page(&harness, false);
        zOption hue("CaHueMaster", "Hue");
        zOption other("CaOther", "Other");
        page.slider->setValue(7);
        QCOMPARE(page.widgetValue(page.slider, &hue), QString("70"));
        QCOMPARE(page.widgetValue(page.slider, &other), QString("7.0"));
        page.slider->setValue(0);
        QCOMPARE(page.widgetValue(page.slider, &hue), QString("0"));
        QCOMPARE(page.widgetValue(page.slider, &other), QString("0"));
        QCOMPARE(page.widgetValue(page.radio, &other), QString());
    }

    // A subclass of QCheckBox is bound by hand. Storing compares class names exactly, so its value
    // never reaches the model, yet collectOptions still reads it as "True".
    void subclassIsCollectedButNotStored()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        addTextOption(model.get(), "Sub", "Sub text", {{"False", "No"}, {"True", "Yes"}}, "False");
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        SubCheckBox *box = new SubCheckBox(page);
        page->m_bindings.insert("Sub", box);
        page->reloadPage();

        box->setChecked(true);
        page->storeControlValue(1, box);
        QCOMPARE(model->option("Sub")->currentChoice()->keyword(), QString("False"));
        QCOMPARE(page->collectOptions().value("Sub"), QString("True"));
    }

    // While Feature is unchecked, Detail's combo shows "Fine" and is disabled, with "None" pruned
    // from it; the model and the collected map both hold "None".
    void collectionTakesOffChoicesOfUncheckedButtons()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        PageHarness harness;
        TestPage *page = new TestPage(&harness);
        page->reloadPage();

        // Pruned of "None", the unchecked button's combo box shows a refinement
        // while the model holds the off choice.
        QCOMPARE(page->detail->currentText(), QString("Fine"));
        QVERIFY(!page->detail->isEnabled());
        QCOMPARE(model->option("Detail")->currentChoice()->keyword(), QString("None"));

        const OptionMap map = page->collectOptions();
        QCOMPARE(map.value("Detail"), QString("None"));
        QCOMPARE(map.value("Combo"), QString("c2"));
        QCOMPARE(map.value("Slide"), QString("0"));
        QCOMPARE(map.value("Group"), QString("a"));
        QCOMPARE(map.value("Feature"), QString("False"));
        // The unchecked radio button contributes no Radio key.
        QVERIFY(!map.contains("Radio"));

        // A combo text that names no choice leaves the key out.
        page->combo->addItem("Not a choice");
        page->combo->setCurrentIndex(page->combo->count() - 1);
        QVERIFY(!page->collectOptions().contains("Combo"));

        page->feature->setChecked(true);
        // Once Feature is checked, Detail is collected from its combo text, "Fine".
        QCOMPARE(page->collectOptions().value("Detail"), QString("Fine"));
    }

    // Without a current model nothing is collected, enableOptions returns false, and reloadPage
    // still runs.
    void collectionWithoutModelIsEmpty()
    {
        PageHarness harness;
        TestPage page(&harness, false);
        QVERIFY(page.collectOptions().isEmpty());
        QVERIFY(!page.enableOptions());
        page.reloadPage();
    }

    // PrinterTab is skipped because of its class name, both its combo choice and its extras. The
    // first page's combo index 0 ("c1") is replaced by the second page's default "c2", and the
    // second page's extra "extra" is added after it.
    void collectionMergesPagesAndSkipsPrinterPage()
    {
        ScopedCurrentModel model;
        addTestPageOptions(model.get());
        PageHarness harness;
        PrinterTab *printer = new PrinterTab(&harness);
        TestPage *first = new TestPage(&harness);
        TestPage *second = new TestPage(&harness);
        for (Tab *page : QList<Tab *>{printer, first, second})
            page->reloadPage();
        printer->combo->setCurrentIndex(2);
        printer->extras.insert("PrinterExtra", "1");
        first->combo->setCurrentIndex(0);
        first->extras.insertMulti("Mark", "one");
        second->extras.insertMulti("Mark", "two");
        second->extras.insertMulti("Combo", "extra");

        const OptionMap map = collectPageOptions({printer, first, second});
        // The later page's printer option replaced the earlier one; a lookup
        // gives the value added last, here the extra entry.
        QCOMPARE(map.value("Combo"), QString("extra"));
        QCOMPARE(map.values("Mark"), (QStringList{"one", "two"}));
        QCOMPARE(map.values("Combo"), (QStringList{"c2", "extra"}));
        QVERIFY(!map.contains("PrinterExtra"));
        // A list holding only the printer page gives an empty map.
        QCOMPARE(collectPageOptions({printer}), OptionMap());
    }

    // An empty title makes tabName raise a modal message box and return "ERROR". A timer polls
    // every 10 ms to read and accept the box, since tabName blocks while the box is open.
    void emptyTabNameIsReported()
    {
        PageHarness harness;
        TestPage page(&harness, false);
        page.tabTitle.clear();
        page.initTabName();

        QString shown;
        QTimer timer;
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, &timer, [&shown]() {
            if (QMessageBox *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        timer.start();
        QCOMPARE(page.tabName(), QString("ERROR"));
        QCOMPARE(shown, QString("ERROR: tabName not init'd!"));
    }
};

QTEST_MAIN(TestPageProtocol)
#include "tst_pageprotocol.moc"
