/*
 * Drives the Job page in a test harness to check how it loads, edits and collects accounting,
 * account-ID list, job storage and login options. AccountPage builds the current model, a
 * temporary settings file and the page, in that order, so the page loads from both. Tests then set
 * widgets, call collectExtraOptions or collectOptions on its tab and compare the entries. Stored
 * credentials are checked through storedAs, which deciphers them rather than matching text, and
 * init clears currentProfilePath before every test so none inherits a profile from the one before.
 */
#include "comboboxex.h"
#include "credentialcipher.h"
#include "jobpagefixture.h"
#include "modalcloser.h"
#include "pagecollection.h"
#include "settingsfiles.h"
#include "tempsettings.h"
#include "velcheckboxbutton.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>

namespace {

// "key=value" of every entry of a map, in its order.
QStringList entries(const OptionMap &map)
{
    QStringList out;
    for (const OptionMap::Entry &entry : map)
        out << entry.first + QLatin1Char('=') + entry.second;
    return out;
}

// Whether `value` is the stored form of `expected`: "raw:TEXT" as the cipher
// gives it back, "page:TEXT" as the Job page reads it (backslashes halved),
// anything else compared as it is.
bool storedAs(const QString &value, const QString &expected)
{
    // The clear text is the field after the prefix up to the next colon, so expected texts here
    // hold no colon.
    if (expected.startsWith("raw:") || expected.startsWith("page:")) {
        const bool raw = expected.startsWith("raw:");
        const QString clear = expected.section(':', 1);
        bool ok = false;
        const QString read = raw ? QString::fromUtf8(clearCredential(value, &ok)) : clearPageCredential(value, &ok);
        // Beyond reading back, the value must fill whole 16-byte blocks (32 hex digits each) and
        // differ from the clear text, so a credential left in clear does not pass even if it
        // reads.
        return ok && read == clear && value.size() % 32 == 0 && value != clear;
    }
    return value == expected;
}

// The Job page with accounting, in a harness, with an account-list fixture.
struct AccountPage
{
    // Declared first, so it is built before and destroyed after the settings and the page that use
    // it.
    ScopedCurrentModel model;
    TempSettings settings;
    // Created last in the constructor, after the options exist, and destroyed first.
    std::unique_ptr<Page> page;

    explicit AccountPage(const QByteArray &stored, const QString &ppdDefault = QStringLiteral("Default"))
        : settings(stored)
    {
        // The model gets the job options and accounting before the page is built, so the page sees
        // them when it loads.
        addJobOptions(model.get());
        addAccounting(model.get(), ppdDefault);
        page.reset(new Page);
    }
    template <typename T>
    T *get(const char *name) const { return page->get<T>(name); }
    JobTab *tab() const { return page->page; }
};

} // namespace

class tst_JobAccount : public QObject
{
    Q_OBJECT

private slots:
    void init() { currentProfilePath.clear(); }
    void loadsAccountSettings_data();
    void loadsAccountSettings();
    void accountListEditor();
    void accountIdOrder_data();
    void accountIdOrder();
    void collectsStorage_data();
    void collectsStorage();
    void collectsAccountingAndLogin();
    void nothingFromTheLastPrinter();
    void saveThenLoadIsAFixedPoint();
    void unreadableStoredLogin_data();
    void unreadableStoredLogin();
};

