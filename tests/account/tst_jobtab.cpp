/*
 * Tests the Job page JobTab on its own, without CUPS. Each test fills a scoped current model with
 * options through addJobOptions or addTextOption and may write stored settings with TempSettings.
 * It then builds the page in a PageHarness or the Page fixture, which reads the model and settings
 * when the page is built. Widgets are driven by name, and the results are read from the conflict
 * mark on a caption (page.tip), hasConflict, the harness's okEnabled and the map collectOptions
 * returns. Typed input goes through typeText or keyClicks so the page's input filters run, while
 * setText bypasses them.
 */
#include "comboboxex.h"
#include "credentialcipher.h"
#include "jobpagefixture.h"
#include "jobtab.h"
#include "pageharness.h"
#include "pagemodel.h"
#include "startup.h"
#include "tempsettings.h"
#include "velcheckboxbutton.h"
#include "widgetfinder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

namespace {

// Types as a user would; QTest's key table knows no letters beyond ASCII.
void typeText(QWidget *widget, const QString &text)
{
    // Sends only key presses that carry the character as event text; a character at or above 0x80
    // gets Qt::Key_unknown, so the line edit still takes it from the text, e.g. 'ä' in the e-mail
    // row reaches the field's filter and is dropped there.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.unicode() < 0x80 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown,
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

} // namespace

class tst_JobTab : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts with currentProfilePath empty, whatever the previous test left there.
    void init() { currentProfilePath.clear(); }
    void construction();
    void isSupported_data();
    void isSupported();
    void typing_data();
    void typing();
    void storageModes_data();
    void storageModes();
    void deviceRemovedWhileShown();
    void storageChecks_data();
    void storageChecks();
    void lettersLeaveTheAccessCode();
    void storageOffRestsOnProofAndHold();
    void email_data();
    void email();
    void emailSwitchedOnIsMarkedAtOnce();
    void jobNameAndUserLogin();
    void loadsStoredSettings();
    void privatePrintNotOffered();
    void collectsTheLpoptionsMap();
    void languageChangeKeepsFields();
};

// With no model options the page is unsupported, the job name field starts disabled and empty, and
// the account mode defaults to a specific ID with the ID entry, the list box and the list button
// hidden.
void tst_JobTab::construction()
{
    PageHarness harness;
    JobTab *page = new JobTab(&harness);
    harness.addPage(page);
    QCOMPARE(page->tabName(), QString("Job"));
    QVERIFY(!page->isSupported());
    QVERIFY(!child<QLineEdit>(page, "lnEditJobName")->isEnabled());
    QVERIFY(child<QLineEdit>(page, "lnEditJobName")->text().isEmpty());
    QCOMPARE(child<ComboBoxEx>(page, "cmbBxQxManagment")->currentText(), QString("Use specific account ID"));
    for (const char *name : {"lnEditAccountID", "cmbBxAccountID", "butAccountID"})
        QVERIFY2(child<QWidget>(page, name)->isHidden(), name);

    // Every label has the page as parent: none pops up as a window of its own.
    harness.show();
    for (const char *name : {"lblJobNameError", "lblJobEmailError", "iconQxManagment", "lblSelectAccountID"})
        QVERIFY2(child<QWidget>(page, name)->window() == &harness, name);
    // Beyond the named labels, every top-level widget is scanned; a failure reports the offending
    // widget's class name.
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY2(top == &harness || !top->isVisible(), top->metaObject()->className());
}

// Custom job names alone, or private print and custom box without storage, do not make the page
// supported; any one of storage, accounting, user login or e-mail notice does.
void tst_JobTab::isSupported_data()
{
    QTest::addColumn<QStringList>("keywords");
    QTest::addColumn<bool>("supported");
    QTest::newRow("custom job names only") << QStringList{"cJobName"} << false;
    QTest::newRow("private print and box only") << QStringList{"cPrivatePrint", "cCustomBox"} << false;
    QTest::newRow("storage") << QStringList{"ZVCollate1"} << true;
    QTest::newRow("accounting") << QStringList{"cJobAccount"} << true;
    QTest::newRow("user login") << QStringList{"cUserLogin"} << true;
    QTest::newRow("e-mail notice") << QStringList{"cEmail"} << true;
}

