/*
 * Tests the user login page as the main dialog keeps it, through a harness that records the calls
 * the page makes, such as constraint passes. Each test builds a fresh LoginPage and finds its
 * widgets by object name. It drives them by typing or by direct setters, then checks the shown
 * message, the conflict flag and the options the page collects. Stored logins are read back from
 * temporary settings files holding enciphered text, and clearCredential turns collected values
 * back into the typed bytes. One test writes a profile from the Job page and reads it here;
 * another checks the layout under each translation catalogue.
 */
#include "credentialcipher.h"
#include "jobpagefixture.h"
#include "pagecollection.h"
#include "settingsfiles.h"
#include "tempsettings.h"
#include "userlogintab.h"
#include "velcheckboxbutton.h"

#include <QLayout>
#include <QLineEdit>
#include <QTranslator>
#include <QtTest>

namespace {

// The three texts the page's message label must show. They are compared character for character,
// so any rewording on the page has to be made here too.
const QString kQuote = QStringLiteral("Value cannot contain the double quote (\") character.");
const QString kNoName = QStringLiteral("User name must be at least one character long.");
const QString kUnreadable = QStringLiteral("The stored user name or password could not be read. Enter it again.");

// The page as the main dialog keeps it: a child of the dialog, never a tab.
struct LoginPage
{
    // Declared before page on purpose: members are built in declaration order, so the harness
    // already exists when page's initializer passes it as the parent.
    PageHarness harness;
    UserLoginTab *page = new UserLoginTab(&harness);

    // Finds a widget under the page by type and object name, so tests reach the fields without
    // accessors on the page itself.
    template <typename T>
    T *get(const char *name) const { return child<T>(page, name); }
    VelCheckBoxButton *loginSwitch() const { return get<VelCheckBoxButton>("chkButLogin"); }
    QLineEdit *name() const { return get<QLineEdit>("lnEditLoginName"); }
    QLineEdit *password() const { return get<QLineEdit>("lnEditLoginPass"); }
    // The shown message, or empty while it is hidden.
    QString message() const
    {
        QLabel *label = get<QLabel>("lblLoginMessage");
        // Visibility decides, not the text: a hidden label that still holds old text reads as no
        // message.
        return label->isHidden() ? QString() : label->text();
    }
};

} // namespace

// QtTest runs each private slot as a test function in declaration order. A slot ending in _data
// supplies the rows of the slot with the same name, and init runs before each test.
class tst_UserLoginTab : public QObject
{
    Q_OBJECT

private slots:
    // Clears the global profile path so that a path chosen in one test does not carry into the
    // next.
    void init() { currentProfilePath.clear(); }
    void construction();
    void checks_data();
    void checks();
    void collectsEncryptedLogin();
    void loadsStoredLogin_data();
    void loadsStoredLogin();
    void jobPageBackslashReadsDoubled();
    void fieldsBesideTheSwitch_data();
    void fieldsBesideTheSwitch();
};

void tst_UserLoginTab::construction()
{
    LoginPage login;
    QCOMPARE(login.page->tabName(), QString("User Login"));
    // A freshly built page reports itself unsupported, with its login switch off.
    QVERIFY(!login.page->isSupported());
    QVERIFY(!login.loginSwitch()->isChecked());
    // While the switch is off, both labels and both fields stay disabled; the object name serves
    // as the failure message.
    for (const char *name : {"lblLoginName", "lnEditLoginName", "lblLoginPass", "lnEditLoginPass"})
        QVERIFY2(!login.get<QWidget>(name)->isEnabled(), name);
    QCOMPARE(login.message(), QString());
    QVERIFY(!login.page->hasConflict());
    QVERIFY(login.page->collectExtraOptions().isEmpty());
    // Its own toggles at construction reach no constraint pass.
    QCOMPARE(login.harness.count("setConstraints"), 0);
    // Both fields hold at most 64 characters, and the password field is masked.
    QCOMPARE(login.name()->maxLength(), 64);
    QCOMPARE(login.password()->maxLength(), 64);
    QCOMPARE(login.password()->echoMode(), QLineEdit::Password);
}