void tst_JobAccount::loadsAccountSettings_data()
{
    QTest::addColumn<QString>("ppdDefault");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typedId");
    QTest::addColumn<QString>("listedId");
    QTest::addColumn<QStringList>("kept");

    // The description keeps every '=' after the first, and the entry is collected back as it was
    // read.
    QTest::newRow("description holding =")
        << "Default" << QByteArray("QxManagment=123\nCustomAccountID=123\nCustomAccountIDStore=123=Sales=East\n")
        << true << 1 << "" << "123" << QStringList{"123=Sales=East"};
    // Without CustomAccountID the switch stays off even with an ID in QxManagment; mode 1 is the
    // listed mode.
    QTest::newRow("stored ID without CustomAccountID") << "Default" << QByteArray("QxManagment=12345678\n") << false
                                                      << 1 << "" << "" << QStringList();
    QTest::newRow("no settings, PPD default Default") << "Default" << QByteArray() << false << 1 << "" << ""
                                                     << QStringList();
    // With no settings, the PPD default MG0042 turns accounting on in typed mode (0) with 0042 in
    // the field.
    QTest::newRow("no settings, PPD default MG0042") << "MG0042" << QByteArray() << true << 0 << "0042" << ""
                                                    << QStringList();
    // An ID missing from the list is shown typed, while the combo still shows the list's only
    // entry.
    QTest::newRow("ID not in the list")
        << "Default" << QByteArray("QxManagment=555\nCustomAccountID=555\nCustomAccountIDStore=7=Seven\n") << true << 0
        << "555" << "7" << QStringList{"7=Seven"};
    // 9=Old is replaced by the later 9=New, the empty ID is dropped, 100 without a description is
    // kept as "100=", and the IDs sort 9, 10, 100 as numbers rather than as text.
    QTest::newRow("later line wins, no empty ID, sorted as numbers")
        << "Default"
        << QByteArray("QxManagment=Default\nCustomAccountIDStore=9=Old\nCustomAccountIDStore=10=Ten\n"
                      "CustomAccountIDStore=9=New\nCustomAccountIDStore==x\nCustomAccountIDStore=100\n")
        << false << 1 << "" << "9" << QStringList{"9=New", "10=Ten", "100="};
}

void tst_JobAccount::loadsAccountSettings()
{
    QFETCH(QString, ppdDefault);
    QFETCH(QByteArray, stored);
    QFETCH(bool, checked);
    QFETCH(int, mode);
    QFETCH(QString, typedId);
    QFETCH(QString, listedId);
    QFETCH(QStringList, kept);
    AccountPage page(stored, ppdDefault);
    QCOMPARE(page.get<VelCheckBoxButton>("chkButQxManagment")->isChecked(), checked);
    QCOMPARE(page.get<ComboBoxEx>("cmbBxQxManagment")->currentIndex(), mode);
    QCOMPARE(page.get<QLineEdit>("lnEditAccountID")->text(), typedId);
    QCOMPARE(page.get<ComboBoxEx>("cmbBxAccountID")->currentText(), listedId);
    // The mode shows its own control only.
    QCOMPARE(page.get<QLineEdit>("lnEditAccountID")->isHidden(), mode != 0);
    QCOMPARE(page.get<ComboBoxEx>("cmbBxAccountID")->isHidden(), mode != 1);
    QCOMPARE(page.get<QPushButton>("butAccountID")->isHidden(), mode != 1);

    // QxManagment carries the shown ID when on and Default when off; CustomAccountID reads empty
    // when off.
    const OptionMap extra = page.tab()->collectExtraOptions();
    QCOMPARE(extra.values("CustomAccountIDStore"), kept);
    const QString id = mode == 0 ? typedId : listedId;
    QCOMPARE(extra.value("QxManagment"), checked ? id : QString("Default"));
    QCOMPARE(extra.value("CustomAccountID"), checked ? id : QString());
}