void tst_JobTab::isSupported()
{
    QFETCH(QStringList, keywords);
    QFETCH(bool, supported);
    ScopedCurrentModel model;
    for (const QString &keyword : keywords)
        addTextOption(model.get(), keyword, keyword, kFalseTrue, "False");
    PageHarness harness;
    JobTab *page = new JobTab(&harness);
    // isSupported is checked right after construction, without addPage.
    QCOMPARE(page->isSupported(), supported);
}

void tst_JobTab::typing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Seventy characters exceed every limit tested: 64, 31, 8 and 4.
    const QString seventy(70, 'n');
    QTest::newRow("job name: quote") << "lnEditJobName" << "a\"b\"c" << "abc";
    // Only the leading blank goes; the inner blank stays.
    QTest::newRow("job name: leading blank") << "lnEditJobName" << " name x" << "name x";
    QTest::newRow("job name: 64 at most") << "lnEditJobName" << seventy << seventy.left(64);
    QTest::newRow("login name: quote, blank") << "lnEditLoginUserName" << " u\"ser" << "user";
    QTest::newRow("login name: 64 at most") << "lnEditLoginUserName" << seventy << seventy.left(64);
    QTest::newRow("login password: 64 at most") << "lnEditLoginPassword" << seventy << seventy.left(64);
    QTest::newRow("e-mail: blank, ! and umlaut") << "lnEditJobEmail" << "a b!cä@d" << "abc@d";
    QTest::newRow("e-mail: colon and less-than") << "lnEditJobEmail" << "a:b<c@d.e" << "a:b<c@d.e";
    QTest::newRow("e-mail: 64 at most") << "lnEditJobEmail" << seventy << seventy.left(64);
    // Here the access code field limits length only, so the letter passes and the fifth character
    // is cut; with Private print chosen, lettersLeaveTheAccessCode shows letters being dropped.
    QTest::newRow("access code: 4 at most, letters pass") << "lnEditJobStorage" << "1a345" << "1a34";
    // Box number and account IDs keep digits only: 1x2345 loses the x and then stops at four
    // digits, 123a456789 loses the a and stops at eight.
    QTest::newRow("box number: digits, 4") << "lnEditBoxNumber" << "1x2345" << "1234";
    QTest::newRow("account ID: digits, 8") << "lnEditAccountID" << "123a456789" << "12345678";
    QTest::newRow("list ID: digits, 8") << "lnEditCustomAccountID" << "1234567890" << "12345678";
    QTest::newRow("description: 31 at most") << "lnEditCustomAccountIDDescription" << seventy << seventy.left(31);
}

void tst_JobTab::typing()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    PageHarness harness;
    JobTab *page = new JobTab(&harness);
    // Switched on, so that no switch empties its fields.
    for (VelCheckBoxButton *button : page->findChildren<VelCheckBoxButton *>())
        button->setChecked(true);
    QLineEdit *edit = child<QLineEdit>(page, qPrintable(field));
    // Enabled by hand because some fields, such as the job name, start disabled, and the typed
    // keys must reach the filter.
    edit->setEnabled(true);
    typeText(edit, typed);
    QCOMPARE(edit->text(), kept);
    // Text set by the program is not filtered.
    edit->setText("\"x");
    QCOMPARE(edit->text(), QString("\"x"));
}

void tst_JobTab::storageModes_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("modes");
    // The two modes the PPD itself lists; modes that depend on the device are appended after them.
    const QStringList ppd{"Proof and hold", "Job storage"};
    QTest::newRow("no disk") << "None" << ppd;
    QTest::newRow("solid-state drive") << "SSDrive" << ppd + QStringList{"Private print", "Custom box"};
    QTest::newRow("hard disk") << "HardDisk" << ppd + QStringList{"Private print", "Custom box"};
    // A device other than None, SSDrive or HardDisk adds Private print but not Custom box; having
    // no device option at all behaves like None.
    QTest::newRow("other device") << "Other" << ppd + QStringList{"Private print"};
    QTest::newRow("no storage device option") << "" << ppd;
}

