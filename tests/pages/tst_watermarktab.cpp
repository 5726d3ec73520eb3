/*
 * Qt Test suite for the Watermark page. It covers the record-line parser and formatter, the
 * quoting of watermark text, and the page's behaviour when built from a PPD fixture plus a
 * temporary settings file. Each page test builds a Fixture, which writes the PPD into a temporary
 * directory and loads it into a scoped current model. The Fixture then places the page in a
 * PageHarness, reloads it and runs one constraint pass. Tests find widgets by accessible name,
 * drive them, and compare combo items, editor indices, button states and the maps returned by
 * collectOptions, collectExtraOptions and collectPageOptions. State shared across calls lives in
 * the current model, the settings file and currentProfilePath, which init clears before each test.
 */
#include "comboboxex.h"
#include "pagecollection.h"
#include "pageharness.h"
#include "pagemodel.h"
#include "ppdfixtures.h"
#include "settingsfiles.h"
#include "tempsettings.h"
#include "velcheckboxbutton.h"
#include "watermarkrecords.h"
#include "watermarktab.h"
#include "widgetfinder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolTip>
#include <QtTest>

#include <climits>

namespace {

typedef QList<QPair<QByteArray, QByteArray>> PpdEdits;

QByteArray watermarkPpd()
{
    // The fixture directory comes from the QB_FIXTURES environment variable, so the suite has to
    // run with it set.
    return readBytes(qEnvironmentVariable("QB_FIXTURES") + QStringLiteral("/queues/watermark.ppd"));
}

// The fixture without the lines from "*OpenUI *KEYWORD/" to its "*CloseUI".
QByteArray withoutOption(QByteArray text, const QByteArray &keyword)
{
    const int start = text.indexOf("*OpenUI *" + keyword + "/");
    const QByteArray close = "*CloseUI: *" + keyword + "\n";
    // Searching from start finds the CloseUI after this OpenUI; when either marker is missing, the
    // guard below returns the text unchanged.
    const int end = text.indexOf(close, start);
    if (start >= 0 && end > start)
        text.remove(start, end + close.size() - start);
    return text;
}

// The empty separator item is kept as "", so comparisons see where the PPD entries end and the
// custom names begin.
QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Display texts of the PPD entries in combo order; the collected Wtxt values are the mixed-case
// keywords, such as "Draft" for DRAFT.
const QStringList kPpdTexts{"CONFIDENTIAL", "ORIGINAL", "COPY", "DO NOT PHOTOCOPY", "DRAFT", "FINAL", "PROOF"};

// One Watermark page in the stand-in dialog, reloaded from a model of the
// fixture PPD (changed by `ppd`) and a settings file holding `stored`.
class Fixture
{
public:
    explicit Fixture(const QByteArray &stored, const QByteArray &ppd = watermarkPpd())
        : settings(stored)
    {
        // The directory is removed when the constructor returns, so the PPD must be loaded before
        // then; loaded is false when either the write or the load reports failure.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("watermark.ppd"));
        // loaded is set before the page exists, so a failed load still builds the page, and tests
        // that need the PPD check loaded themselves.
        loaded = writeBytes(path, ppd) && loadPpdFile(path, model.get());
        page = new WatermarkTab(&harness);
        harness.addPage(page);
        // Reloading before setConstraints makes the first constraint pass see the values read from
        // the settings and the PPD.
        page->reloadPage();
        harness.setConstraints();
    }