void tst_JobAccount::accountListEditor()
{
    AccountPage page("QxManagment=10\nCustomAccountID=10\nCustomAccountIDStore=10=Ten\nCustomAccountIDStore=9=Nine\n");
    // The closer answers each modal window it is given; message boxes are recorded in seen as
    // title|text.
    ModalCloser closer;
    // The list and its editor are window-modal: they stay open for the test.
    closer.onModal = [](QWidget *window) { return !qobject_cast<QMessageBox *>(window); };
    ComboBoxEx *ids = page.get<ComboBoxEx>("cmbBxAccountID");
    QDialog *list = page.get<QDialog>("dlgCustomAccountID");
    QDialog *editor = page.get<QDialog>("dlgEditCustomAccountID");
    QTableWidget *table = page.get<QTableWidget>("tblCustomAccountID");
    QLineEdit *idField = page.get<QLineEdit>("lnEditCustomAccountID");
    QLineEdit *description = page.get<QLineEdit>("lnEditCustomAccountIDDescription");
    QPushButton *editButton = page.get<QPushButton>("butEditCustomAccountID");
    QPushButton *deleteButton = page.get<QPushButton>("butDeleteCustomAccountID");
    QDialogButtonBox *listButtons = page.get<QDialogButtonBox>("butBoxCustomAccountID");
    QDialogButtonBox *editButtons = page.get<QDialogButtonBox>("butBoxEditCustomAccountID");
    auto rows = [table] {
        QStringList out;
        for (int row = 0; row < table->rowCount(); ++row)
            out << table->item(row, 0)->text() + '=' + table->item(row, 1)->text();
        return out;
    };
    auto selectRow = [table](const QString &id) {
        // findItems searches every column, so the first exact hit is taken and its row selected at
        // column 0.
        const QList<QTableWidgetItem *> found = table->findItems(id, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        table->setCurrentCell(found.first()->row(), 0);
    };
    auto editorOk = [&] {
        // Cleared first, so seen holds only what this click raised.
        closer.seen.clear();
        // A refusal runs a box of its own, which the closer answers.
        editButtons->button(QDialogButtonBox::Ok)->click();
    };
    // The combo lists 9 before 10 although the settings name 10 first.
    QCOMPARE(items(ids), (QStringList{"9", "10"}));

    // The editor's buttons stand whole inside its margins, opened either way.
    auto keepsMargins = [editor, editButtons] {
        const QMargins margins = editor->layout()->contentsMargins();
        const QRect buttons = editButtons->geometry();
        // bottom() is the last pixel row, hence the minus one: an editor 200 px high with a bottom
        // margin of 11 needs the buttons to end at row 188 or above.
        QVERIFY2(editor->height() - 1 - buttons.bottom() >= margins.bottom(),
                 qPrintable(QString("buttons end %1 px from the bottom edge").arg(editor->height() - 1 - buttons.bottom())));
        // The button row must not be squeezed below its size hint.
        QVERIFY(buttons.height() >= editButtons->sizeHint().height());
        QVERIFY(editor->width() - 1 - buttons.right() >= margins.right());
    };
    page.get<QPushButton>("butAccountID")->click();
    QVERIFY(list->isVisible());
    QCOMPARE(rows(), (QStringList{"9=Nine", "10=Ten"}));

    // Add: listed in number order.
    page.get<QPushButton>("butNewCustomAccountID")->click();
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->windowTitle(), QString("New Account ID"));
    keepsMargins();
    idField->setText("100");
    description->setText("Hundred");
    editorOk();
    QVERIFY(!editor->isVisible());
    // 100 goes after 10, in number order.
    QCOMPARE(rows(), (QStringList{"9=Nine", "10=Ten", "100=Hundred"}));

    // A listed ID and an empty one are refused; the editor stays open.
    page.get<QPushButton>("butNewCustomAccountID")->click();
    idField->setText("9");
    description->setText("Other");
    editorOk();
    // A duplicate ID raises an error box and leaves the editor open.
    QCOMPARE(closer.seen, QStringList{"Account ID Error|This Account ID already exists."});
    QVERIFY(editor->isVisible());
    idField->clear();
    editorOk();
    // An empty ID is refused with the length rule.
    QCOMPARE(closer.seen, QStringList{"Account ID Error|Account ID must be 1 to 8 numbers in length"});
    QVERIFY(editor->isVisible());
    editButtons->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!editor->isVisible());
    QCOMPARE(rows(), (QStringList{"9=Nine", "10=Ten", "100=Hundred"}));

    // Edit keeping the ID: only the description changes.
    selectRow("9");
    editButton->click();
    QCOMPARE(editor->windowTitle(), QString("Edit Account ID"));
    keepsMargins();
    QCOMPARE(idField->text(), QString("9"));
    QCOMPARE(description->text(), QString("Nine"));
    description->setText("Nueve");
    editorOk();
    // Keeping its own ID is not taken for a duplicate, so no box appears.
    QCOMPARE(closer.seen, QStringList());
    QCOMPARE(rows(), (QStringList{"9=Nueve", "10=Ten", "100=Hundred"}));

    // A new ID moves the entry; an ID already listed is refused.
    selectRow("100");
    editButton->click();
    idField->setText("789");
    editorOk();
    // Changing the ID replaces the entry and keeps its description.
    QCOMPARE(rows(), (QStringList{"9=Nueve", "10=Ten", "789=Hundred"}));
    selectRow("789");
    editButton->click();
    idField->setText("10");
    editorOk();
    QCOMPARE(closer.seen, QStringList{"Account ID Error|This Account ID already exists."});
    editButtons->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(rows(), (QStringList{"9=Nueve", "10=Ten", "789=Hundred"}));

    // Delete works on the working copy only; Cancel drops it all.
    selectRow("10");
    deleteButton->click();
    QCOMPARE(rows(), (QStringList{"9=Nueve", "789=Hundred"}));
    // The combo still shows the committed IDs while the list is being edited.
    QCOMPARE(items(ids), (QStringList{"9", "10"}));
    listButtons->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!list->isVisible());
    QCOMPARE(items(ids), (QStringList{"9", "10"}));
    // After Cancel the combo keeps 9 current and the collected list is the loaded one.
    QCOMPARE(ids->currentText(), QString("9"));
    QCOMPARE(page.tab()->collectExtraOptions().values("CustomAccountIDStore"), (QStringList{"9=Nine", "10=Ten"}));

    // Reopened, the list starts from the committed IDs; emptied, Edit and
    // Delete have nothing to work on.
    page.get<QPushButton>("butAccountID")->click();
    QCOMPARE(rows(), (QStringList{"9=Nine", "10=Ten"}));
    for (const char *id : {"10", "9"}) {
        selectRow(id);
        deleteButton->click();
    }
    QCOMPARE(table->rowCount(), 0);
    // With no rows left, Edit and Delete are disabled.
    QVERIFY(!editButton->isEnabled());
    QVERIFY(!deleteButton->isEnabled());

    // Ok commits: the combo shows the first ID in number order.
    for (const QString &id : QStringList{"3", "20"}) {
        page.get<QPushButton>("butNewCustomAccountID")->click();
        idField->setText(id);
        description->setText("D" + id);
        editorOk();
    }
    // Calls are cleared so the check below sees only what Ok triggered.
    page.page->harness.calls.clear();
    listButtons->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!list->isVisible());
    QVERIFY(page.page->harness.calls.contains("setConstraints"));
    QCOMPARE(items(ids), (QStringList{"3", "20"}));
    // 3 sorts before 20 as a number, though as text it would come after.
    QCOMPARE(ids->currentText(), QString("3"));
    const OptionMap extra = page.tab()->collectExtraOptions();
    QCOMPARE(extra.values("CustomAccountIDStore"), (QStringList{"3=D3", "20=D20"}));
    QCOMPARE(extra.value("QxManagment"), QString("3"));

    // An emptied and confirmed list leaves the listed mode without an ID.
    page.get<QPushButton>("butAccountID")->click();
    for (const char *id : {"20", "3"}) {
        selectRow(id);
        deleteButton->click();
    }
    listButtons->button(QDialogButtonBox::Ok)->click();
    // An emptied, confirmed list leaves accounting on with no ID: the page marks a conflict and
    // omits QxManagment.
    QCOMPARE(page.page->tip("lblQxManagment"), QString("You must add an account ID to the list."));
    QVERIFY(page.tab()->hasConflict());
    QVERIFY(!page.tab()->collectExtraOptions().contains("QxManagment"));
}