void tst_JobTab::storageModes()
{
    QFETCH(QString, device);
    QFETCH(QStringList, modes);
    ScopedCurrentModel model;
    addJobOptions(model.get(), device);
    Page page;
    // "None" is the check-button's off state, not a mode.
    QCOMPARE(items(page.get<ComboBoxEx>("cmbBxJobStorage")), modes);
}

void tst_JobTab::deviceRemovedWhileShown()
{
    ScopedCurrentModel model;
    addJobOptions(model.get(), "HardDisk");
    Page page;
    ComboBoxEx *modes = page.get<ComboBoxEx>("cmbBxJobStorage");
    page.get<VelCheckBoxButton>("chkButZVCollate1")->setChecked(true);
    modes->setCurrentIndex(modes->findText("Private print"));
    // Option18 holds the device that addJobOptions chose; switching it to None while Private print
    // is selected must drop both device-only modes on the next setConstraints.
    model->option("Option18")->setCurrentChoice(model->option("Option18")->findChoice("None"));
    page.harness.setConstraints();
    QCOMPARE(items(modes), (QStringList{"Proof and hold", "Job storage"}));
    // The selection falls back to index 0, Proof and hold, so ZVCollate1 returns to the map; with
    // Private print selected it would be missing, as collectsTheLpoptionsMap shows.
    QCOMPARE(modes->currentIndex(), 0);
    QVERIFY(page.page->collectOptions().contains("ZVCollate1"));
}

void tst_JobTab::storageChecks_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("tip");
    // Where a code is checked it must be exactly four characters; box numbers must lie in 1..1000,
    // so 0, 1001 and an empty box are marked.
    const QString code = "Access code must be 4 numbers in length.";
    const QString box = "Enter a custom box number between 1 and 1000.";
    QTest::newRow("private print 123") << "Private print" << "123" << "" << code;
    QTest::newRow("private print empty") << "Private print" << "" << "" << code;
    QTest::newRow("private print 1234") << "Private print" << "1234" << "" << "";
    // Job storage accepts an empty code but marks a short one such as 12; Proof and hold ignores
    // the code field entirely.
    QTest::newRow("job storage empty") << "Job storage" << "" << "" << "";
    QTest::newRow("job storage 12") << "Job storage" << "12" << "" << code;
    QTest::newRow("job storage 1234") << "Job storage" << "1234" << "" << "";
    QTest::newRow("box 1") << "Custom box" << "" << "1" << "";
    QTest::newRow("box 1000") << "Custom box" << "" << "1000" << "";
    QTest::newRow("box 0") << "Custom box" << "" << "0" << box;
    QTest::newRow("box 1001") << "Custom box" << "" << "1001" << box;
    QTest::newRow("box empty") << "Custom box" << "" << "" << box;
    QTest::newRow("proof and hold") << "Proof and hold" << "12" << "" << "";
}

void tst_JobTab::storageChecks()
{
    QFETCH(QString, mode);
    QFETCH(QString, code);
    QFETCH(QString, box);
    QFETCH(QString, tip);
    ScopedCurrentModel model;
    addJobOptions(model.get());
    Page page;
    page.get<VelCheckBoxButton>("chkButZVCollate1")->setChecked(true);
    ComboBoxEx *modes = page.get<ComboBoxEx>("cmbBxJobStorage");
    modes->setCurrentIndex(modes->findText(mode));
    QCOMPARE(modes->currentText(), mode);
    page.get<QLineEdit>("lnEditJobStorage")->setText(code);
    page.get<QLineEdit>("lnEditBoxNumber")->setText(box);
    page.harness.setConstraints();
    // Mark, conflict flag and OK state follow one rule: a non-empty tip means a conflict and OK
    // disabled.
    QCOMPARE(page.tip("lblZVCollate1"), tip);
    QCOMPARE(page.page->hasConflict(), !tip.isEmpty());
    QCOMPARE(page.harness.okEnabled, tip.isEmpty());

    // Switching storage off clears the mark.
    page.get<VelCheckBoxButton>("chkButZVCollate1")->setChecked(false);
    QCOMPARE(page.tip("lblZVCollate1"), QString());
    QVERIFY(page.harness.okEnabled);
}

