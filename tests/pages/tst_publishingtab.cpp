/*
 * Qt Test cases for PublishingTab, the page with cover, page insert and interleaving sections, run
 * against a model loaded from the publishing PPD fixture. Each Fixture owns a scoped current
 * model, temporary settings and a PageHarness holding the page. Tests write settings first and
 * then call reload, which unlinks the model, reloads the page and reapplies constraints. They then
 * click controls by accessible name or type into the page field. Results are read from caption
 * tool tips and error markers, hasConflict, the harness's OK state and the collected options. One
 * fixture is shared across all rows of the page-list check.
 */
#include "comboboxex.h"
#include "pageharness.h"
#include "pagemodel.h"
#include "ppdfixtures.h"
#include "publishingtab.h"
#include "tempsettings.h"
#include "velcheckboxbutton.h"
#include "veltabwidget.h"
#include "widgetfinder.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Same marker fragment the page appends to a caption marked in error.
const QString kMarker = QStringLiteral(" <img src=':/icons/error'> ");

// What the page stores with all three sections off.
const QStringList kAllOff{"QxCoverModeEnabled=False", "QxPageInsertEnabled=False", "Pins=Off",
                          "QxPageinsertValue=-1",     "QxIntLvEnabled=False",      "QxIntLvValue=0"};

QString publisherPpd()
{
    // The fixture directory comes from the QB_FIXTURES environment variable set for the test run.
    return qEnvironmentVariable("QB_FIXTURES") + QStringLiteral("/queues/publisher.ppd");
}

QStringList entries(const OptionMap &map)
{
    // Flattens a map into "key=value" lines in the map's own order, so comparisons check order as
    // well as content.
    QStringList list;
    for (const OptionMap::Entry &entry : map)
        list << entry.first + QLatin1Char('=') + entry.second;
    return list;
}

// The page in a stand-in dialog, on a model loaded from the publishing fixture.
struct Fixture
{
    Fixture()
    {
        // Members are built in declaration order, so the model exists before the PPD is loaded;
        // the result is kept for tests to verify.
        loaded = loadPpdFile(publisherPpd(), model.get());
        // The harness is the page's parent and hosts it as a tab, giving access to its OK state
        // and tab icon.
        page = new PublishingTab(&harness);
        harness.addPage(page);
    }
    void reload()
    {
        // Order matters: links are dropped before the page reads the settings again, then
        // constraints run over the reloaded state.
        model->unlinkAll();
        page->reloadPage();
        harness.setConstraints();
    }
    template <typename T>
    T *find(const char *name) const
    {
        // Controls are found by accessible name, which is what every helper below relies on.
        return findByAccessibleName<T>(page, QLatin1String(name));
    }
    VelCheckBoxButton *button(const char *name) const { return find<VelCheckBoxButton>(name); }
    QLabel *label(const char *name) const { return find<QLabel>(name); }
    QCheckBox *box(const char *name) const { return find<QCheckBox>(name); }
    QLineEdit *pageField() const { return find<QLineEdit>("lnEditPinsPage"); }
    // Clicks a control as the user would; a check-button through its check box.
    void click(const QString &name) const
    {
        // A check-button is tried first, so its name clicks its inner check box as a user would;
        // other buttons are clicked directly, and an unknown name fails the test.
        if (VelCheckBoxButton *checkButton = findByAccessibleName<VelCheckBoxButton>(page, name))
            checkButton->checkBox()->click();
        else if (QAbstractButton *other = findByAccessibleName<QAbstractButton>(page, name))
            other->click();
        else
            QFAIL(qPrintable(name));
    }
    // True when the caption's text currently carries the error marker.
    bool marked(const char *name) const { return label(name)->text().contains(kMarker); }

    ScopedCurrentModel model;
    TempSettings settings;
    // Declared after model and settings, so the harness and the page in it are destroyed before
    // them.
    PageHarness harness;
    PublishingTab *page = nullptr;
    bool loaded = false;
};

} // namespace