void tst_JobAccount::accountIdOrder_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("shown");
    // Numbers sort by value: 9, 10, 4711.
    QTest::newRow("numbers") << QStringList{"4711", "10", "9"} << QStringList{"9", "10", "4711"};
    // Equal values keep an order of their own: 007 before 7 and 0010 before 10.
    QTest::newRow("leading zeros") << QStringList{"10", "7", "007", "0010"} << QStringList{"007", "7", "0010", "10"};
    // Digit strings beyond a 64-bit integer still compare by value: the 20-digit one goes before
    // the 21-digit one.
    QTest::newRow("longer than a number holds")
        << QStringList{"123456789012345678901", "99999999999999999999"}
        << QStringList{"99999999999999999999", "123456789012345678901"};
    // Entries with other characters follow all numbers and compare as text, so A10 precedes A9.
    QTest::newRow("texts after numbers, as texts") << QStringList{"B2", "10", "A10", "9", "A9"}
                                                   << QStringList{"9", "10", "A10", "A9", "B2"};
}

// The combo, the list and what is stored name the IDs in one order, and the
// list keeps it when the user sorts by its ID header.
void tst_JobAccount::accountIdOrder()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, shown);
    // Accounting on, from the list: the list's button works.
    QByteArray settings("QxManagment=" + stored.first().toUtf8() + "\nCustomAccountID=" + stored.first().toUtf8() + "\n");
    for (const QString &id : stored)
        settings += "CustomAccountIDStore=" + id.toUtf8() + "=d" + id.toUtf8() + "\n";
    AccountPage page(settings);
    QCOMPARE(items(page.get<ComboBoxEx>("cmbBxAccountID")), shown);
    QStringList kept;
    for (const QString &id : shown)
        kept << id + "=d" + id;
    // Collected entries follow the shown order, not the stored one.
    QCOMPARE(page.tab()->collectExtraOptions().values("CustomAccountIDStore"), kept);

    QTableWidget *table = page.get<QTableWidget>("tblCustomAccountID");
    page.get<QPushButton>("butAccountID")->click();
    auto column = [table] {
        QStringList out;
        for (int row = 0; row < table->rowCount(); ++row)
            out << table->item(row, 0)->text();
        return out;
    };
    QCOMPARE(column(), shown);
    // Sorting by the ID header descending gives the exact reverse, so the table sorts with the
    // same rule as the combo.
    table->sortByColumn(0, Qt::DescendingOrder);
    QStringList reversed = shown;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(column(), reversed);
    table->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(column(), shown);
    // Cancel closes the list without committing anything.
    page.get<QDialogButtonBox>("butBoxCustomAccountID")->button(QDialogButtonBox::Cancel)->click();
}