    ComboBoxEx *combo(const char *name) const { return findByAccessibleName<ComboBoxEx>(page, QLatin1String(name)); }
    // The text combo is the one combo box without an accessible name.
    ComboBoxEx *textCombo() const { return findByAccessibleName<ComboBoxEx>(page, QString()); }
    QLineEdit *edit() const { return findByAccessibleName<QLineEdit>(page, QStringLiteral("lnEditCustomWatermark")); }
    QPushButton *button(const char *name) const
    {
        return findByAccessibleName<QPushButton>(page, QLatin1String(name));
    }
    QCheckBox *repeat() const { return findByAccessibleName<QCheckBox>(page, QStringLiteral("chkBxWFlg")); }
    VelCheckBoxButton *checkButton(const char *name) const
    {
        return findByAccessibleName<VelCheckBoxButton>(page, QLatin1String(name));
    }
    // findText gives -1 for an unlisted text, which leaves the combo with no current item instead
    // of failing.
    void select(const QString &text) const { textCombo()->setCurrentIndex(textCombo()->findText(text)); }
    // Font, size, colour, angle, style, fill and repeat as the editor shows them.
    QList<int> editor() const
    {
        QList<int> values;
        // The order matches the seven numbers of a record line (font, size, colour, angle, then
        // the two fields before repeat), so results compare directly with strings like "1 2 1 5 1
        // 2 1".
        for (const char *name : {"cmbBxWFnt", "cmbBxWsze", "cmbBxClr", "cmbBxWang", "cmbBxWtrans", "cmbBxWtyp"})
            values << combo(name)->currentIndex();
        return values << (repeat()->isChecked() ? 1 : 0);
    }
    // The custom part of the text combo: what follows the separator.
    QStringList customItems() const
    {
        const QStringList items = itemsOf(textCombo());
        // With items CONFIDENTIAL through PROOF, "", Alpha and Beta, the separator sits at 7 and
        // the result is {Alpha, Beta}; with no separator the result is empty.
        const int separator = items.indexOf(QString());
        return separator < 0 ? QStringList() : items.mid(separator + 1);
    }
    // Records come from the page's extra options, which are kept apart from the PPD options in
    // collectOptions.
    QStringList storedRecords() const { return page->collectExtraOptions().values("CustomWatermarkStore"); }

    // Members are built in this order and destroyed in reverse, so the harness and its page go
    // before the settings file and the current model.
    ScopedCurrentModel model;
    TempSettings settings;
    PageHarness harness;
    WatermarkTab *page = nullptr;
    bool loaded = false;
};

// Wren=True turns the watermark on; Beta is the current record, with fields 1 2 3 4 1 2 1, and
// Alpha holds all zeros.
const QByteArray kRecords = "Wren=True\n"
                            "CustomWatermarkStore=Beta=1 2 3 4 1 2 1\n"
                            "CustomWatermarkStore=Alpha=0 0 0 0 0 0 0\n"
                            "CustomWatermarkSet=Beta\n";

} // namespace