class TestPublishingTab : public QObject
{
    Q_OBJECT

private slots:
    // The shared page-list fixture is destroyed here, while the test application still exists.
    void cleanupTestCase() { m_listPage.reset(); }
    void pageListCheck_data();
    void pageListCheck();
    void frontCoverSidesMoveTheLowestPage();
    void storedPageListIsCheckedOnReload();
    void collectedSettings_data();
    void collectedSettings();
    void frontCoverLeavesTheBackOut();
    void interleavingConflict_data();
    void interleavingConflict();
    void emptyPageListIsAConflict();
    void reloadFallsBackToOff();
    void unsupportedPrinterCollectsOnlyOff();
    void textsAreTranslated_data();
    void textsAreTranslated();
    void sectionCaptionsStartAlike();

private:
    // Created by the first pageListCheck row and reused by every later row.
    std::unique_ptr<Fixture> m_listPage;
};

void TestPublishingTab::pageListCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bothFrontSides");
    // The caption's tool tip afterwards; "before" when the check left it alone.
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("stored");

    // Accepted pages run from 2 to 511, from 3 when the front cover is printed on both sides, and
    // at most 50 pages may be listed.
    const QString typeRange = "Please type a page range.";
    const QString enterPages = "Please enter your specified pages.";
    const QString fifty = "You can only insert up to 50 pages.";
    const QString fromThree = "You can only enter page numbers between 3 and 511";
    const QString fromTwo = "You can only enter page numbers between 2 and 511";
    QTest::newRow("empty") << "" << false << typeRange << "";
    // Accepted lists are stored sorted, with ranges expanded and repeats dropped, e.g. "3, 7,
    // 10-12" becomes 3,7,10,11,12.
    QTest::newRow("pages and a range") << "3, 7, 10-12" << false << "" << "3,7,10,11,12";
    QTest::newRow("range high to low") << "12-10" << false << "" << "10,11,12";
    QTest::newRow("range with blanks") << " 5 - 3 " << true << "" << "3,4,5";
    QTest::newRow("repeats") << "5,5,5" << false << "" << "5";
    QTest::newRow("leading zeros") << "007" << false << "" << "7";
    QTest::newRow("page 1") << "1" << false << fromTwo << "";
    QTest::newRow("page 0") << "0" << false << fromTwo << "";
    QTest::newRow("page 512") << "512" << false << fromTwo << "";
    QTest::newRow("page 2") << "2" << false << "" << "2";
    QTest::newRow("page 511") << "511" << false << "" << "511";
    QTest::newRow("page 2, front printed both sides") << "2" << true << fromThree << "";
    QTest::newRow("page 3, front printed both sides") << "3" << true << "" << "3";
    QTest::newRow("above 511, front printed both sides") << "3,600" << true << fromTwo << "";
    QTest::newRow("51 pages") << "2-52" << false << fifty << "";
    // A null expected value, unlike an empty one, tells the test body to build the long page list
    // itself.
    QTest::newRow("50 pages") << "2-51" << false << "" << QString();
    // Overlapping ranges are merged: 2-40 and 30-45 give pages 2 to 45, 44 pages, within the
    // limit.
    QTest::newRow("overlapping ranges") << "2-40,30-45" << false << "" << QString();
    // Blanks between numbers, empty items, double ranges and other separators are all refused as
    // malformed.
    QTest::newRow("two numbers") << "3 4" << false << enterPages << "";
    QTest::newRow("three numbers") << "3 4 5" << false << enterPages << "";
    QTest::newRow("empty item") << "3,,4" << false << enterPages << "";
    QTest::newRow("double range") << "3-4-5" << false << enterPages << "";
    QTest::newRow("semicolon") << "3;4" << false << enterPages << "";
    // A trailing comma leaves the tool tip untouched and stores nothing, so the page still counts
    // as in conflict.
    QTest::newRow("trailing comma") << "3," << false << "before" << "";
    QTest::newRow("trailing comma and blanks") << "3,  " << false << "before" << "";
    // An unfinished range clears the tool tip without storing; "3,10-" stores the finished part,
    // 3.
    QTest::newRow("unfinished range") << "10-" << false << "" << "";
    QTest::newRow("unfinished range after a blank") << " 12-" << false << "" << "";
    // An unfinished range starting below 2 is refused as malformed rather than as out of range.
    QTest::newRow("unfinished range from 1") << "1-" << false << enterPages << "";
    QTest::newRow("unfinished range from 0") << "0-" << false << enterPages << "";
    QTest::newRow("unfinished range after a page") << "3,10-" << false << "" << "3";
    // A range up to 2147483647 is refused for its length; a number past it is refused as out of
    // range.
    QTest::newRow("widest range") << "2-2147483647" << false << fifty << "";
    QTest::newRow("number too large") << "3,99999999999" << false << fromTwo << "";
    QTest::newRow("range to a number too large") << "2-2147483648" << false << fromTwo << "";
}