void tst_JobAccount::collectsStorage_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("boxPassword");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    // The keys that storage off and Proof and hold must leave out.
    const QStringList modeKeys{"JobStorage", "PrivatePrint", "CustomBox", "ZVCollate1", "AccessCode",
                               "CustomBoxPassword"};
    // The box number is padded to four digits, and an empty box password is collected empty,
    // compared as it is.
    QTest::newRow("custom box 7") << "Custom box" << "" << "7" << ""
                                  << QStringList{"CustomBox=0007", "ZVCollate1=Custom2", "CustomBoxPassword="}
                                  << QStringList{"JobStorage", "PrivatePrint", "AccessCode"};
    // An empty box still gives 0000; the box password goes through the page cipher with its
    // backslash doubled.
    QTest::newRow("custom box empty") << "Custom box" << "" << "" << "b\\x"
                                      << QStringList{"CustomBox=0000", "CustomBoxPassword=page:b\\x"}
                                      << QStringList{"AccessCode"};
    // Private print without a code still stores an enciphered empty access code.
    QTest::newRow("private print without code") << "Private print" << "" << "" << ""
                                                << QStringList{"PrivatePrint=True", "ZVCollate1=Custom1", "AccessCode=raw:"}
                                                << QStringList{"JobStorage", "CustomBox"};
    // The mode is found by its text in another letter case, the choice collectsStorage adds to the
    // model.
    QTest::newRow("mode text in other letter case") << "PRIVATE PRINT" << "4711" << "" << ""
                                                    << QStringList{"PrivatePrint=True", "AccessCode=raw:4711"}
                                                    << QStringList{"JobStorage"};
    // Job storage with three digits stores no access code; with four digits it does.
    QTest::newRow("job storage, 3 digits") << "Job storage" << "123" << "" << ""
                                           << QStringList{"JobStorage=True", "ZVCollate1=JobStorage"}
                                           << QStringList{"AccessCode", "PrivatePrint"};
    QTest::newRow("job storage, 4 digits") << "Job storage" << "1234" << "" << ""
                                           << QStringList{"JobStorage=True", "AccessCode=raw:1234"} << QStringList();
    QTest::newRow("proof and hold") << "Proof and hold" << "" << "" << "" << QStringList() << modeKeys;
    QTest::newRow("storage off") << "" << "" << "" << "" << QStringList() << modeKeys;
}