void tst_UserLoginTab::checks_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("name, no password") << true << "jo" << "" << "";
    QTest::newRow("name and password") << true << "jo" << "pw" << "";
    // With the switch on, an empty name is refused even when a password is given.
    QTest::newRow("empty name") << true << "" << "pw" << kNoName;
    // The quote check is judged before the empty-name one: with an empty name and p"w, the shown
    // text is the quote message, not kNoName.
    QTest::newRow("quote in the password beats the empty name") << true << "" << "p\"w" << kQuote;
    QTest::newRow("quote in the name") << true << "j\"o" << "" << kQuote;
    // Switched off, neither quotes nor an empty name are checked.
    QTest::newRow("switched off: anything goes") << false << "\"" << "\"" << "";
    QTest::newRow("switched off, empty") << false << "" << "" << "";
}

void tst_UserLoginTab::checks()
{
    QFETCH(bool, on);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    LoginPage login;
    // Hidden like the dialog keeps it: the checks must not depend on being shown.
    login.harness.show();
    login.page->hide();
    // The switch is set before the call log is cleared, so its own toggle is not counted among the
    // constraint passes below.
    login.loginSwitch()->setChecked(on);
    // From here on, only calls caused by the field changes are recorded.
    login.harness.calls.clear();
    if (on) {
        // Typed, so the page's own wiring runs the check and the dialog's pass.
        QTest::keyClicks(login.name(), name);
        QTest::keyClicks(login.password(), password);
    } else {
        // The fields take no typing while switched off.
        login.name()->setText(name);
        login.password()->setText(password);
        // setText does not go through the typing wiring, so the check is called directly.
        login.page->verifyPJL(QString());
    }
    QCOMPARE(login.message(), message);
    QCOMPARE(login.page->hasConflict(), !message.isEmpty());
    // A pass is expected only when the switch is on and at least one key was typed, since
    // keyClicks with an empty string sends no key. For the "empty name" row, name + password is
    // "pw", so at least one pass must have run.
    QCOMPARE(login.harness.count("setConstraints") > 0, on && !(name + password).isEmpty());
    if (!on)
        QVERIFY(login.page->collectExtraOptions().isEmpty());
}

void tst_UserLoginTab::collectsEncryptedLogin()
{
    LoginPage login;
    login.loginSwitch()->setChecked(true);
    OptionMap map = login.page->collectExtraOptions();
    // The NUL is enciphered too: one block each for empty fields.
    QCOMPARE(map.keys(), (QStringList{"UserLoginName", "UserLoginPass"}));
    // Each empty field still yields 32 characters of stored text.
    QCOMPARE(map.value("UserLoginName").size(), 32);
    QCOMPARE(map.value("UserLoginPass").size(), 32);
    // Deciphering the empty password gives back no bytes: the enciphered NUL does not come out as
    // data.
    QCOMPARE(clearCredential(map.value("UserLoginPass")), QByteArray());

    // Taken as typed: a backslash stays single inside the cipher.
    login.name()->setText("a\\b");
    // A non-ASCII letter checks that the password travels through the cipher and back as UTF-8
    // bytes.
    login.password()->setText(QString::fromUtf8("pässword"));
    map = login.page->collectExtraOptions();
    QCOMPARE(clearCredential(map.value("UserLoginName")), QByteArray("a\\b"));
    QCOMPARE(QString::fromUtf8(clearCredential(map.value("UserLoginPass"))), QString::fromUtf8("pässword"));
}

void tst_UserLoginTab::loadsStoredLogin_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // storedCredential gives the text form that a settings file keeps; the name is enciphered once
    // and reused in two rows.
    const QByteArray ann = storedCredential("ann").toUtf8();
    QTest::newRow("name and password") << "UserLoginName=" + ann + "\nUserLoginPass=" + storedCredential("pw").toUtf8()
                                       << true << "ann" << "pw" << "";
    // A password without a name leaves the switch off, yet still fills the password field.
    QTest::newRow("password without a name") << "UserLoginPass=" + storedCredential("pw").toUtf8() << false << ""
                                             << "pw" << "";
    QTest::newRow("nothing stored") << QByteArray() << false << "" << "" << "";
    // A name value that is not valid cipher text turns the switch on, leaves both fields empty and
    // shows the unreadable message.
    QTest::newRow("name does not decrypt") << QByteArray("UserLoginName=abc\n") << true << "" << "" << kUnreadable;
    // Thirty-two 'z' bytes have the length of a stored field but do not decipher, so the name is
    // kept and the password is left empty.
    QTest::newRow("password does not decrypt") << "UserLoginName=" + ann + "\nUserLoginPass=" + QByteArray(32, 'z')
                                               << true << "ann" << "" << kUnreadable;
}