void TestPublishingTab::pageListCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, bothFrontSides);
    QFETCH(QString, tip);
    QFETCH(QString, stored);
    if (stored.isNull()) {
        QStringList pages;
        // Builds "2,...,51" for the 50-page row and "2,...,45" for the overlapping one.
        for (int page = 2; page <= (text == "2-51" ? 51 : 45); ++page)
            pages << QString::number(page);
        stored = pages.join(',');
    }
    // One page for every row: each check starts afresh from the field and the two front boxes.
    if (!m_listPage) {
        // Page insert on, cover on, front outside checked; each row then varies only the inner
        // front box.
        m_listPage.reset(new Fixture);
        QVERIFY(m_listPage->loaded);
        m_listPage->reload();
        m_listPage->click("chkButPins");
        m_listPage->click("chkButCvr");
        m_listPage->click("chkBxCvrFrontOut");
    }
    Fixture &f = *m_listPage;
    f.box("chkBxCvrFrontIn")->setChecked(bothFrontSides);
    f.label("lblPins")->setToolTip("before");
    // setText sets the field without textEdited, so only the explicit check below validates it.
    f.pageField()->setText(text);

    QElapsedTimer timer;
    timer.start();
    f.page->checkPageInsertInputText();
    // A half-second bound catches a check that expands a huge range page by page.
    QVERIFY2(timer.elapsed() < 500, "a range is never listed page by page");

    QCOMPARE(f.label("lblPins")->toolTip(), tip);
    // A row counts as accepted only when something is stored; the page must be in conflict exactly
    // when it is not.
    const bool accepted = !stored.isEmpty();
    QCOMPARE(f.page->collectExtraOptions().value("QxPageinsertNums"), stored);
    QCOMPARE(f.page->hasConflict(), !accepted);
    // Every real message comes with the marker on the caption; rows with no message or the
    // untouched sentinel are not checked for it.
    if (tip != "" && tip != "before")
        QVERIFY(f.marked("lblPins"));
}

void TestPublishingTab::frontCoverSidesMoveTheLowestPage()
{
    Fixture f;
    f.reload();
    f.click("chkButPins");
    // Typing through keyClicks emits edits as a user would, so the list is checked as it is typed.
    QTest::keyClicks(f.pageField(), "2");
    QVERIFY(!f.page->hasConflict());
    f.click("chkButCvr");
    f.click("chkBxCvrFrontOut");
    QVERIFY(!f.page->hasConflict());

    // No edit of the field: the second side alone makes page 2 too low.
    f.click("chkBxCvrFrontIn");
    QCOMPARE(f.label("lblPins")->toolTip(), QString("You can only enter page numbers between 3 and 511"));
    QVERIFY(f.marked("lblPins"));
    QVERIFY(f.page->hasConflict());
    QVERIFY(!f.harness.okEnabled);

    // Unchecking the outside front side lowers the bound again, and the unchanged page 2 is
    // accepted without retyping.
    f.click("chkBxCvrFrontOut");
    QVERIFY(f.label("lblPins")->toolTip().isEmpty());
    QVERIFY(!f.marked("lblPins"));
    QCOMPARE(f.page->collectExtraOptions().value("QxPageinsertNums"), QString("2"));
    QVERIFY(f.harness.okEnabled);
}