void tst_JobAccount::collectsStorage()
{
    QFETCH(QString, mode);
    QFETCH(QString, code);
    QFETCH(QString, box);
    QFETCH(QString, boxPassword);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    ScopedCurrentModel model;
    addJobOptions(model.get());
    // A PPD mode whose text differs from ours in letter case only.
    model->option("ZVCollate1")->addChoice("Custom1", "PRIVATE PRINT");
    Page page;
    ComboBoxEx *modes = page.get<ComboBoxEx>("cmbBxJobStorage");
    if (!mode.isEmpty()) {
        page.get<VelCheckBoxButton>("chkButZVCollate1")->setChecked(true);
        // findText returns -1 when no text matches; the compare below catches a mode that was not
        // found.
        modes->setCurrentIndex(modes->findText(mode));
        QCOMPARE(modes->currentText(), mode);
    }
    page.get<QLineEdit>("lnEditJobStorage")->setText(code);
    page.get<QLineEdit>("lnEditBoxNumber")->setText(box);
    page.get<QLineEdit>("lnEditBoxPassword")->setText(boxPassword);
    const OptionMap extra = page.page->collectExtraOptions();
    for (const QString &entry : expected) {
        const QString key = entry.section('=', 0, 0);
        QVERIFY2(extra.contains(key), qPrintable(key));
        QVERIFY2(storedAs(extra.value(key), entry.section('=', 1)), qPrintable(entry + " got " + extra.value(key)));
    }
    for (const QString &key : absent)
        QVERIFY2(!extra.contains(key), qPrintable(key));
    // The box field is rewritten to the padded number, e.g. 7 becomes 0007.
    if (!box.isEmpty() || expected.contains("CustomBox=0000"))
        QCOMPARE(page.get<QLineEdit>("lnEditBoxNumber")->text(), extra.value("CustomBox"));
    // The storage modes of our own never reach lpoptions under ZVCollate1.
    QCOMPARE(page.page->collectOptions().contains("ZVCollate1"), !extra.contains("ZVCollate1"));
}

void tst_JobAccount::collectsAccountingAndLogin()
{
    AccountPage page("QxManagment=Default\nCustomAccountIDStore=9=c\nCustomAccountIDStore=10=a\n"
                     "CustomAccountIDStore=100=b\n");
    VelCheckBoxButton *accounting = page.get<VelCheckBoxButton>("chkButQxManagment");
    ComboBoxEx *mode = page.get<ComboBoxEx>("cmbBxQxManagment");
    QLineEdit *idField = page.get<QLineEdit>("lnEditAccountID");
    OptionMap extra = page.tab()->collectExtraOptions();
    // Accounting off: the list is kept all the same.
    QCOMPARE(extra.value("QxManagment"), QString("Default"));
    QVERIFY(!extra.contains("CustomAccountID"));
    // The list comes back in number order: 9, 10, 100.
    QCOMPARE(extra.values("CustomAccountIDStore"), (QStringList{"9=c", "10=a", "100=b"}));
    QCOMPARE(extra.value("UserLogin"), QString("False"));
    QVERIFY(!extra.contains("UserLoginName"));

    accounting->setChecked(true);
    mode->setCurrentIndex(0);
    // setConstraints runs the page's checks, which set the tip and the harness's Ok state.
    page.page->harness.setConstraints();
    QCOMPARE(page.page->tip("lblQxManagment"), QString("Account ID must be 1 to 8 numbers in length"));
    QVERIFY(!page.page->harness.okEnabled);
    extra = page.tab()->collectExtraOptions();
    // In typed mode with an empty field, neither key is collected.
    QVERIFY(!extra.contains("QxManagment"));
    QVERIFY(!extra.contains("CustomAccountID"));
    QTest::keyClicks(idField, "42");
    // Typing alone re-runs the checks and enables Ok again.
    QVERIFY(page.page->harness.okEnabled);
    extra = page.tab()->collectExtraOptions();
    QCOMPARE(extra.value("QxManagment"), QString("42"));
    QCOMPARE(extra.value("CustomAccountID"), QString("42"));

    mode->setCurrentIndex(1);
    // Switching to the list clears the typed field and takes the first listed ID, 9.
    QCOMPARE(idField->text(), QString());
    QCOMPARE(page.tab()->collectExtraOptions().value("QxManagment"), QString("9"));
    // A disabled switch counts as off.
    accounting->setEnabled(false);
    QCOMPARE(page.tab()->collectExtraOptions().value("QxManagment"), QString("Default"));
    accounting->setEnabled(true);
    // Switched off, the typed ID goes.
    mode->setCurrentIndex(0);
    QTest::keyClicks(idField, "7");
    accounting->setChecked(false);
    QCOMPARE(idField->text(), QString());

    VelCheckBoxButton *login = page.get<VelCheckBoxButton>("chkButUserLogin");
    login->setChecked(true);
    page.get<QLineEdit>("lnEditLoginUserName")->setText("a\\b");
    extra = page.tab()->collectExtraOptions();
    QCOMPARE(extra.value("UserLogin"), QString("True"));
    // The Job page doubles backslashes inside the enciphered text.
    QVERIFY(storedAs(extra.value("UserLoginName"), "raw:a\\\\b"));
    QVERIFY(storedAs(extra.value("UserLoginName"), "page:a\\b"));
    // An empty password is still enciphered: the NUL alone pads to one 16-byte block, 32 hex
    // digits.
    QVERIFY(storedAs(extra.value("UserLoginPass"), "raw:"));
    QCOMPARE(extra.value("UserLoginPass").size(), 32);
}