void tst_JobTab::lettersLeaveTheAccessCode()
{
    ScopedCurrentModel model;
    addJobOptions(model.get());
    Page page;
    page.get<VelCheckBoxButton>("chkButZVCollate1")->setChecked(true);
    ComboBoxEx *modes = page.get<ComboBoxEx>("cmbBxJobStorage");
    modes->setCurrentIndex(modes->findText("Private print"));
    QLineEdit *code = page.get<QLineEdit>("lnEditJobStorage");
    QVERIFY(code->isVisible() || !code->isHidden());
    // keyClicks types through the filter: with Private print chosen the letters are dropped and
    // 1a2b leaves 12.
    QTest::keyClicks(code, "1a2b");
    QCOMPARE(code->text(), QString("12"));
}

void tst_JobTab::storageOffRestsOnProofAndHold()
{
    ScopedCurrentModel model;
    addJobOptions(model.get());
    // The stored settings select job storage before the page is built.
    TempSettings settings("cJobStore=True\nZVCollate1=JobStorage\nJobStorage=True\n");
    Page page;
    ComboBoxEx *modes = page.get<ComboBoxEx>("cmbBxJobStorage");
    QVERIFY(page.get<VelCheckBoxButton>("chkButZVCollate1")->isChecked());
    QCOMPARE(modes->currentText(), QString("Job storage"));
    QVERIFY(!page.get<QLineEdit>("lnEditJobStorage")->isHidden());
    // Switching storage off leaves the mode box on Proof and hold, while the option sent is None,
    // the switch's off state.
    page.get<VelCheckBoxButton>("chkButZVCollate1")->setChecked(false);
    QCOMPARE(modes->currentText(), QString("Proof and hold"));
    QCOMPARE(model->option("ZVCollate1")->currentChoice()->keyword(), QString("None"));
    QVERIFY(page.get<QLineEdit>("lnEditJobStorage")->isHidden());
    QCOMPARE(page.page->collectOptions().value("ZVCollate1"), QString("None"));
}

void tst_JobTab::email_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("tip");
    // f is the generic format message shared by every row that breaks the address's shape.
    const QString f = "Enter the e-mail address in a valid format.\nFor example: name@example.com";
    QTest::newRow("valid") << "name@example.com" << "";
    // A domain that begins with a dot is accepted.
    QTest::newRow("domain begins with a dot") << "name@.example.com" << "";
    // Empty, blank and non-ASCII each have a message of their own, but blank and non-ASCII get
    // theirs only once an @ is present; without one the format message is shown.
    QTest::newRow("empty") << "" << "Enter a valid e-mail address.";
    QTest::newRow("no @") << "name.example.com" << f;
    QTest::newRow("no @, a blank") << "name example" << f;
    QTest::newRow("no @, non-ASCII") << "näme" << f;
    QTest::newRow("@ and a blank") << "na me@example.com" << "E-mail address cannot contain any spaces.";
    QTest::newRow("@ and non-ASCII") << "näme@example.com" << "E-mail address should use only ASCII characters.";
    QTest::newRow("@ first") << "@example.com" << f;
    QTest::newRow("@ last") << "name@" << f;
    QTest::newRow("second @") << "a@b@example.com" << f;
    QTest::newRow("name ends with a dot") << "name.@example.com" << f;
    QTest::newRow("begins with a dot") << ".name@example.com" << f;
    QTest::newRow("two dots") << "na..me@example.com" << f;
    QTest::newRow("no dot after @") << "name@example" << f;
    QTest::newRow("ends with a dot") << "name@example.com." << f;
    // The quote is checked first: this row has no @ and has a blank, yet gets the quote message.
    QTest::newRow("quote before anything else") << "na\"me example" << "Value cannot contain the double quote (\") character.";
}