void TestPublishingTab::storedPageListIsCheckedOnReload()
{
    Fixture f;
    // Pages are stored out of order; the settings turn page insert on with the print-onto value at
    // -1.
    f.settings.write("QxPageInsertEnabled=True\ncInsBut=True\nQxPageinsertNums=4,2,3\nQxPageinsertValue=-1\n");
    f.reload();
    // The field shows the list as stored, but the collected value is sorted.
    QCOMPARE(f.pageField()->text(), QString("4,2,3"));
    QCOMPARE(f.page->collectExtraOptions().value("QxPageinsertNums"), QString("2,3,4"));
    // Neither print-onto box is checked with the stored value at -1.
    QVERIFY(!f.box("chkBxPinsPrintOntoFront")->isChecked());
    QVERIFY(!f.box("chkBxPinsPrintOntoBack")->isChecked());
    QVERIFY(f.harness.okEnabled);

    // Switching page insert off empties the field without a check.
    f.click("chkButPins");
    // Field emptied and no conflict raised while the section is off.
    QVERIFY(f.pageField()->text().isEmpty());
    QVERIFY(f.harness.okEnabled);
    // On again, the empty field is a conflict.
    f.click("chkButPins");
    QCOMPARE(f.label("lblPins")->toolTip(), QString("Please type a page range."));
    QVERIFY(!f.harness.okEnabled);
}

void TestPublishingTab::collectedSettings_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");

    // The all-off parts of the page insert and interleaving sections, reused to build the expected
    // lists.
    const QStringList insertOff{"QxPageInsertEnabled=False", "Pins=Off", "QxPageinsertValue=-1"};
    const QStringList interleaveOff{"QxIntLvEnabled=False", "QxIntLvValue=0"};
    // Expected list for an active cover: the cover value and radio state vary, the media is fixed,
    // and the other two sections are off.
    auto cover = [&](const QString &value, const QString &state) {
        return QStringList{"QxCoverModeEnabled=True", "QxCoverModeValue=" + value, "QxCovermodeRadioButtonState=" + state,
                           "QXCoverMedia=Plain paper"}
            + insertOff + interleaveOff;
    };
    QTest::newRow("all off") << QStringList() << "" << kAllOff;
    QTest::newRow("cover front") << QStringList{"chkButCvr"} << "" << cover("16", "1");
    QTest::newRow("cover front and back") << QStringList{"chkButCvr", "rdButCvrFrontBack"} << "" << cover("32", "2");
    // Front outside with back inside collects cover value 9 under radio state 2.
    QTest::newRow("front outside, back inside")
        << QStringList{"chkButCvr", "rdButCvrFrontBack", "chkBxCvrFrontOut", "chkBxCvrBackIn"} << "" << cover("9", "2");
    // Switching cover off discards its choices; switching it on again starts from the front-only
    // default (value 16, state 1), not from the earlier front and back.
    QTest::newRow("cover off again resets the section")
        << QStringList{"chkButCvr", "rdButCvrFrontBack", "chkBxCvrFrontOut", "chkButCvr"} << "" << kAllOff;
    QTest::newRow("cover off and on again")
        << QStringList{"chkButCvr", "rdButCvrFrontBack", "chkBxCvrFrontOut", "chkButCvr", "chkButCvr"} << ""
        << cover("16", "1");
    // Typed pages are collected sorted; the back box alone gives value 2 and both boxes give 3.
    QTest::newRow("page insert printed on the back")
        << QStringList{"chkButPins", "chkBxPinsPrintOntoBack"} << "7, 3-4"
        << QStringList{"QxCoverModeEnabled=False", "QxPageInsertEnabled=True", "Pins=On", "QxPageinsertValue=2",
                       "QxPageinsertNums=3,4,7", "QXPageinsertMedia=Colored paper"}
               + interleaveOff;
    QTest::newRow("page insert printed on both sides")
        << QStringList{"chkButPins", "chkBxPinsPrintOntoFront", "chkBxPinsPrintOntoBack"} << "5"
        << QStringList{"QxCoverModeEnabled=False", "QxPageInsertEnabled=True", "Pins=On", "QxPageinsertValue=3",
                       "QxPageinsertNums=5", "QXPageinsertMedia=Colored paper"}
               + interleaveOff;
    QTest::newRow("interleaving") << QStringList{"chkButTint"} << ""
                                  << QStringList{"QxCoverModeEnabled=False"} + insertOff
                                         + QStringList{"QxIntLvEnabled=True", "QxIntLvValue=1",
                                                       "QXTransparencyinterleavingMedia=Plain paper"};
    // Checking the print-onto box moves the interleaving value from 1 to 2.
    QTest::newRow("interleaving printed") << QStringList{"chkButTint", "chkBxTintPrintOnto"} << ""
                                          << QStringList{"QxCoverModeEnabled=False"} + insertOff
                                                 + QStringList{"QxIntLvEnabled=True", "QxIntLvValue=2",
                                                               "QXTransparencyinterleavingMedia=Plain paper"};
}