void tst_JobAccount::nothingFromTheLastPrinter()
{
    AccountPage page("QxManagment=9\nCustomAccountID=9\nCustomAccountIDStore=9=Nine\n");
    page.get<VelCheckBoxButton>("chkButJobEmail")->setChecked(true);
    page.get<QLineEdit>("lnEditJobEmail")->setText("ops@example.com");
    QCOMPARE(page.tab()->collectExtraOptions().values("CustomAccountIDStore"), QStringList{"9=Nine"});
    {
        // A printer with the page but without accounting: its reload drops the list.
        ScopedCurrentModel other("Other");
        addJobOptions(other.get());
        // Reloading under a model with job options but no accounting drops the list and the
        // accounting key.
        page.tab()->reloadPage();
        const OptionMap extra = page.tab()->collectExtraOptions();
        QVERIFY(!extra.contains("CustomAccountIDStore"));
        QVERIFY(!extra.contains("QxManagment"));
    }
    page.get<VelCheckBoxButton>("chkButUserLogin")->setChecked(true);
    page.get<QLineEdit>("lnEditLoginUserName")->setText("ann");
    page.get<VelCheckBoxButton>("chkButJobEmail")->setChecked(true);
    page.get<QLineEdit>("lnEditJobEmail")->setText("ops@example.com");
    {
        // A printer without the page is never reloaded: nothing of the last one goes to it.
        ScopedCurrentModel bare("Bare");
        addTestOption(bare.get(), "PageSize", {"A4", "Letter"}, "A4");
        // A model with only PageSize does not support the page, so its tab collects nothing
        // although the widgets still hold the earlier values.
        QVERIFY(!page.tab()->isSupported());
        QCOMPARE(entries(page.tab()->collectOptions()), QStringList());
        QCOMPARE(entries(page.tab()->collectExtraOptions()), QStringList());
    }
}

void tst_JobAccount::saveThenLoadIsAFixedPoint()
{
    // 10 comes first in the settings here, and its description holds an '='.
    AccountPage page("QxManagment=9\nCustomAccountID=9\nCustomAccountIDStore=10=Ten=x\nCustomAccountIDStore=9=Nine\n");
    page.get<VelCheckBoxButton>("chkButZVCollate1")->setChecked(true);
    ComboBoxEx *modes = page.get<ComboBoxEx>("cmbBxJobStorage");
    modes->setCurrentIndex(modes->findText("Private print"));
    page.get<QLineEdit>("lnEditJobStorage")->setText("4711");
    page.get<VelCheckBoxButton>("chkButJobEmail")->setChecked(true);
    page.get<QLineEdit>("lnEditJobEmail")->setText("ops@example.com");
    page.get<ComboBoxEx>("cmbBxJobName")->setCurrentIndex(1);
    page.get<QLineEdit>("lnEditJobName")->setText("Report");
    page.get<ComboBoxEx>("cmbBxOverwrite")->setCurrentIndex(1);
    page.get<VelCheckBoxButton>("chkButUserLogin")->setChecked(true);
    page.get<QLineEdit>("lnEditLoginUserName")->setText("ann\\owl");
    page.get<QLineEdit>("lnEditLoginPassword")->setText("pw\\xyz");
    // Constraints are checked before saving, so the saved set is one the page accepts.
    page.page->harness.setConstraints();
    QVERIFY(page.page->harness.okEnabled);

    const QList<Tab *> pages{page.tab()};
    const OptionMap saved = collectPageOptions(pages);
    QVERIFY(writeProfileFile(page.settings.path(), saved, true));
    page.tab()->reloadPage();
    // Loading after saving yields the same entries in the same order.
    QCOMPARE(entries(collectPageOptions(pages)), entries(saved));
    QCOMPARE(page.get<QLineEdit>("lnEditLoginUserName")->text(), QString("ann\\owl"));
    QCOMPARE(page.get<QLineEdit>("lnEditLoginPassword")->text(), QString("pw\\xyz"));
    QCOMPARE(page.get<QLineEdit>("lnEditJobStorage")->text(), QString("4711"));
    QCOMPARE(page.get<ComboBoxEx>("cmbBxAccountID")->currentText(), QString("9"));

    // No credential in clear; the one access code is stored enciphered.
    const QByteArray file = readBytes(page.settings.path());
    // No part of either credential appears in the file; both hold a backslash, which is doubled
    // before enciphering.
    for (const char *clear : {"ann", "owl", "pw", "xyz"})
        QVERIFY2(!file.contains(clear), clear);
    QVERIFY(!file.contains("AccessCode=4711\n"));
    // The list is written in number order, 9 before 10, with 10's description kept whole.
    QVERIFY(file.contains("CustomAccountIDStore=9=Nine\nCustomAccountIDStore=10=Ten=x\n"));
}