void tst_JobTab::email()
{
    QFETCH(QString, address);
    QFETCH(QString, tip);
    ScopedCurrentModel model;
    addJobOptions(model.get());
    Page page;
    page.get<VelCheckBoxButton>("chkButJobEmail")->setChecked(true);
    page.get<QLineEdit>("lnEditJobEmail")->setText(address);
    page.harness.setConstraints();
    QCOMPARE(page.tip("lblJobEmail"), tip);
    QCOMPARE(page.page->hasConflict(), !tip.isEmpty());
    // Only the quote has a message of its own.
    QCOMPARE(!page.get<QLabel>("lblJobEmailError")->isHidden(), address.contains('"'));
}

void tst_JobTab::emailSwitchedOnIsMarkedAtOnce()
{
    ScopedCurrentModel model;
    addJobOptions(model.get());
    // A stored address with a quote: marked, so it cannot be applied.
    TempSettings settings("cEmail=True\nEMailNotification=a\"b@example.com\n");
    Page page;
    page.harness.setConstraints();
    QVERIFY(page.get<VelCheckBoxButton>("chkButJobEmail")->isChecked());
    QVERIFY(!page.get<QLabel>("lblJobEmailError")->isHidden());
    QVERIFY(page.page->hasConflict());
    QVERIFY(!page.harness.okEnabled);

    // Switching off clears the conflict at once, without a setConstraints call.
    page.get<VelCheckBoxButton>("chkButJobEmail")->setChecked(false);
    QVERIFY(page.harness.okEnabled);
    // Switching back on finds the field emptied and marks the empty address straight away, again
    // without an explicit setConstraints.
    page.get<VelCheckBoxButton>("chkButJobEmail")->setChecked(true);
    QCOMPARE(page.get<QLineEdit>("lnEditJobEmail")->text(), QString());
    QCOMPARE(page.tip("lblJobEmail"), QString("Enter a valid e-mail address."));
    QVERIFY(!page.harness.okEnabled);
}

void tst_JobTab::jobNameAndUserLogin()
{
    ScopedCurrentModel model;
    addJobOptions(model.get());
    Page page;
    ComboBoxEx *name = page.get<ComboBoxEx>("cmbBxJobName");
    QLineEdit *custom = page.get<QLineEdit>("lnEditJobName");
    // Recorded harness calls are cleared so the check below proves that the index change itself
    // asked the harness for setConstraints.
    page.harness.calls.clear();
    name->setCurrentIndex(1);
    QVERIFY(custom->isEnabled());
    QVERIFY(page.harness.calls.contains("setConstraints"));
    // Choosing the custom entry with an empty name marks the caption and blocks OK at once.
    QCOMPARE(page.tip("lblJobName"), QString("The custom job name field requires a name within a 64 character limit."));
    QVERIFY(!page.harness.okEnabled);
    custom->setText("   ");
    page.harness.setConstraints();
    // Blanks are a name for the mark, not for the conflict test.
    QCOMPARE(page.tip("lblJobName"), QString());
    QVERIFY(!page.harness.okEnabled);
    // A typed key re-runs the checks, and with a non-blank character the name passes.
    QTest::keyClicks(custom, "x");
    QVERIFY(page.harness.okEnabled);
    // Going back to the first entry disables the field and empties it.
    name->setCurrentIndex(0);
    QVERIFY(!custom->isEnabled());
    QCOMPARE(custom->text(), QString());

    VelCheckBoxButton *login = page.get<VelCheckBoxButton>("chkButUserLogin");
    login->setChecked(true);
    QCOMPARE(page.tip("lblUserLogin"), QString("User name must be at least one character long."));
    QVERIFY(!page.harness.okEnabled);
    // setText alone re-runs the checks here, enabling OK without setConstraints.
    page.get<QLineEdit>("lnEditLoginUserName")->setText("jo");
    QVERIFY(page.harness.okEnabled);
    // setText bypasses the typing filter, so the quote reaches the password check and is marked.
    page.get<QLineEdit>("lnEditLoginPassword")->setText("p\"w");
    QCOMPARE(page.tip("lblUserLogin"), QString("Value cannot contain the double quote (\") character."));
    // Switching login off empties the name and drops the mark.
    login->setChecked(false);
    QCOMPARE(page.get<QLineEdit>("lnEditLoginUserName")->text(), QString());
    QCOMPARE(page.tip("lblUserLogin"), QString());
    // Marks never pile up on a caption.
    QCOMPARE(page.get<QLabel>("lblUserLogin")->text(), QString("User Login:"));
}