void TestPublishingTab::collectedSettings()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    Fixture f;
    QVERIFY(f.loaded);
    f.reload();
    for (const QString &name : clicks)
        f.click(name);
    if (!typed.isEmpty())
        QTest::keyClicks(f.pageField(), typed);
    QCOMPARE(entries(f.page->collectExtraOptions()), expected);
    QVERIFY(f.harness.okEnabled);

    // Stored and read back on a fresh page and model, the page gives the same settings again.
    OptionMap stored = f.page->collectOptions();
    stored.append(f.page->collectExtraOptions());
    QByteArray file;
    for (const QString &line : entries(stored))
        file += line.toUtf8() + '\n';
    // A second fixture with its own model and settings reads the file; its collected lines must
    // match line for line and leave OK enabled.
    Fixture g;
    g.settings.write(file);
    g.reload();
    OptionMap again = g.page->collectOptions();
    again.append(g.page->collectExtraOptions());
    QCOMPARE(entries(again), entries(stored));
    QVERIFY(g.harness.okEnabled);
}

void TestPublishingTab::frontCoverLeavesTheBackOut()
{
    Fixture f;
    f.reload();
    f.click("chkButCvr");
    // With only the front chosen, the back caption and both back boxes are disabled and unchecked,
    // while the front boxes stay usable.
    QVERIFY(!f.label("lblCvrBack")->isEnabled());
    for (const char *name : {"chkBxCvrBackOut", "chkBxCvrBackIn"}) {
        QVERIFY2(!f.box(name)->isEnabled(), name);
        QVERIFY(!f.box(name)->isChecked());
    }
    QVERIFY(f.box("chkBxCvrFrontOut")->isEnabled());

    f.click("rdButCvrFrontBack");
    QVERIFY(f.label("lblCvrBack")->isEnabled());
    f.click("chkBxCvrBackIn");
    QVERIFY(f.box("chkBxCvrBackIn")->isChecked());
    // Back to the front alone: the back boxes go off and out of reach.
    f.click("rdButCvrFront");
    QVERIFY(!f.box("chkBxCvrBackIn")->isChecked());
    QVERIFY(!f.box("chkBxCvrBackIn")->isEnabled());
    QCOMPARE(f.page->collectExtraOptions().value("QxCoverModeValue"), QString("16"));
}

void TestPublishingTab::interleavingConflict_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("marked");

    // Interleaving conflicts with the cover section and with page insert; cover and page insert
    // together are not a conflict.
    QTest::newRow("cover and interleaving")
        << QByteArray("QxCoverModeEnabled=True\nQxIntLvEnabled=True\n") << QStringList{"lblCvrMode", "lblTint"};
    // The valid page list is accepted in the same pass and must not take the conflict mark away.
    QTest::newRow("page insert and interleaving")
        << QByteArray("QxPageInsertEnabled=True\nQxPageinsertNums=3,4\nQxIntLvEnabled=True\n")
        << QStringList{"lblPins", "lblTint"};
    QTest::newRow("all three") << QByteArray("QxCoverModeEnabled=True\nQxPageInsertEnabled=True\n"
                                             "QxPageinsertNums=3\nQxIntLvEnabled=True\n")
                               << QStringList{"lblCvrMode", "lblPins", "lblTint"};
    QTest::newRow("cover and page insert") << QByteArray("QxCoverModeEnabled=True\nQxPageInsertEnabled=True\n"
                                                         "QxPageinsertNums=3\n")
                                           << QStringList();
}