void tst_JobAccount::unreadableStoredLogin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("nameShown");
    QTest::addColumn<bool>("marked");
    const QString ann = storedPageCredential("ann");
    // Each unreadable name leaves the switch on, the field empty and the page marked.
    QTest::newRow("name of odd length") << "abc" << "" << true << "" << true;
    QTest::newRow("name of no hex digits") << QString(32, 'z') << "" << true << "" << true;
    // 48 digits make 24 bytes, not a whole number of 16-byte blocks.
    QTest::newRow("name of 24 bytes") << QString(48, 'a') << "" << true << "" << true;
    QTest::newRow("name of another key") << "00112233445566778899aabbccddeeff" << "" << true << "" << true;
    QTest::newRow("name beyond any block") << QString(60000, 'f') << "" << true << "" << true;
    QTest::newRow("name not ASCII") << QString(32, QChar(0xe9)) << "" << true << "" << true;
    // A readable name with an unreadable password shows the name and still marks the page.
    QTest::newRow("password unreadable") << ann << "xyz" << true << "ann" << true;
    // With no name the switch stays off and nothing is marked.
    QTest::newRow("password unreadable, no name") << "" << "xyz" << false << "" << false;
    // Upper-case hex deciphers, and an enciphered empty password counts as read.
    QTest::newRow("upper-case hex reads") << ann.toUpper() << storedPageCredential("") << true << "ann" << false;
}

void tst_JobAccount::unreadableStoredLogin()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, on);
    QFETCH(QString, nameShown);
    QFETCH(bool, marked);
    // cUserLogin=True turns the switch on; the name and password lines are added only when given.
    QByteArray stored = "cUserLogin=True\n";
    if (!name.isEmpty())
        stored += "UserLoginName=" + name.toUtf8() + "\n";
    if (!password.isEmpty())
        stored += "UserLoginPass=" + password.toUtf8() + "\n";
    AccountPage page(stored);
    page.page->harness.setConstraints();
    QCOMPARE(page.get<VelCheckBoxButton>("chkButUserLogin")->isChecked(), on);
    QCOMPARE(page.get<QLineEdit>("lnEditLoginUserName")->text(), nameShown);
    // The password field stays empty in every row.
    QCOMPARE(page.get<QLineEdit>("lnEditLoginPassword")->text(), QString());
    const QString unreadable = "The stored user name or password could not be read. Enter it again.";
    QCOMPARE(page.page->tip("lblUserLogin"), marked ? unreadable : QString());
    // Ok is disabled exactly when the page is marked.
    QCOMPARE(page.page->harness.okEnabled, !marked);
    if (!marked)
        return;

    // Nothing unread is lost silently: entering the login again clears it.
    QLineEdit *retype = page.get<QLineEdit>(nameShown.isEmpty() ? "lnEditLoginUserName" : "lnEditLoginPassword");
    QTest::keyClicks(retype, "x");
    QCOMPARE(page.page->tip("lblUserLogin"), QString());
    QVERIFY(page.page->harness.okEnabled);
}

QTEST_MAIN(tst_JobAccount)
#include "tst_jobaccount.moc"