void tst_JobTab::loadsStoredSettings()
{
    ScopedCurrentModel model;
    addJobOptions(model.get(), "SSDrive");
    // The box password is stored through storedPageCredential and must come back as typed, single
    // backslash included.
    const QString password = storedPageCredential("box\\pw");
    TempSettings settings(("cJobStore=True\nZVCollate1=Custom2\nCustomBox=0007\nCustomBoxPassword=" + password
                           + "\ncEmail=True\nEMailNotification=ops@example.com\nCustomJobName=Report\nJobDate=false\n")
                              .toUtf8());
    Page page;
    // Custom2 with an SSDrive selects Custom box; the box number keeps its leading zeros as text,
    // and JobDate=false shows as the replacing overwrite choice.
    QVERIFY(page.get<VelCheckBoxButton>("chkButZVCollate1")->isChecked());
    QCOMPARE(page.get<ComboBoxEx>("cmbBxJobStorage")->currentText(), QString("Custom box"));
    QCOMPARE(page.get<QLineEdit>("lnEditBoxNumber")->text(), QString("0007"));
    QCOMPARE(page.get<QLineEdit>("lnEditBoxPassword")->text(), QString("box\\pw"));
    QVERIFY(!page.get<QLineEdit>("lnEditBoxNumber")->isHidden());
    QVERIFY(page.get<QLineEdit>("lnEditJobStorage")->isHidden());
    QVERIFY(page.get<VelCheckBoxButton>("chkButJobEmail")->isChecked());
    QCOMPARE(page.get<QLineEdit>("lnEditJobEmail")->text(), QString("ops@example.com"));
    QCOMPARE(page.get<ComboBoxEx>("cmbBxJobName")->currentText(), QString("Custom"));
    QCOMPARE(page.get<QLineEdit>("lnEditJobName")->text(), QString("Report"));
    QCOMPARE(page.get<ComboBoxEx>("cmbBxOverwrite")->currentText(), QString("Replace existing file"));
    page.harness.setConstraints();
    QVERIFY(page.harness.okEnabled);

    // A private-print code that was stored by us reads back; a foreign one is empty.
    settings.write(("cJobStore=True\nZVCollate1=Custom1\nPrivatePrint=True\nAccessCode=" + storedCredential("4711") + "\n").toUtf8());
    // reloadPage re-reads the rewritten settings into the existing page, so the fixture need not
    // be rebuilt.
    page.page->reloadPage();
    QCOMPARE(page.get<ComboBoxEx>("cmbBxJobStorage")->currentText(), QString("Private print"));
    QCOMPARE(page.get<QLineEdit>("lnEditJobStorage")->text(), QString("4711"));
    // An access code that storedCredential did not produce loads as an empty field, not as its
    // stored text.
    settings.write("cJobStore=True\nZVCollate1=Custom1\nPrivatePrint=True\nAccessCode=00112233445566778899aabbccddeeff\n");
    page.page->reloadPage();
    QCOMPARE(page.get<QLineEdit>("lnEditJobStorage")->text(), QString());
}