void TestPublishingTab::interleavingConflict()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, marked);
    Fixture f;
    f.settings.write(settings);
    // The tab icon is captured before the reload so it can be compared with the icon shown once a
    // conflict is found.
    const QImage normalIcon = f.page->tabIcon().pixmap(28).toImage();
    f.reload();
    // A second pass must leave the same marks.
    f.harness.setConstraints();

    for (const char *name : {"lblCvrMode", "lblPins", "lblTint"})
        QCOMPARE(f.marked(name), marked.contains(QLatin1String(name)));
    // lblPins carries at most one marker even though both the page-list check and the conflict
    // check may mark it.
    QCOMPARE(f.label("lblPins")->text().count(kMarker), marked.contains("lblPins") ? 1 : 0);
    // The conflict marks captions but sets no tool tip message.
    QVERIFY(f.label("lblPins")->toolTip().isEmpty());
    QCOMPARE(f.page->hasConflict(), !marked.isEmpty());
    QCOMPARE(f.harness.okEnabled, marked.isEmpty());
    const QImage shown = f.harness.tabWidget()->tabIcon(0).pixmap(28).toImage();
    // A conflict replaces the page's tab icon in the harness; without one the normal icon remains.
    QCOMPARE(shown == normalIcon, marked.isEmpty());

    // Interleaving off ends the conflict and clears every caption.
    if (!marked.isEmpty()) {
        f.click("chkButTint");
        for (const char *name : {"lblCvrMode", "lblPins", "lblTint"})
            QVERIFY2(!f.marked(name), name);
        QVERIFY(f.harness.okEnabled);
    }
}

void TestPublishingTab::emptyPageListIsAConflict()
{
    Fixture f;
    f.reload();
    // The spy confirms the check runs without any text edit from the user.
    QSignalSpy edits(f.pageField(), &QLineEdit::textEdited);
    // Setting the button from code, not by click, must still flag the empty page list.
    f.button("chkButPins")->setChecked(true);
    QCOMPARE(edits.count(), 0);
    QVERIFY(f.page->hasConflict());
    QVERIFY(!f.harness.okEnabled);
    QCOMPARE(f.label("lblPins")->toolTip(), QString("Please type a page range."));
    QCOMPARE(f.label("lblPins")->styleSheet(),
             QString("QToolTip { color: #ffffff; background-color: #2a82da; border: 1px solid white; }"));
}

void TestPublishingTab::reloadFallsBackToOff()
{
    Fixture f;
    // Unreadable cover value and a lowercase "true"; interleaving is off although its value is 2.
    f.settings.write("QxCoverModeEnabled=True\ncCovBut=True\nQxCoverModeValue=abc\n"
                     "QxPageInsertEnabled=true\nQxIntLvEnabled=False\nQxIntLvValue=2\n");
    f.reload();
    // The unreadable value falls back to the front-only cover with no side boxes checked.
    QVERIFY(f.button("chkButCvr")->isChecked());
    QVERIFY(f.find<QRadioButton>("rdButCvrFront")->isChecked());
    QVERIFY(!f.label("lblCvrBack")->isEnabled());
    // The model's cover radio options follow: front True, back False.
    QCOMPARE(f.model->option("cCovTRad")->currentChoice()->keyword(), QString("True"));
    QCOMPARE(f.model->option("cCovBRad")->currentChoice()->keyword(), QString("False"));
    for (const char *name : {"chkBxCvrFrontOut", "chkBxCvrFrontIn", "chkBxCvrBackOut", "chkBxCvrBackIn"})
        QVERIFY2(!f.box(name)->isChecked(), name);
    // Only "True" itself switches a section on.
    QVERIFY(!f.button("chkButPins")->isChecked());
    // Interleaving stays off because its enabled key is False, whatever its value.
    QVERIFY(!f.button("chkButTint")->isChecked());
}