void tst_UserLoginTab::loadsStoredLogin()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, on);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    ScopedCurrentModel model;
    // The trailing newline ends the last key's line; the "nothing stored" row gives a file of one
    // blank line.
    TempSettings settings(stored + "\n");
    LoginPage login;
    // reloadPage reads the login back from the settings file set up above.
    login.page->reloadPage();
    QCOMPARE(login.loginSwitch()->isChecked(), on);
    QCOMPARE(login.name()->text(), name);
    QCOMPARE(login.password()->text(), password);
    QCOMPARE(login.message(), message);
    QCOMPARE(login.page->hasConflict(), !message.isEmpty());
    if (message.isEmpty())
        return;
    // Entered again, the login is whole.
    QTest::keyClicks(name.isEmpty() ? login.name() : login.password(), "x");
    QCOMPARE(login.message(), QString());
    QVERIFY(!login.page->hasConflict());
}

void tst_UserLoginTab::jobPageBackslashReadsDoubled()
{
    ScopedCurrentModel model;
    addJobOptions(model.get());
    TempSettings settings;
    Page job;
    job.get<VelCheckBoxButton>("chkButUserLogin")->setChecked(true);
    job.get<QLineEdit>("lnEditLoginUserName")->setText("dom\\ann");
    job.get<QLineEdit>("lnEditLoginPassword")->setText("p\\w");
    // The Job page's options are written as a profile to the temporary settings file, which this
    // page then reads.
    QVERIFY(writeProfileFile(settings.path(), collectPageOptions({job.page}), true));

    LoginPage login;
    login.page->reloadPage();
    QVERIFY(login.loginSwitch()->isChecked());
    // Each backslash typed on the Job page reads here as two: "dom\ann" comes back as "dom\\ann",
    // and "p\w" as "p\\w".
    QCOMPARE(login.name()->text(), QString("dom\\\\ann"));
    QCOMPARE(login.password()->text(), QString("p\\\\w"));
    // The Job page itself reads them back as typed.
    job.page->reloadPage();
    QCOMPARE(job.get<QLineEdit>("lnEditLoginUserName")->text(), QString("dom\\ann"));
}

void tst_UserLoginTab::fieldsBesideTheSwitch_data()
{
    QTest::addColumn<QString>("catalogue");
    // One row per translation catalogue held in the resources.
    for (const char *catalogue : {"english", "french", "german", "italian", "portuguese", "spanish"})
        QTest::newRow(catalogue) << QString::fromLatin1(catalogue);
}

// The page's title, however long in a language, leaves the name and password
// fields right beside the switch they belong to.
void tst_UserLoginTab::fieldsBesideTheSwitch()
{
    QFETCH(QString, catalogue);
    QTranslator translator;
    // The catalogue is loaded from the application's resources; a missing one fails the row.
    QVERIFY(translator.load(":/strings/" + catalogue));
    // The translator is installed only while the page is built, so its labels take that language.
    // It is removed at once so that no later row sees it.
    QCoreApplication::installTranslator(&translator);
    LoginPage login;
    QCoreApplication::removeTranslator(&translator);
    // A fixed size and an explicit activate give the layout its geometries without the page being
    // shown.
    login.page->resize(800, 600);
    login.page->layout()->activate();
    const QRect switchBox = login.loginSwitch()->geometry();
    // The allowance past the switch's right edge: with a spacing of 6 px, a field may start at
    // most 13 px after it.
    const int gap = 2 * login.page->layout()->spacing() + 1;
    for (QWidget *field : {login.get<QWidget>("lblLoginName"), static_cast<QWidget *>(login.name()),
                           login.get<QWidget>("lblLoginPass"), static_cast<QWidget *>(login.password())})
        QVERIFY2(field->x() <= switchBox.right() + gap,
                 qPrintable(QStringLiteral("%1 at x=%2, switch ends at %3")
                                .arg(field->accessibleName()).arg(field->x()).arg(switchBox.right())));
}

// QTEST_MAIN creates the application object the widgets need and runs every test slot.
QTEST_MAIN(tst_UserLoginTab)
#include "tst_userlogintab.moc"