void tst_JobTab::privatePrintNotOffered()
{
    ScopedCurrentModel model;
    addJobOptions(model.get(), "None");
    TempSettings settings("cJobStore=True\nZVCollate1=Custom1\nPrivatePrint=True\n");
    Page page;
    // Private print is stored but not offered without a storage device, so the mode box is left
    // with no selection, index -1, rather than falling back to another mode.
    QCOMPARE(page.get<ComboBoxEx>("cmbBxJobStorage")->currentIndex(), -1);
}

void tst_JobTab::collectsTheLpoptionsMap()
{
    ScopedCurrentModel model;
    addJobOptions(model.get());
    Page page;
    OptionMap map = page.page->collectOptions();
    // Untouched defaults: storage off gives ZVCollate1=None and cJobStore=False, e-mail and job
    // name are off, and JobDate is true.
    QCOMPARE(map.value("ZVCollate1"), QString("None"));
    QCOMPARE(map.value("cJobStore"), QString("False"));
    QCOMPARE(map.value("Email"), QString("off"));
    QCOMPARE(map.value("JobName"), QString("off"));
    QCOMPARE(map.value("JobDate"), QString("true"));
    // In the default state none of these keys appears in the map.
    for (const char *dummy : {"cJACLE", "cJULE", "cJPLE", "cJELE"})
        QVERIFY(!map.contains(dummy));

    page.get<VelCheckBoxButton>("chkButZVCollate1")->setChecked(true);
    ComboBoxEx *modes = page.get<ComboBoxEx>("cmbBxJobStorage");
    modes->setCurrentIndex(modes->findText("Proof and hold"));
    page.get<VelCheckBoxButton>("chkButJobEmail")->setChecked(true);
    page.get<QLineEdit>("lnEditJobEmail")->setText("ops@example.com");
    // The custom job name entry with no name typed leaves JobName out of the map entirely rather
    // than sending off.
    page.get<ComboBoxEx>("cmbBxJobName")->setCurrentIndex(1);
    page.get<ComboBoxEx>("cmbBxOverwrite")->setCurrentIndex(1);
    map = page.page->collectOptions();
    QCOMPARE(map.value("ZVCollate1"), QString("Proof"));
    QCOMPARE(map.value("cEmail"), QString("True"));
    QCOMPARE(map.value("Email"), QString("ops@example.com"));
    QVERIFY(!map.contains("JobName"));
    QCOMPARE(map.value("JobDate"), QString("false"));
    // Private print travels in the page's own settings only.
    modes->setCurrentIndex(modes->findText("Private print"));
    QVERIFY(!page.page->collectOptions().contains("ZVCollate1"));
}

void tst_JobTab::languageChangeKeepsFields()
{
    ScopedCurrentModel model;
    addJobOptions(model.get());
    Page page;
    page.get<ComboBoxEx>("cmbBxJobName")->setCurrentIndex(1);
    page.get<QLineEdit>("lnEditJobName")->setText("Report");
    QTranslator translator;
    // Installs the German translation; updateTexts and initTabName then refresh the captions,
    // combo items and tab name.
    installTranslation(translator, "de_DE");
    page.page->updateTexts();
    page.page->initTabName();
    QCOMPARE(page.page->tabName(), QString("Auftrag"));
    QCOMPARE(page.get<QLabel>("lblJobName")->text(), QString("Auftragsname:"));
    QCOMPARE(items(page.get<ComboBoxEx>("cmbBxJobName")), (QStringList{"Anwendungsdefiniert", "Benutzerdefiniert"}));
    // Back on the first item with signals blocked: the custom name stays.
    QCOMPARE(page.get<ComboBoxEx>("cmbBxJobName")->currentIndex(), 0);
    QVERIFY(page.get<QLineEdit>("lnEditJobName")->isEnabled());
    QCOMPARE(page.get<QLineEdit>("lnEditJobName")->text(), QString("Report"));
    QCOMPARE(page.get<ComboBoxEx>("cmbBxQxManagment")->currentText(), QString("Konto-ID eingeben"));
    // The translator is removed before it leaves scope, restoring untranslated texts.
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(tst_JobTab)
#include "tst_jobtab.moc"