void TestPublishingTab::unsupportedPrinterCollectsOnlyOff()
{
    Fixture f;
    // Cover and page insert are both on, so the switch below has sections to clear.
    f.settings.write("QxCoverModeEnabled=True\ncCovBut=True\nQxPageInsertEnabled=True\ncInsBut=True\n"
                     "QxPageinsertNums=3\nQxPageinsertValue=1\n");
    f.reload();
    QVERIFY(f.page->collectExtraOptions().contains("QxCoverModeValue"));

    // Another printer without these features, as the main dialog switches to it.
    ScopedCurrentModel other(QStringLiteral("Plain"));
    QVERIFY(loadPpdFile(ppdFixturePath("velmora-base.ppd"), other.get()));
    QVERIFY(!f.page->isSupported());
    // After clearing, only the all-off extra options are collected, no model options remain, the
    // field is empty and nothing conflicts.
    f.page->clearUnsupported();
    QCOMPARE(entries(f.page->collectExtraOptions()), kAllOff);
    QVERIFY(f.page->collectOptions().isEmpty());
    QVERIFY(f.pageField()->text().isEmpty());
    QVERIFY(!f.page->hasConflict());
}

void TestPublishingTab::textsAreTranslated_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("typeRange");
    QTest::newRow("english") << "english" << "Publishing" << "Please type a page range.";
    QTest::newRow("french") << "french" << "Publication" << "Veuillez saisir une plage de pages.";
    QTest::newRow("german") << "german" << "Sonderseiten" << "Bitte geben Sie einen Seitenbereich ein.";
    QTest::newRow("italian") << "italian" << "Pubblicazione" << "Digita un intervallo di pagine.";
    QTest::newRow("portuguese") << "portuguese" << "Publicação" << "Introduza um intervalo de páginas.";
    QTest::newRow("spanish") << "spanish" << "Publicación" << "Escriba un intervalo de páginas.";
}

void TestPublishingTab::textsAreTranslated()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, title);
    QFETCH(QString, typeRange);
    QTranslator translator;
    QVERIFY(translator.load(":/strings/" + catalogue));
    // Installed before the page is built so every translated text is taken from this catalogue.
    QCoreApplication::installTranslator(&translator);
    Fixture f;
    f.page->updateTexts();
    f.reload();
    f.click("chkButPins");
    // Texts already set on the page stay translated after the translator is removed.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(f.page->tabName(), title);
    QCOMPARE(f.label("lblPins")->toolTip(), typeRange);
}

// Where a label's text starts on the page: its first column unlike the
// label's own background.
static int textStart(QLabel *label, QWidget *page)
{
    // The top-left pixel's grey level counts as the label background.
    const QImage image = label->grab().toImage();
    const int background = qGray(image.pixel(0, 0));
    // Scans columns left to right and returns the first whose grey differs from the background by
    // more than 60, mapped into page coordinates.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qAbs(qGray(image.pixel(x, y)) - background) > 60)
                return label->mapTo(page, QPoint(x, 0)).x();
        }
    }
    // -1 when nothing in the label stands out from its background.
    return -1;
}

// The left column's two section captions start in one line, the one with a
// style sheet of its own too.
void TestPublishingTab::sectionCaptionsStartAlike()
{
    Fixture f;
    f.page->updateTexts();
    f.reload();
    // A fixed harness size makes the layout, and so the caption positions, repeatable.
    f.harness.resize(800, 644);
    f.harness.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.harness));
    // Must be found, or the comparison below would rest on -1.
    const int cover = textStart(f.label("lblCvrMode"), f.page);
    QVERIFY(cover >= 0);
    // Within the side bearings of "C" and "T"; the half "x" was 5 pixels.
    const int interleaving = textStart(f.label("lblTint"), f.page);
    // The two caption starts may differ by at most 2 pixels; the message shows both.
    QVERIFY2(qAbs(interleaving - cover) <= 2, qPrintable(QStringLiteral("%1 / %2").arg(interleaving).arg(cover)));
}

// QTEST_MAIN supplies the application and main; the moc include compiles this file's Q_OBJECT
// class.
QTEST_MAIN(TestPublishingTab)
#include "tst_publishingtab.moc"