class TestWatermarkTab : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function, so no profile path left by an earlier test
    // reaches the next one.
    void init() { currentProfilePath.clear(); }

    void storedLines_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("fields");
        const QList<int> none;
        QTest::newRow("editor defaults") << "Office=0 8 3 23 0 0 0" << true << "Office" << QList<int>{0, 8, 3, 23, 0, 0, 0};
        // The name runs to the last "=", so "Office=2 copy" keeps its own "=" and blank.
        QTest::newRow("name with = and blanks") << "Office=2 copy=1 2 3 4 5 6 1" << true << "Office=2 copy"
                                                << QList<int>{1, 2, 3, 4, 5, 6, 1};
        // Blank runs are skipped, and tokens after the seventh are ignored.
        QTest::newRow("runs of blanks, extra tokens") << "A=  1   2 3 4 5 6 7 8 9" << true << "A"
                                                      << QList<int>{1, 2, 3, 4, 5, 6, 7};
        // Each token is read like strtol in base 10: "+5" gives 5, "7x" gives 7, "0x1f" stops
        // after "0", and "abc" gives 0.
        QTest::newRow("read as strtol reads") << "A=+5 -3 7x 0x1f abc 9 1" << true << "A"
                                              << QList<int>{5, -3, 7, 0, 0, 9, 1};
        // Out-of-range numbers clamp to the int limits instead of wrapping.
        QTest::newRow("beyond an int") << "A=99999999999 -99999999999 0 0 0 0 0" << true << "A"
                                       << QList<int>{INT_MAX, INT_MIN, 0, 0, 0, 0, 0};
        // Missing fields are absent from the record, not zero; the page later shows them as 0.
        QTest::newRow("fields missing") << "Short=1 2" << true << "Short" << QList<int>{1, 2};
        QTest::newRow("no numbers") << "Bare=" << true << "Bare" << none;
        // After "A=" the value is "1" plus 126 blanks, 127 bytes, and is read; in the next row one
        // more blank makes the line refused.
        QTest::newRow("127 bytes") << "A=1" + QString(126, ' ') << true << "A" << QList<int>{1};
        QTest::newRow("128 bytes") << "A=1" + QString(127, ' ') << false << QString() << none;
        QTest::newRow("no =") << "just a name" << false << QString() << none;
        QTest::newRow("empty name") << "=1 2 3 4 5 6 7" << false << QString() << none;
        QTest::newRow("empty") << "" << false << QString() << none;
    }
    void storedLines()
    {
        QFETCH(QString, value);
        QFETCH(bool, read);
        QFETCH(QString, name);
        QFETCH(QList<int>, fields);
        QString readName;
        WatermarkRecord record;
        QCOMPARE(parseWatermarkRecordLine(value, &readName, &record), read);
        QCOMPARE(readName, name);
        QList<int> readFields;
        // Field values are looked up by name in watermarkRecordFields order, so a short record
        // yields a short list.
        for (int i = 0; i < record.size(); ++i)
            readFields << record.value(QLatin1String(watermarkRecordFields[i]));
        QCOMPARE(readFields, fields);
        // With all seven fields present, the formatted line must parse again; this checks that the
        // formatter and the parser agree.
        if (read && fields.size() == 7)
            QCOMPARE(parseWatermarkRecordLine(watermarkRecordLine(name, record), &readName, &record), true);
    }

    void recordLineFormat()
    {
        WatermarkRecord record{{"font", 0}, {"size", 8}, {"color", 3}, {"angle", 23}, {"repeat", 1}};
        // Fields absent from the record are written as 0, and the name is written unchanged before
        // the "=".
        QCOMPARE(watermarkRecordLine("Office", record), QString("Office=0 8 3 23 0 0 1"));
        // Fill is the sixth number and repeat the seventh, so -1 lands in the sixth place.
        QCOMPARE(watermarkRecordLine("a=b c", WatermarkRecord{{"fill", -1}}), QString("a=b c=0 0 0 0 0 -1 0"));
    }

    void quotedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("quoted");
        // The result is wrapped in double quotes; blanks and "!" get a backslash.
        QTest::newRow("blanks and !") << "Not for sale!" << "\"Not\\ for\\ sale\\!\"";
        QTest::newRow("# $ @") << "#1 $5 @me" << "\"\\#1\\ \\$5\\ \\@me\"";
        // Backslashes and double quotes are themselves escaped, while apostrophes and non-ASCII
        // letters pass through as typed.
        QTest::newRow("backslash") << "C:\\temp\\" << "\"C:\\\\temp\\\\\"";
        QTest::newRow("double quote") << "say \"hi\"" << "\"say\\ \\\"hi\\\"\"";
        QTest::newRow("apostrophe") << "it's" << "\"it's\"";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Übersicht–é") << QString::fromUtf8("\"Übersicht–é\"");
    }
    void quotedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, quoted);
        QCOMPARE(quotedWatermarkText(typed), quoted);
    }

    void recordsLoadFromTheSettingsFile()
    {
        // The file holds a duplicate name, a line without "=", an empty name, a 200-digit value, a
        // short record, an angle past the list and a name equal to a PPD text.
        Fixture f("Wren=True\n"
                  "CustomWatermarkStore=Office=2 copy=1 2 1 5 1 2 1\n"
                  "CustomWatermarkStore=Alpha=0 0 0 0 0 0 0\n"
                  "CustomWatermarkStore=Alpha=3 1 2 4 1 2 1\n"
                  "CustomWatermarkStore=no equals sign\n"
                  "CustomWatermarkStore==1 2 3 4 5 6 7\n"
                  "CustomWatermarkStore=Long=" + QByteArray(200, '1') + "\n"
                  "CustomWatermarkStore=Short=1 2\n"
                  "CustomWatermarkStore=Big=0 0 0 99 0 0 0\n"
                  "CustomWatermarkStore=DRAFT=1 1 1 1 1 1 1\n"
                  "CustomWatermarkSet=Office=2 copy\n");
        QVERIFY(f.loaded);
        // The PPD's "Custom" entry is gone; a record named like a PPD text is not listed.
        QCOMPARE(itemsOf(f.textCombo()), kPpdTexts + QStringList({"", "Alpha", "Big", "Office=2 copy", "Short"}));
        QCOMPARE(f.textCombo()->currentText(), QString("Office=2 copy"));
        // For a custom record the edit shows its name; for a PPD text it stays empty, as checked
        // below.
        QCOMPARE(f.edit()->text(), QString("Office=2 copy"));
        QCOMPARE(f.editor(), (QList<int>{1, 2, 1, 5, 1, 2, 1}));

        f.select("Alpha"); // the later line won
        QCOMPARE(f.editor(), (QList<int>{3, 1, 2, 4, 1, 2, 1}));
        f.select("Short"); // missing fields read as 0
        QCOMPARE(f.editor(), (QList<int>{1, 2, 0, 0, 0, 0, 0}));
        f.select("Big"); // beyond the last angle: no current item
        QCOMPARE(f.combo("cmbBxWang")->currentIndex(), -1);
        f.select("DRAFT"); // its record fills the editor, the edit stays empty
        QCOMPARE(f.edit()->text(), QString());
        QCOMPARE(f.editor(), (QList<int>{1, 1, 1, 1, 1, 1, 1}));
        // With no record, the editor falls back to font 0, size 8, colour 3 and angle 23, with the
        // last three at 0.
        f.select("FINAL"); // no record: the editor defaults
        QCOMPARE(f.editor(), (QList<int>{0, 8, 3, 23, 0, 0, 0}));
    }

    void recordsRoundTripThroughTheSettingsFile()
    {
        Fixture f(kRecords + "CustomWatermarkStore=Office=2 copy=1 2 1 5 1 2 1\n");
        f.select("Office=2 copy");
        // Collecting here does not write the settings file itself; writeProfileFile below does
        // that.
        const OptionMap first = collectPageOptions({f.page});
        QCOMPARE(first.values("CustomWatermarkStore"),
                 (QStringList{"Alpha=0 0 0 0 0 0 0", "Beta=1 2 3 4 1 2 1", "Office=2 copy=1 2 1 5 1 2 1"}));
        QCOMPARE(first.value("CustomWatermarkSet"), QString("Office=2 copy"));

        // Stored and read back, the page collects the same again.
        QVERIFY(writeProfileFile(f.settings.path(), first, true));
        f.page->reloadPage();
        QCOMPARE(f.textCombo()->currentText(), QString("Office=2 copy"));
        QCOMPARE(collectPageOptions({f.page}), first);
    }

    void buttonStates_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("newEnabled");
        QTest::addColumn<bool>("saveEnabled");
        QTest::addColumn<bool>("deleteEnabled");
        // Per these rows, Save follows the watermark switch, New needs a non-empty name matching
        // no PPD text or record, and Delete needs an existing record.
        QTest::newRow("empty") << true << "" << false << true << false;
        QTest::newRow("new name") << true << "Fresh" << true << true << false;
        QTest::newRow("a PPD text") << true << "DRAFT" << false << true << false;
        QTest::newRow("a record") << true << "Alpha" << false << true << true;
        // Names are compared case-sensitively, so "alpha" counts as new.
        QTest::newRow("differs in case") << true << "alpha" << true << true << false;
        QTest::newRow("watermark off") << false << "Fresh" << true << false << false;
        // CUPS would read it back as the start of a collection.
        QTest::newRow("a stored name starting with {") << true << "{draft" << false << true << false;
    }
    void buttonStates()
    {
        QFETCH(bool, on);
        QFETCH(QString, typed);
        Fixture f(kRecords);
        f.checkButton("chkButWatermark")->setChecked(on);
        f.edit()->setText(typed);
        QTEST(f.button("butNewCustomWatermark")->isEnabled(), "newEnabled");
        QTEST(f.button("butSaveCustomWatermark")->isEnabled(), "saveEnabled");
        QTEST(f.button("butDeleteCustomWatermark")->isEnabled(), "deleteEnabled");
    }

    void nameEditRules()
    {
        Fixture f(kRecords);
        f.edit()->clear();
        // The leading blank and "#" are dropped and the text stops at 32 characters, so " a#b"
        // plus 40 x leaves "ab" plus 30 x.
        QTest::keyClicks(f.edit(), " a#b" + QString(40, 'x'));
        QCOMPARE(f.edit()->text(), "ab" + QString(30, 'x'));
        // A leading "{" is refused with a word; inside the text it stays.
        f.edit()->clear();
        // Hiding any earlier tooltip ensures the text compared below comes from this typing.
        QToolTip::hideText();
        QTest::keyClicks(f.edit(), "{a{b}");
        QCOMPARE(f.edit()->text(), QString("a{b}"));
        QCOMPARE(QToolTip::text(), QString("A watermark text cannot begin with a blank or \"{\" and cannot hold \"#\"."));
    }

    void newSelectsTheTypedName_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::newRow("from a record") << "Beta";
        QTest::newRow("from a PPD text") << "DRAFT";
        QTest::newRow("from the first item") << "CONFIDENTIAL";
    }
    void newSelectsTheTypedName()
    {
        QFETCH(QString, selected);
        Fixture f(kRecords);
        f.select(selected);
        // The font change is not saved before New, so the new record must take the editor as
        // shown, not the selected item's record.
        f.combo("cmbBxWFnt")->setCurrentIndex(2);
        f.edit()->setText("Gamma");
        const QList<int> edited = f.editor();
        f.button("butNewCustomWatermark")->click();

        QCOMPARE(f.textCombo()->currentText(), QString("Gamma"));
        QCOMPARE(f.edit()->text(), QString("Gamma"));
        QCOMPARE(f.customItems(), (QStringList{"Alpha", "Beta", "Gamma"}));
        QCOMPARE(f.editor(), edited);
        // New adds a record and leaves Beta's stored fields as they were.
        QVERIFY(f.storedRecords().contains("Beta=1 2 3 4 1 2 1"));
        QVERIFY(!f.button("butNewCustomWatermark")->isEnabled());
        QVERIFY(f.button("butDeleteCustomWatermark")->isEnabled());
    }

    void saveRenamesAndDeleteGoesBackToTheFirstItem()
    {
        Fixture f(kRecords);
        QCOMPARE(f.textCombo()->currentText(), QString("Beta"));
        f.combo("cmbBxWang")->setCurrentIndex(7);
        f.edit()->setText("Delta");
        // Save renames the current record, with Beta's 1 2 3 4 1 2 1 and angle 7 becoming Delta's
        // 1 2 3 7 1 2 1; no Beta record remains.
        f.button("butSaveCustomWatermark")->click();
        QCOMPARE(f.customItems(), (QStringList{"Alpha", "Delta"}));
        QCOMPARE(f.textCombo()->currentText(), QString("Delta"));
        QCOMPARE(f.storedRecords(), (QStringList{"Alpha=0 0 0 0 0 0 0", "Delta=1 2 3 7 1 2 1"}));

        f.button("butDeleteCustomWatermark")->click();
        // After Delete, index 0 (CONFIDENTIAL) is current, so Delete turns off because a PPD text
        // has no record.
        QCOMPARE(f.textCombo()->currentIndex(), 0);
        QCOMPARE(f.customItems(), QStringList{"Alpha"});
        QVERIFY(!f.button("butDeleteCustomWatermark")->isEnabled());

        // Save on a PPD text with the edit empty keeps a record under that text, unlisted.
        f.select("DRAFT");
        f.button("butSaveCustomWatermark")->click();
        QCOMPARE(f.customItems(), QStringList{"Alpha"});
        QCOMPARE(f.textCombo()->currentText(), QString("DRAFT"));
        QCOMPARE(f.storedRecords().size(), 2);
        // DRAFT had no record, so the stored fields are the editor defaults.
        QCOMPARE(f.storedRecords().at(1), QString("DRAFT=0 8 3 23 0 0 0"));
    }

    // The text sent to CUPS and the records stored agree, however often collected.
    void collectSavesTheEditorFirst()
    {
        Fixture f(kRecords);
        f.combo("cmbBxWFnt")->setCurrentIndex(3);
        f.edit()->setText("Renamed");
        // count records how many constraint passes the harness has run so far, so the check below
        // can tell whether collecting starts another one.
        const int passes = f.harness.count("setConstraints");
        const OptionMap first = collectPageOptions({f.page});
        QCOMPARE(first.value("Wtxt"), QString("\"Renamed\""));
        QCOMPARE(first.value("CustomWatermarkSet"), QString("Renamed"));
        // The unsaved rename and font 3 are folded into the record first: Beta's 1 2 3 4 1 2 1
        // becomes Renamed with 3 2 3 4 1 2 1.
        QCOMPARE(first.values("CustomWatermarkStore"), (QStringList{"Alpha=0 0 0 0 0 0 0", "Renamed=3 2 3 4 1 2 1"}));
        // A second collection must match the first, so saving on collect does not add duplicates.
        QCOMPARE(collectPageOptions({f.page}), first);
        // Collecting starts no constraint pass.
        QCOMPARE(f.harness.count("setConstraints"), passes);
    }

    void collectedText_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("wtxt");
        QTest::newRow("custom text") << QByteArray("CustomWatermarkStore=Not for sale!=0 8 3 23 0 0 0\n"
                                                   "CustomWatermarkSet=Not for sale!\n")
                                     << "\"Not\\ for\\ sale\\!\"";
        QTest::newRow("record named like a PPD text") << QByteArray("CustomWatermarkStore=DRAFT=0 8 3 23 0 0 0\n"
                                                                    "CustomWatermarkSet=DRAFT\n")
                                                      << "Draft";
        QTest::newRow("PPD text without a record") << QByteArray("Wtxt=Final\n") << "Final";
    }
    void collectedText()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, wtxt);
        // Each row runs once with the watermark on and once off, each time with a fresh Fixture.
        for (const QByteArray onOff : {"Wren=True\n", "Wren=False\n"}) {
            Fixture f(onOff + stored);
            const OptionMap map = f.page->collectOptions();
            // Off, the text combo shows the first item and the values are still collected.
            QCOMPARE(map.value("Wtxt"), onOff.contains("True") ? wtxt : QString("Confidential"));
            QStringList keys = map.keys();
            keys.sort();
            // collectOptions holds only these eleven keys; the CustomWatermark keys appear in
            // collectExtraOptions instead.
            QCOMPARE(keys, (QStringList{"Wang", "Wclr", "Wflg", "Wfnt", "Wren", "Wsze", "Wtrans", "Wtxt", "Wtyp",
                                        "ZVSuperWatermark", "cSuper"}));
        }
    }

    void seedFromTheTextDefault_data()
    {
        QTest::addColumn<QByteArray>("defaultLine");
        QTest::addColumn<QByteArray>("extraChoice");
        QTest::addColumn<QStringList>("custom");
        QTest::addColumn<QString>("current");
        QTest::newRow("custom text") << QByteArray("UserWm_Office") << QByteArray("*Wtxt UserWm_Office/Office: \"\"\n")
                                     << QStringList{"Office"} << "Office";
        QTest::newRow("preset") << QByteArray("Confidential") << QByteArray() << QStringList() << "CONFIDENTIAL";
        QTest::newRow("no default") << QByteArray("Missing") << QByteArray() << QStringList() << "";
        // "Short" is shorter than the prefix, so it stays a plain PPD choice shown by its display
        // text.
        QTest::newRow("shorter than the prefix") << QByteArray("Short") << QByteArray("*Wtxt Short/Short text: \"\"\n")
                                                 << QStringList() << "Short text";
    }
    void seedFromTheTextDefault()
    {
        QFETCH(QByteArray, defaultLine);
        QFETCH(QByteArray, extraChoice);
        QFETCH(QStringList, custom);
        QByteArray ppd = watermarkPpd();
        ppd.replace("*DefaultWtxt: Confidential\n", "*DefaultWtxt: " + defaultLine + "\n");
        ppd.replace("*CloseUI: *Wtxt\n", extraChoice + "*CloseUI: *Wtxt\n");
        Fixture f("Wren=True\n", ppd);
        QVERIFY(f.loaded);
        QCOMPARE(f.customItems(), custom);
        // The separator is listed only when custom items exist.
        QVERIFY(!itemsOf(f.textCombo()).contains("") || !custom.isEmpty());
        // A default that names no choice leaves the text combo with no current text.
        QTEST(f.textCombo()->currentText(), "current");
        if (!custom.isEmpty()) {
            // Fields are the indices of the items whose texts equal the default keywords.
            QCOMPARE(f.storedRecords(), QStringList{"Office=0 -1 3 -1 0 0 0"});
        }
    }

    void storedTextKeepsTheSeedUnselected()
    {
        QByteArray ppd = watermarkPpd();
        ppd.replace("*DefaultWtxt: Confidential\n", "*DefaultWtxt: UserWm_Office\n");
        ppd.replace("*CloseUI: *Wtxt\n", "*Wtxt UserWm_Office/Office: \"\"\n*CloseUI: *Wtxt\n");
        // A stored Wtxt outranks the PPD default, yet the seeded custom item is still listed.
        Fixture f("Wren=True\nWtxt=Draft\n", ppd);
        QCOMPARE(f.customItems(), QStringList{"Office"});
        QCOMPARE(f.textCombo()->currentText(), QString("DRAFT"));
        // A stored current name that names no item leaves no current item.
        Fixture g("Wren=True\nCustomWatermarkSet=Gone\n");
        QCOMPARE(g.textCombo()->currentIndex(), -1);
        QCOMPARE(g.editor(), (QList<int>{0, 8, 3, 23, 0, 0, 0}));
    }

    void grayModeGreysTheColours()
    {
        Fixture f("Wren=True\n");
        ComboBoxEx *colors = f.combo("cmbBxClr");
        const auto enabled = [colors](const char *text) {
            // qobject_cast yields null if the combo's model is not a QStandardItemModel, so this
            // relies on ComboBoxEx using one.
            auto *model = qobject_cast<QStandardItemModel *>(colors->model());
            return model->item(colors->findText(QLatin1String(text)))->isEnabled();
        };
        f.model->selectChoice("ColorModel", "Gray");
        // Items are greyed only when the harness runs a constraint pass; selecting a choice alone
        // does not do it.
        f.harness.setConstraints();
        QVERIFY(!enabled("Red") && !enabled("Green") && !enabled("Blue"));
        QVERIFY(enabled("Gray"));

        // The colour is the weaker option: choosing one leaves "Gray" free.
        f.model->selectChoice("ColorModel", "CMYK");
        f.harness.setConstraints();
        colors->setCurrentIndex(colors->findText("Red"));
        QVERIFY(enabled("Red"));
        QVERIFY(!choiceOf(f.model.get(), "ColorModel", "Gray")->isConstrained());
    }

    void withoutColorModelTheColourIsBlack_data()
    {
        QTest::addColumn<QByteArray>("ppd");
        QTest::addColumn<QStringList>("colors");
        QTest::addColumn<QString>("current");
        // With ColorModel gone, the colour list depends on which Wclr choices remain.
        const QByteArray mono = withoutOption(watermarkPpd(), "ColorModel");
        QByteArray oneColor = mono;
        for (const char *line : {"*Wclr Red/Red: \"\"\n", "*Wclr Green/Green: \"\"\n", "*Wclr Blue/Blue: \"\"\n"})
            oneColor.replace(line, "");
        // With Red, Green and Blue removed, a Black item is added after Gray and chosen.
        QTest::newRow("one colour") << oneColor << QStringList{"Gray", "Black"} << "Black";
        QTest::newRow("no colour option") << withoutOption(mono, "Wclr") << QStringList{"Black"} << "Black";
        // With all four colours present, no Black is added and no item is current.
        QTest::newRow("four colours") << mono << QStringList{"Red", "Green", "Blue", "Gray"} << "";
    }
    void withoutColorModelTheColourIsBlack()
    {
        QFETCH(QByteArray, ppd);
        QFETCH(QStringList, colors);
        Fixture f("Wren=True\n", ppd);
        QVERIFY(f.loaded);
        ComboBoxEx *color = f.combo("cmbBxClr");
        QCOMPARE(itemsOf(color), colors);
        // The colour combo and its label stay disabled whatever the watermark switch does, toggled
        // on, off and on again.
        for (bool on : {true, false, true}) {
            f.checkButton("chkButWatermark")->setChecked(on);
            QTEST(color->currentText(), "current");
            QVERIFY(!color->isEnabled());
            QVERIFY(!findByAccessibleName<QLabel>(f.page, "lblWClr")->isEnabled());
        }
    }

    void superWatermark_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("collected");
        QTest::newRow("on") << QByteArray("cSuper=True\nZVSuperWatermark=SFAll\n") << true << true << "SFAll";
        QTest::newRow("off shows a choice") << QByteArray("cSuper=False\nZVSuperWatermark=SFAll\n") << true << false
                                            << "None";
        QTest::newRow("nothing stored") << QByteArray() << true << false << "None";
        // Without the option the button is disabled, nothing is collected for it, and cSuper is
        // left out.
        QTest::newRow("printer without it") << QByteArray() << false << false << "";
    }
    void superWatermark()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, present);
        QFETCH(bool, checked);
        QFETCH(QString, collected);
        const QByteArray ppd = present ? watermarkPpd() : withoutOption(watermarkPpd(), "ZVSuperWatermark");
        Fixture f(stored, ppd);
        VelCheckBoxButton *super = f.checkButton("chkButSuperWatermark");
        QCOMPARE(super->isEnabled(), present);
        QCOMPARE(super->isChecked(), checked);
        if (present) {
            QCOMPARE(itemsOf(f.combo("cmbBxSuperWatermark")),
                     (QStringList{"Under text, every page", "Over text, every page", "Over text, first page"}));
        }
        const OptionMap map = f.page->collectOptions();
        QCOMPARE(map.value("ZVSuperWatermark"), collected);
        QCOMPARE(map.contains("cSuper"), present);
    }

    void isSupported()
    {
        ScopedCurrentModel model;
        PageHarness harness;
        // The page joins the harness but is never added with addPage, so only isSupported and
        // collecting are tested.
        WatermarkTab *page = new WatermarkTab(&harness);
        QVERIFY(!page->isSupported());
        addTestOption(model.get(), "PageSize", {"A4"}, "A4");
        QVERIFY(!page->isSupported());
        addTestOption(model.get(), "ZVSuperWatermark", {"None", "SFAll"}, "None");
        // ZVSuperWatermark alone is enough for support; PageSize is not.
        QVERIFY(page->isSupported());
        // Without "Wtxt" no record lines are collected, even with the watermark on.
        TempSettings settings("CustomWatermarkStore=A=1 2 3 4 5 6 7\n");
        page->reloadPage();
        // Without a "Wtxt" option, stored records are not collected.
        QVERIFY(page->collectExtraOptions().isEmpty());
        QCOMPARE(page->collectOptions().value("ZVSuperWatermark"), QString("None"));
    }

    void anotherPrinterGetsNoneOfTheRecords()
    {
        Fixture f(kRecords);
        QCOMPARE(f.page->collectOptions().value("Wtxt"), QString("\"Beta\""));
        // A second scoped model with only PageSize becomes the one the page reads, so it reports
        // unsupported.
        ScopedCurrentModel other;
        addTestOption(other.get(), "PageSize", {"A4"}, "A4");
        QVERIFY(!f.page->isSupported());
        // clearUnsupported empties both maps, so the previous printer's text and records do not
        // reach the new one.
        f.page->clearUnsupported();
        QVERIFY(f.page->collectOptions().isEmpty());
        QVERIFY(f.page->collectExtraOptions().isEmpty());
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestWatermarkTab)
#include "tst_watermarktab.moc"
