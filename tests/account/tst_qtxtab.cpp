#include "generaltab.h"
#include "hostlookup.h"
#include "globals.h"
#include "modalcloser.h"
#include "optionmodel.h"
#include "pageharness.h"
#include "pagemodel.h"
#include "ppdfixtures.h"
#include "credentialcipher.h"
#include "qtxtab.h"
#include "settingsfiles.h"
#include "tempsettings.h"
#include "tlspeer.h"
#include "velbuttongroup.h"
#include "widgetfinder.h"
#include "zcurl.h"

#include <QtTest>

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTranslator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// The network-manager page in a stand-in dialog beside the Basic page, with a
// model loaded from a colour, duplex and EcoPrint device, against a local
// HTTPS peer.
class tst_QTXTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void switchOnAndOff();
    void silentCheck_data();
    void silentCheck();
    void interactiveCheck_data();
    void interactiveCheck();
    void policiesRestrictTheOtherPages();
    void staleAnswersAreDropped_data();
    void staleAnswersAreDropped();
    void ipv6ServerVerifies();
    void collectedValues_data();
    void collectedValues();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void fieldValidators_data();
    void fieldValidators();
    void unconfirmedServerGetsNothing_data();
    void unconfirmedServerGetsNothing();
    void trustedCertificateIsPinned();
    void trustDoesNotCarryOver();
    void invalidEndpointIsNotContacted_data();
    void invalidEndpointIsNotContacted();
    void failureBoxNamesTheReason_data();
    void failureBoxNamesTheReason();
    void waitCursorWhileVerifying();
    void oneQuestionPerRequest_data();
    void oneQuestionPerRequest();
    void reasonsInUserLanguage_data();
    void reasonsInUserLanguage();
    void pinMatchesAnySpelling();
    void longChainQuestionFitsTheScreen();
    void verifyTwiceIsOneCheck_data();
    void verifyTwiceIsOneCheck();
    void closeDuringLookupEndsTheProcess_data();
    void closeDuringLookupEndsTheProcess();
    void hungLookupDoesNotHoldVerify_data();
    void hungLookupDoesNotHoldVerify();
    void nameServerBackAnswersVerify_data();
    void nameServerBackAnswersVerify();
    void lookupQueueServesLatestFirst();
    void serviceCaptionInEveryLanguage_data();
    void serviceCaptionInEveryLanguage();

private:
    QLineEdit *edit(const QString &name) { return findByAccessibleName<QLineEdit>(page, name); }
    VelButtonGroup *toggle() { return findByAccessibleName<VelButtonGroup>(page, "butGroupQTX"); }
    QPushButton *verifyButton() { return findByAccessibleName<QPushButton>(page, "butQTXVerify"); }
    // The tip of the switch's conflict mark; empty while unmarked.
    QString mark() { return toggle()->captionLabel()->toolTip(); }
    QString modelChoice(const QString &keyword)
    {
        const zOption *option = currentOptionModel->option(keyword);
        return option && option->currentChoice() ? option->currentChoice()->keyword() : QString();
    }
    void reload();
    // Types the text as the user would, which runs a constraint pass.
    void type(const QString &name, const QString &text);
    void switchOn();
    void fillLogin(const QString &port, const QString &password = "secret");
    // Waits until the client has reported `count` answers or failures in all.
    void waitForReports(int count);
    QByteArray storedLogin(const QString &port, const QString &password = "secret");
    // Answers the trust question (recording its text) by a click on
    // `trust` or on Cancel; other boxes go to the closer as usual.
    void answerTrustQuestion(bool trust);
    // A TLS server of another make with the peer's identity that asks every
    // client for a certificate and ends the handshake with the alert for
    // one that sends none; returns its port.
    QString startGatekeeper(QProcess &server);
    bool waitCursorShown() const
    {
        return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    }

    TlsPeer peer;
    // Self-signed for another name.
    TlsPeer stranger;
    QStringList questions;
    bool busyDuringQuestion = false;
    PageHarness *harness = nullptr;
    GeneralTab *basic = nullptr;
    QTXTab *page = nullptr;
    ScopedCurrentModel *model = nullptr;
    TempSettings *settings = nullptr;
    ModalCloser *closer = nullptr;
    QSignalSpy *messages = nullptr;
    QSignalSpy *errors = nullptr;
};

const QString kIncomplete = "Server, Port, and Login user information must be filled out.";
const QString kChanged = "You must click Verify after making changes.";
const QString kRefused = "Login failed. The user name or password you entered is incorrect.";
const QString kUnreachable = "Unable to connect to the server.";
const QString kUnreadable = "The server's answer could not be read.";
const QString kUnconfirmed = "The identity of the server could not be confirmed.";
const QString kSuccess = "Quorvane|Server and user credentials have been authenticated and policies have been "
                         "applied.\n\nCredentials and policies will be checked again during printing.\n";
const QByteArray kAllPolicies = R"({"Policies":{"JE.FullColorPrint":"ON","DR.EcoPrintRestriction":"PV.On",)"
                                R"("DR.DuplexRestriction":"PV.On"}})";
const QByteArray kNulAfterPolicies = R"({"Policies":{"JE.FullColorPrint":"ON"}})" + QByteArray(1, '\0');

// Bodies that hold the refusal marker beside what would read as policies.
static QList<QPair<const char *, QByteArray>> markedBodies()
{
    return {
        {"invalid login beside policies",
         R"({"Policies":{"JE.FullColorPrint":"ON"},"Error":"INVALID_USER_NAME_OR_PASSWORD"})"},
        {"invalid login as a policy's value", R"({"Policies":{"Note":"INVALID_USER_NAME_OR_PASSWORD"}})"},
        {"invalid login after a NUL byte", R"({"Policies":{}})" + QByteArray(1, '\0') + "INVALID_USER_NAME_OR_PASSWORD"},
        // JSON escapes: the same text once decoded.
        {"invalid login written with an escape",
         R"({"Policies":{"JE.FullColorPrint":"ON"},"Error":"\u0049NVALID_USER_NAME_OR_PASSWORD"})"},
        {"invalid login, escaped key in the policies",
         R"({"Policies":{"JE.FullColorPrint":"ON","INVALID\u005fUSER_NAME_OR_PASSWORD":1}})"},
        {"invalid login, escapes of every kind",
         R"({"Policies":{"JE.FullColorPrint":"ON"},"Error":["\u0069gnored","\"\u0049NVALID_USER\u005F)"
         R"(NAME_\u004f\u0052_PASSWORD\"\/\\"]})"},
    };
}

void tst_QTXTab::initTestCase()
{
    QString problem;
    QVERIFY2(TlsPeer::trustAuthority(&problem), qPrintable(problem));
    QVERIFY2(peer.start(), qPrintable(peer.problem));
    QVERIFY2(stranger.start(QHostAddress::LocalHost, TlsPeer::WrongName), qPrintable(stranger.problem));
}

void tst_QTXTab::init()
{
    model = new ScopedCurrentModel;
    QVERIFY(loadPpdFile(qEnvironmentVariable("QB_FIXTURES") + "/queues/qtxpolicy.ppd", model->get()));
    settings = new TempSettings;
    harness = new PageHarness;
    basic = new GeneralTab(harness);
    page = new QTXTab(harness);
    harness->addPage(basic);
    harness->addPage(page);
    page->loginClient()->setTimeLimit(6000);
    closer = new ModalCloser;
    messages = new QSignalSpy(page->loginClient(), &zcurl::messageReady);
    errors = new QSignalSpy(page->loginClient(), &zcurl::errorReady);
    peer.clearRecords();
    peer.clearScript();
    stranger.clearRecords();
    questions.clear();
    busyDuringQuestion = false;
    reload();
}

void tst_QTXTab::cleanup()
{
    delete messages;
    delete errors;
    delete closer;
    delete harness;
    delete settings;
    delete model;
}

void tst_QTXTab::reload()
{
    currentOptionModel->unlinkAll();
    for (Tab *tab : harness->pages())
        tab->reloadPage();
    harness->setConstraints();
}

void tst_QTXTab::type(const QString &name, const QString &text)
{
    QLineEdit *field = edit(name);
    QVERIFY(field);
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    for (const QChar c : text) // key events carry any character
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(field->text(), text);
}

void tst_QTXTab::switchOn()
{
    toggle()->buttonAt(1)->click();
}

void tst_QTXTab::fillLogin(const QString &port, const QString &password)
{
    type("lnEditQTXServer", "127.0.0.1");
    type("lnEditQTXPort", port);
    type("lnEditQTXUser", "jdoe");
    type("lnEditQTXPassword", password);
}

void tst_QTXTab::waitForReports(int count)
{
    QTRY_COMPARE_WITH_TIMEOUT(messages->size() + errors->size(), count, 60000);
}

QByteArray tst_QTXTab::storedLogin(const QString &port, const QString &password)
{
    return "QTX_enabled=ON\nQTX_notify=OFF\nQTX_server=127.0.0.1\nQTX_blocking=OFF\nQTX_port=" + port.toUtf8()
           + "\nQTX_username=jdoe\nQTX_password=" + storedPageCredential(password).toUtf8() + "\n";
}

QString tst_QTXTab::startGatekeeper(QProcess &server)
{
    const char *script = R"(
import socket, ssl, sys
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
context.load_verify_locations(sys.argv[1])
context.verify_mode = ssl.CERT_REQUIRED
listener = socket.create_server(("127.0.0.1", 0))
print(listener.getsockname()[1], flush=True)
while True:
    connection, _ = listener.accept()
    try:
        with context.wrap_socket(connection, server_side=True) as tls:
            tls.recv(4096)
    except (ssl.SSLError, OSError):
        pass
)";
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start("python3", {"-c", script, peer.certificateFile(), peer.keyFile()});
    if (!server.waitForReadyRead(10000))
        return QString();
    return QString::fromLatin1(server.readLine().trimmed());
}

void tst_QTXTab::answerTrustQuestion(bool trust)
{
    closer->onModal = [this, trust](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        auto *button = box ? findByAccessibleName<QPushButton>(box, "butQTXTrustCertificate") : nullptr;
        if (!button)
            return false;
        questions.append(box->text());
        busyDuringQuestion = QGuiApplication::overrideCursor() != nullptr;
        QAbstractButton *answer = button;
        if (!trust) {
            for (QAbstractButton *other : box->buttons()) {
                if (box->buttonRole(other) == QMessageBox::RejectRole)
                    answer = other;
            }
        }
        QTimer::singleShot(0, answer, &QAbstractButton::click);
        return true;
    };
}

// "AB:CD:…" of the certificate's SHA-256 digest.
static QString shownFingerprint(const QSslCertificate &certificate)
{
    const QByteArray hex = certificate.digest(QCryptographicHash::Sha256).toHex().toUpper();
    QStringList pairs;
    for (int i = 0; i < hex.size(); i += 2)
        pairs.append(QString::fromLatin1(hex.mid(i, 2)));
    return pairs.join(':');
}

void tst_QTXTab::switchOnAndOff()
{
    QCOMPARE(toggle()->checkedIndex(), 0);
    QVERIFY(!edit("lnEditQTXServer")->isEnabled());
    QVERIFY(!page->hasConflict());
    QCOMPARE(modelChoice("QTXToggle"), QStringLiteral("Off"));

    switchOn();
    QCOMPARE(edit("lnEditQTXPort")->text(), QStringLiteral("9094"));
    QCOMPARE(modelChoice("QTXToggle"), QStringLiteral("On"));
    for (const char *name : {"lnEditQTXServer", "lnEditQTXPort", "lnEditQTXUser", "lnEditQTXPassword"})
        QVERIFY(edit(name)->isEnabled());
    auto *notify = findByAccessibleName<QCheckBox>(page, "chkBxQTXConflict");
    auto *cont = findByAccessibleName<QRadioButton>(page, "rdButQTXContinue");
    auto *cancel = findByAccessibleName<QRadioButton>(page, "rdButQTXCancel");
    QVERIFY(notify->isChecked() && cont->isChecked() && cont->isEnabled() && cancel->isEnabled());
    QCOMPARE(mark(), kIncomplete);
    QVERIFY(page->hasConflict());
    QVERIFY(!verifyButton()->isEnabled());
    QVERIFY(!harness->okEnabled);

    // Unchecking the notice check box takes the choice away.
    cancel->click();
    notify->click();
    QVERIFY(!cont->isEnabled() && !cancel->isEnabled() && cont->isChecked());

    // Another port stays; the next click checks the notice box again.
    type("lnEditQTXPort", "1234");
    toggle()->buttonAt(0)->click();
    QVERIFY(!edit("lnEditQTXServer")->isEnabled());
    QVERIFY(mark().isEmpty());
    QVERIFY(!page->hasConflict());
    QVERIFY(harness->okEnabled);
    switchOn();
    QCOMPARE(edit("lnEditQTXPort")->text(), QStringLiteral("1234"));
    QVERIFY(notify->isChecked());
    QCOMPARE(peer.requests.size(), 0);
}

void tst_QTXTab::silentCheck_data()
{
    QTest::addColumn<TlsPeer::Reply>("reply");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<QString>("expectedMark");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("policies"); // colour, EcoPrint, duplex

    using R = TlsPeer::Reply;
    QTest::newRow("all policies on") << R::body(kAllPolicies) << false << "" << QStringList() << "On On On";
    QTest::newRow("policies off")
        << R::body(R"({"Policies":{"JE.FullColorPrint":"OFF","DR.EcoPrintRestriction":"PV.Off","DR.DuplexRestriction":"x"}})")
        << false << "" << QStringList() << "Off Off Off";
    QTest::newRow("values that are no strings")
        << R::body(R"({"Policies":{"JE.FullColorPrint":true,"DR.EcoPrintRestriction":1}})") << false << ""
        << QStringList() << "Off Off Off";
    QTest::newRow("colour only") << R::body(R"({"Policies":{"JE.FullColorPrint":"ON"}})") << false << ""
                                 << QStringList() << "On Off Off";
    QTest::newRow("no policies") << R::body(R"({"Result":"OK"})") << false << kRefused << QStringList()
                                 << "Off Off Off";
    QTest::newRow("not JSON") << R::body("<html>Welcome</html>") << false << kRefused << QStringList()
                              << "Off Off Off";
    QTest::newRow("invalid login")
        << R::body(R"({"Error":"INVALID_USER_NAME_OR_PASSWORD"})") << false << kRefused
        << QStringList{"Quorvane|" + kRefused} << "Off Off Off";
    // The refusal marker decides, whatever else the body holds.
    for (const auto &marked : markedBodies())
        QTest::newRow(marked.first) << R::body(marked.second) << false << kRefused
                                    << QStringList{"Quorvane|" + kRefused} << "Off Off Off";
    QTest::newRow("NUL byte after the policies") << R::body(kNulAfterPolicies) << false << kUnreadable
                                                 << QStringList() << "Off Off Off";
    QTest::newRow("body cut after the key") << R::body(R"({"Policies)") << false << kUnreadable << QStringList()
                                            << "Off Off Off";
    QTest::newRow("policies not an object") << R::body(R"({"Policies":["JE.FullColorPrint"]})") << false
                                            << kUnreadable << QStringList() << "Off Off Off";
    QTest::newRow("mono-print marker")
        << R::body(R"({"Policies":{"JE.FullColorPrint":"ON"},"Rights":{"JE.MonoPrint":"ON"}})") << false << ""
        << QStringList{"Quorvane|You do not have permission to print."} << "On Off Off";
    R split;
    split.chunks = {R"({"Policies":{"JE.FullColor)", R"(Print":"ON"}})"};
    split.pause = 300;
    QTest::newRow("body in two delayed chunks") << split << false << "" << QStringList() << "On Off Off";
    QTest::newRow("angle brackets in the body")
        << R::body(R"({"Policies":{"JE.FullColorPrint":"ON"},"Note":"<b>hello</b>"})") << false << ""
        << QStringList() << "On Off Off";
    QTest::newRow("server error") << R::body(kAllPolicies, 500) << false << kUnreachable
                                  << QStringList{"Quorvane|" + kUnreachable} << "Off Off Off";
    R silent;
    silent.silent = true;
    QTest::newRow("no answer") << silent << false << kUnreachable << QStringList{"Quorvane|" + kUnreachable}
                               << "Off Off Off";
    QTest::newRow("closed port") << R() << true << kUnreachable << QStringList{"Quorvane|" + kUnreachable}
                                 << "Off Off Off";
    R huge = R::body(R"({"Policies":{"JE.FullColorPrint":"ON"},"Pad":")");
    huge.streamed = qint64(1) << 30;
    // The server answered, in a size or coding the page does not read.
    QTest::newRow("1 GiB answer, announced") << huge << false << kUnreadable
                                             << QStringList{"Quorvane|" + kUnreadable} << "Off Off Off";
    huge.announced = false;
    QTest::newRow("1 GiB answer, until closed") << huge << false << kUnreadable
                                                << QStringList{"Quorvane|" + kUnreadable} << "Off Off Off";
    R gzip = R::body(kAllPolicies);
    gzip.extraHeaders = "Content-Encoding: gzip\r\n";
    QTest::newRow("compressed answer") << gzip << false << kUnreadable << QStringList{"Quorvane|" + kUnreadable}
                                       << "Off Off Off";
}

// A reload re-checks a stored login without asking; only a refusal, the
// mono-print marker or a failure speaks up, each once.
void tst_QTXTab::silentCheck()
{
    QFETCH(TlsPeer::Reply, reply);
    QFETCH(bool, closedPort);
    QFETCH(QString, expectedMark);
    QFETCH(QStringList, boxes);
    QFETCH(QString, policies);

    if (!closedPort)
        peer.script(reply);
    // A long answer must fail on its size, long before the time limit.
    if (reply.streamed > 0)
        page->loginClient()->setTimeLimit(60000);
    const QString port = closedPort ? QString::number(closedLocalPort()) : peer.port();
    settings->write(storedLogin(port, "s+cr%t&x"));
    reload();
    QCOMPARE(mark(), kUnreachable); // until the answer is in
    QCOMPARE(modelChoice("QTXColorMode"), QStringLiteral("Off"));
    waitForReports(1);
    QTest::qWait(200);

    QCOMPARE(messages->size() + errors->size(), 1);
    QCOMPARE(closer->seen, boxes);
    QCOMPARE(mark(), expectedMark);
    QCOMPARE(page->hasConflict(), !expectedMark.isEmpty());
    QCOMPARE(harness->okEnabled, expectedMark.isEmpty());
    const QStringList expected = policies.split(' ');
    QCOMPARE(modelChoice("QTXColorMode"), expected.at(0));
    QCOMPARE(modelChoice("QTXEcoprint"), expected.at(1));
    QCOMPARE(modelChoice("QTXDuplex"), expected.at(2));
    if (!closedPort) {
        QCOMPARE(peer.requests.size(), 1);
        QCOMPARE(peer.requests.first().body, QByteArray("userID=jdoe&userPWD=s%2Bcr%25t%26x"));
    }
}

void tst_QTXTab::interactiveCheck_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("expectedMark");
    QTest::addColumn<QString>("policies"); // colour, EcoPrint, duplex

    const QString unspecified = "Quorvane|An unspecified error occured.";
    const QString off = "Off Off Off";
    QTest::newRow("success") << kAllPolicies << kSuccess << "" << "On On On";
    QTest::newRow("invalid login") << QByteArray(R"({"Error":"INVALID_USER_NAME_OR_PASSWORD"})")
                                   << "Quorvane|" + kRefused << kRefused << off;
    QTest::newRow("invalid login, JSON cut short") << QByteArray(R"({"Error":"INVALID_USER_NAME_OR_PASSWORD)")
                                                   << "Quorvane|" + kRefused << kRefused << off;
    // The refusal marker decides, whatever else the body holds.
    for (const auto &marked : markedBodies())
        QTest::newRow(marked.first) << marked.second << "Quorvane|" + kRefused << kRefused << off;
    QTest::newRow("invalid login beside the mono-print marker")
        << QByteArray(R"({"Error":"INVALID_USER_NAME_OR_PASSWORD","Rights":{"JE.MonoPrint":"ON"}})")
        << "Quorvane|" + kRefused << kRefused << off;
    // An escaped backslash before "u" is no escape: the text is not the marker.
    QTest::newRow("escapes without the marker")
        << QByteArray(R"({"Policies":{"JE.FullColorPrint":"\u004fN","Note":"\\u0049NVALID_USER_NAME_OR_PASSWORD"}})")
        << kSuccess << "" << "On Off Off";
    QTest::newRow("NUL byte after the policies") << kNulAfterPolicies << "Quorvane|" + kUnreadable << kUnreadable
                                                 << off;
    QTest::newRow("broken JSON") << QByteArray(R"({"Policies":{"JE.FullColorPrint":"ON",}})")
                                 << "Quorvane|" + kUnreadable << kUnreadable << off;
    QTest::newRow("body cut after the key") << QByteArray(R"({"Policies)") << "Quorvane|" + kUnreadable
                                            << kUnreadable << off;
    QTest::newRow("policies not an object") << QByteArray(R"({"Policies":"JE.FullColorPrint"})")
                                            << "Quorvane|" + kUnreadable << kUnreadable << off;
    QTest::newRow("JSON without policies") << QByteArray(R"({"Result":"OK"})") << unspecified << kRefused << off;
    QTest::newRow("invalid login, no JSON") << QByteArray("INVALID_USER_NAME_OR_PASSWORD") << "Quorvane|" + kRefused
                                            << kRefused << off;
    QTest::newRow("no JSON at all") << QByteArray("Service unavailable") << unspecified << kRefused << off;
}

// The Verify button: the box tells the outcome and the mark keeps it for the
// values checked; a refusal leaves them unverified, with no policy in force.
void tst_QTXTab::interactiveCheck()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, box);
    QFETCH(QString, expectedMark);
    QFETCH(QString, policies);

    switchOn();
    fillLogin(peer.port(), "a\\b");
    QCOMPARE(mark(), kChanged);
    QVERIFY(verifyButton()->isEnabled());
    peer.script(TlsPeer::Reply::body(body));
    verifyButton()->click();
    waitForReports(1);
    QTest::qWait(100);

    QCOMPARE(closer->seen, QStringList{box});
    QCOMPARE(mark(), expectedMark);
    QCOMPARE(page->hasConflict(), !expectedMark.isEmpty());
    QCOMPARE(harness->okEnabled, expectedMark.isEmpty());
    const QStringList expected = policies.split(' ');
    QCOMPARE(modelChoice("QTXColorMode"), expected.at(0));
    QCOMPARE(modelChoice("QTXEcoprint"), expected.at(1));
    QCOMPARE(modelChoice("QTXDuplex"), expected.at(2));
    QCOMPARE(peer.requests.first().body, QByteArray("userID=jdoe&userPWD=a%5Cb"));

    // The outcome stands for the values checked until one is edited.
    type("lnEditQTXPassword", "other");
    QCOMPARE(mark(), kChanged);
    type("lnEditQTXPassword", "a\\b");
    QCOMPARE(mark(), expectedMark);
}

// Policies "On" restrict the other pages through the model.
void tst_QTXTab::policiesRestrictTheOtherPages()
{
    auto *color = findByAccessibleName<VelButtonGroup>(basic, "butGroupColorModelGeneral");
    auto *duplex = findByAccessibleName<VelButtonGroup>(basic, "butGroupDuplex");
    QCOMPARE(color->checkedName(), QStringLiteral("Full color"));
    QCOMPARE(duplex->checkedName(), QStringLiteral("Off"));
    harness->calls.clear();

    switchOn();
    fillLogin(peer.port());
    peer.script(TlsPeer::Reply::body(kAllPolicies));
    verifyButton()->click();
    waitForReports(1);

    QCOMPARE(modelChoice("ColorModel"), QStringLiteral("Gray"));
    QCOMPARE(modelChoice("Duplex"), QStringLiteral("DuplexNoTumble"));
    QVERIFY(choiceOf(currentOptionModel, "Ecop", "Off")->isConstrained());
    QCOMPARE(color->checkedName(), QStringLiteral("Black & white"));
    QVERIFY(!color->isEnabled());
    QCOMPARE(duplex->checkedName(), QStringLiteral("Long edge"));
    QVERIFY(!duplex->buttonAt(0)->isEnabled());
    QCOMPARE(harness->count("toggleColorMode"), 1);
    QCOMPARE(harness->lastColorSender, page);
    QVERIFY(harness->okEnabled);

    // Switching off lifts every restriction.
    toggle()->buttonAt(0)->click();
    QCOMPARE(modelChoice("QTXColorMode"), QStringLiteral("Off"));
    QVERIFY(color->isEnabled());
    QVERIFY(duplex->buttonAt(0)->isEnabled());
}

void tst_QTXTab::staleAnswersAreDropped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("failure");
    QTest::newRow("server edited, answer") << "lnEditQTXServer" << false;
    QTest::newRow("port edited, answer") << "lnEditQTXPort" << false;
    QTest::newRow("user edited, answer") << "lnEditQTXUser" << false;
    QTest::newRow("user edited, failure") << "lnEditQTXUser" << true;
    QTest::newRow("password edited, answer") << "lnEditQTXPassword" << false;
    QTest::newRow("password edited, failure") << "lnEditQTXPassword" << true;
}

void tst_QTXTab::staleAnswersAreDropped()
{
    QFETCH(QString, field);
    QFETCH(bool, failure);
    switchOn();
    fillLogin(peer.port());
    TlsPeer::Reply late = TlsPeer::Reply::body(kAllPolicies, failure ? 500 : 200);
    late.chunks = {kAllPolicies.left(5), kAllPolicies.mid(5)};
    late.pause = 400;
    // A failure that comes after the edit: the time limit.
    late.silent = failure;
    page->loginClient()->setTimeLimit(1500);
    peer.script(late);
    verifyButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(peer.requests.size(), 1, 60000);
    type(field, field == "lnEditQTXPort" ? "9095" : "other");
    waitForReports(1);
    QTest::qWait(100);

    QCOMPARE(closer->seen, QStringList());
    QCOMPARE(modelChoice("QTXColorMode"), QStringLiteral("Off"));
    QCOMPARE(mark(), kChanged);
}

void tst_QTXTab::ipv6ServerVerifies()
{
    TlsPeer peer6;
    if (!peer6.start(QHostAddress::LocalHostIPv6))
        QSKIP("no IPv6 loopback on this machine");
    peer6.script(TlsPeer::Reply::body(kAllPolicies));
    switchOn();
    fillLogin(peer6.port());
    type("lnEditQTXServer", "::1");
    verifyButton()->click();
    waitForReports(1);
    QCOMPARE(closer->seen, QStringList{kSuccess});
    QVERIFY(mark().isEmpty());
    QCOMPARE(modelChoice("QTXColorMode"), QStringLiteral("On"));
}

void tst_QTXTab::collectedValues_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("notify");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("expected"); // enabled, notify, blocking
    QTest::newRow("off") << false << false << false << "OFF OFF OFF";
    QTest::newRow("on, notices, continue") << true << true << false << "ON ON OFF";
    QTest::newRow("on, notices, cancel") << true << true << true << "ON ON ON";
    QTest::newRow("on, no notices, cancel") << true << false << true << "ON OFF OFF";
}

void tst_QTXTab::collectedValues()
{
    QFETCH(bool, on);
    QFETCH(bool, notify);
    QFETCH(bool, cancel);
    QFETCH(QString, expected);
    if (on) {
        switchOn();
        fillLogin("443", "pa\\ss");
        if (cancel)
            findByAccessibleName<QRadioButton>(page, "rdButQTXCancel")->click();
        if (!notify)
            findByAccessibleName<QCheckBox>(page, "chkBxQTXConflict")->click();
    }
    const OptionMap map = page->collectOptions();
    QCOMPARE(map.keys(), QStringList({"QTX_enabled", "QTX_notify", "QTX_server", "QTX_blocking", "QTX_port",
                                      "QTX_username", "QTX_password"}));
    const QStringList values = expected.split(' ');
    QCOMPARE(map.value("QTX_enabled"), values.at(0));
    QCOMPARE(map.value("QTX_notify"), values.at(1));
    QCOMPARE(map.value("QTX_blocking"), values.at(2));
    QVERIFY(!map.contains("QTXToggle"));
    if (!on) {
        QCOMPARE(map.value("QTX_password"), QString());
        return;
    }
    const QString password = map.value("QTX_password");
    QCOMPARE(password.size() % 32, 0);
    QVERIFY(QRegularExpression("^[0-9a-f]+$").match(password).hasMatch());
    // Enciphered with the backslash doubled, as the Job page stores its credentials.
    const QByteArray hex = password.toUtf8();
    char *clear = decryptStoredCredential(hex.constData(), unsigned(hex.size() / 2));
    QVERIFY(clear);
    const QByteArray text(clear);
    free(clear);
    QCOMPARE(text, QByteArray("pa\\\\ss"));
}

void tst_QTXTab::settingsRoundTrip_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "secret";
    QTest::newRow("backslashes") << "a\\b\\\\c";
    QTest::newRow("non-ASCII") << "pässwörd";
    QTest::newRow("64 characters") << QString(64, 'x');
}

// Stored through the real writer and read back by the page: the password is
// never in the file in clear.
void tst_QTXTab::settingsRoundTrip()
{
    QFETCH(QString, password);
    switchOn();
    const QString port = QString::number(closedLocalPort());
    fillLogin(port, password);
    findByAccessibleName<QRadioButton>(page, "rdButQTXCancel")->click();
    QVERIFY(writeProfileFile(settings->path(), page->collectOptions(), true));
    const QByteArray file = readBytes(settings->path());
    QVERIFY(!file.contains(password.toUtf8()));
    QVERIFY(file.contains("QTX_enabled=ON\nQTX_notify=ON\nQTX_server=127.0.0.1\nQTX_blocking=ON\nQTX_port="
                          + port.toUtf8() + "\n"));

    // A fresh page reads it all back; nothing listens on the stored port.
    QTXTab fresh(harness);
    QSignalSpy failures(fresh.loginClient(), &zcurl::errorReady);
    fresh.reloadPage();
    QCOMPARE(findByAccessibleName<QLineEdit>(&fresh, "lnEditQTXPassword")->text(), password);
    QCOMPARE(findByAccessibleName<QLineEdit>(&fresh, "lnEditQTXPort")->text(), port);
    QCOMPARE(findByAccessibleName<QLineEdit>(&fresh, "lnEditQTXUser")->text(), QStringLiteral("jdoe"));
    QVERIFY(findByAccessibleName<QRadioButton>(&fresh, "rdButQTXCancel")->isChecked());
    QVERIFY(!findByAccessibleName<QRadioButton>(&fresh, "rdButQTXContinue")->isChecked());
    QCOMPARE(fresh.collectOptions(), page->collectOptions());
    QTRY_COMPARE_WITH_TIMEOUT(failures.size(), 1, 30000);
}

void tst_QTXTab::fieldValidators_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("server without blanks") << "lnEditQTXServer" << "print hub" << "printhub";
    QTest::newRow("server up to 260") << "lnEditQTXServer" << QString(270, 'h') << QString(260, 'h');
    QTest::newRow("port digits only") << "lnEditQTXPort" << "90a94" << "9094";
    QTest::newRow("user: no leading blank") << "lnEditQTXUser" << " jo doe" << "jo doe";
    QTest::newRow("user: word characters and blanks") << "lnEditQTXUser" << "jo.doe-1 x" << "jodoe1 x";
    QTest::newRow("password up to 64") << "lnEditQTXPassword" << QString(70, '%') << QString(64, '%');
}

void tst_QTXTab::fieldValidators()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    switchOn();
    QLineEdit *line = edit(field);
    line->clear();
    QTest::keyClicks(line, typed);
    QCOMPARE(line->text(), kept);
}

void tst_QTXTab::unconfirmedServerGetsNothing_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("silent check of a stored login") << true;
    QTest::newRow("Verify, certificate not trusted") << false;
}

// A server whose certificate neither verifies nor is pinned never sees the
// login: the silent check says why on the page, Verify asks the user first.
void tst_QTXTab::unconfirmedServerGetsNothing()
{
    QFETCH(bool, silent);
    answerTrustQuestion(false);
    if (silent) {
        settings->write(storedLogin(stranger.port()));
        reload();
    } else {
        switchOn();
        fillLogin(stranger.port());
        verifyButton()->click();
    }
    waitForReports(1);
    QTest::qWait(200);

    QVERIFY(stranger.connections > 0);
    QCOMPARE(stranger.received, qint64(0));
    QCOMPARE(stranger.requests.size(), 0);
    QCOMPARE(mark(), kUnconfirmed);
    QVERIFY(page->hasConflict());
    QCOMPARE(modelChoice("QTXColorMode"), QStringLiteral("Off"));
    if (silent) {
        QCOMPARE(closer->seen, QStringList{"Quorvane|" + kUnconfirmed});
        QCOMPARE(questions.size(), 0);
    } else {
        QCOMPARE(closer->seen, QStringList());
        QCOMPARE(questions.size(), 1);
        const QString question = questions.first();
        QVERIFY2(question.startsWith("The identity of the server 127.0.0.1:" + stranger.port()
                                     + " could not be confirmed:\n"),
                 qPrintable(question));
        QVERIFY2(question.contains(shownFingerprint(stranger.certificate())), qPrintable(question));
        QVERIFY(!busyDuringQuestion);
        QVERIFY(!page->collectOptions().contains("QTX_pin"));
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The certificate the user trusts is sent to from then on, stored with the
// printer's settings; another certificate of that server is asked about again.
void tst_QTXTab::trustedCertificateIsPinned()
{
    TlsPeer own;
    QVERIFY2(own.start(QHostAddress::LocalHost, TlsPeer::WrongName), qPrintable(own.problem));
    own.setDefaultReply(TlsPeer::Reply::body(kAllPolicies));
    answerTrustQuestion(true);
    switchOn();
    fillLogin(own.port(), "a&b");
    verifyButton()->click();
    waitForReports(2); // refused unseen, then sent after the user's trust
    QTest::qWait(100);

    QCOMPARE(questions.size(), 1);
    QCOMPARE(closer->seen, QStringList{kSuccess});
    QCOMPARE(own.requests.size(), 1);
    QCOMPARE(own.requests.first().body, QByteArray("userID=jdoe&userPWD=a%26b"));
    QVERIFY(mark().isEmpty());
    QCOMPARE(modelChoice("QTXColorMode"), QStringLiteral("On"));
    const QString digest = own.certificate().digest(QCryptographicHash::Sha256).toHex();
    QCOMPARE(page->collectOptions().value("QTX_pin"), "127.0.0.1 " + own.port() + " " + digest);

    // Stored through the settings writer, it lets the silent check through.
    QVERIFY(writeProfileFile(settings->path(), page->collectOptions(), true));
    QVERIFY(readBytes(settings->path()).contains("\nQTX_pin=127.0.0.1 " + own.port().toUtf8() + " " + digest.toUtf8() + "\n"));
    closer->seen.clear();
    own.clearRecords();
    reload();
    waitForReports(3);
    QTest::qWait(100);
    QCOMPARE(own.requests.size(), 1);
    QCOMPARE(closer->seen, QStringList());
    QVERIFY(mark().isEmpty());
    QCOMPARE(questions.size(), 1);

    // A new certificate at the same address is not the one trusted.
    QVERIFY2(own.renewCertificate(), qPrintable(own.problem));
    own.clearRecords();
    reload();
    waitForReports(4);
    QTest::qWait(100);
    QCOMPARE(own.received, qint64(0));
    QCOMPARE(closer->seen, QStringList{"Quorvane|" + kUnconfirmed});
    QCOMPARE(mark(), kUnconfirmed);
    QCOMPARE(modelChoice("QTXColorMode"), QStringLiteral("Off"));

    answerTrustQuestion(false);
    verifyButton()->click();
    waitForReports(5);
    QTest::qWait(100);
    QCOMPARE(own.received, qint64(0));
    QCOMPARE(questions.size(), 2);
    QVERIFY(questions.last().contains("It differs from the certificate trusted before for this server."));
    QVERIFY(questions.last().contains(shownFingerprint(own.certificate())));
    QCOMPARE(mark(), kUnconfirmed);
    // The old pin stays until the user trusts another one.
    QCOMPARE(page->collectOptions().value("QTX_pin"), "127.0.0.1 " + own.port() + " " + digest);
}

// Printer A pins its server's certificate; printer B logs in to the same
// server and port with no pin of its own: B's login never leaves, whether
// the peer keeps A's connection open or not, and asking B's user again
// and refusing sends nothing either.
void tst_QTXTab::trustDoesNotCarryOver()
{
    TlsPeer own;
    QVERIFY2(own.start(QHostAddress::LocalHost, TlsPeer::WrongName), qPrintable(own.problem));
    own.setKeepAlive(true);
    own.setDefaultReply(TlsPeer::Reply::body(kAllPolicies));
    answerTrustQuestion(true);
    switchOn();
    fillLogin(own.port(), "alicepw");
    verifyButton()->click();
    waitForReports(2);
    QTest::qWait(100);
    QCOMPARE(own.requests.size(), 1);
    QVERIFY(mark().isEmpty());

    // Printer B: the same server and port, another login, no pin.
    closer->seen.clear();
    settings->write("QTX_enabled=ON\nQTX_notify=OFF\nQTX_server=127.0.0.1\nQTX_blocking=OFF\nQTX_port="
                    + own.port().toUtf8() + "\nQTX_username=bob\nQTX_password="
                    + storedPageCredential("bobpw").toUtf8() + "\n");
    reload();
    waitForReports(3);
    QTest::qWait(100);
    QCOMPARE(mark(), kUnconfirmed);
    QCOMPARE(modelChoice("QTXColorMode"), QStringLiteral("Off"));

    answerTrustQuestion(false);
    verifyButton()->click();
    waitForReports(4);
    QTest::qWait(100);
    QCOMPARE(questions.size(), 2);
    QCOMPARE(mark(), kUnconfirmed);
    QCOMPARE(own.requests.size(), 1);
    QCOMPARE(own.requests.first().body, QByteArray("userID=jdoe&userPWD=alicepw"));
}

void tst_QTXTab::invalidEndpointIsNotContacted_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("reason");
    const QString badServer = "The server must be a host name or an IP address.";
    const QString badPort = "The port must be a number from 1 to 65535.";
    QTest::newRow("typed server with a user part") << false << "u@127.0.0.1" << "peer" << badServer;
    QTest::newRow("typed port out of range") << false << "127.0.0.1" << "65536" << badPort;
    QTest::newRow("stored port with letters") << true << "127.0.0.1" << "443abc" << badPort;
    QTest::newRow("stored server with a path") << true << "127.0.0.1/x?" << "peer" << badServer;
}

// The page says why nothing was sent, in the box and, for a stored login,
// in its mark.
void tst_QTXTab::invalidEndpointIsNotContacted()
{
    QFETCH(bool, stored);
    QFETCH(QString, server);
    QFETCH(QString, port);
    QFETCH(QString, reason);
    if (port == "peer")
        port = peer.port();
    if (stored) {
        settings->write("QTX_enabled=ON\nQTX_notify=OFF\nQTX_server=" + server.toUtf8() + "\nQTX_blocking=OFF\nQTX_port="
                        + port.toUtf8() + "\nQTX_username=jdoe\nQTX_password=" + storedPageCredential("pw").toUtf8()
                        + "\n");
        reload();
    } else {
        switchOn();
        fillLogin(peer.port());
        type("lnEditQTXServer", server);
        type("lnEditQTXPort", port);
        verifyButton()->click();
    }
    waitForReports(1);
    QTest::qWait(100);
    QCOMPARE(closer->seen, QStringList{"Quorvane|" + reason});
    QCOMPARE(mark(), reason);
    QVERIFY(page->hasConflict());
    QCOMPARE(peer.connections, 0);
}

void tst_QTXTab::failureBoxNamesTheReason_data()
{
    QTest::addColumn<QString>("target"); // "peer", "stranger" or "closed"
    QTest::addColumn<TlsPeer::Reply>("reply");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("details");
    using R = TlsPeer::Reply;
    R silent;
    silent.silent = true;
    R huge = R::body("{");
    huge.streamed = 1 << 20;
    R redirect = R::body(kAllPolicies, 302);
    redirect.extraHeaders = "Location: https://127.0.0.1:1/\r\n";
    QTest::newRow("refused connection") << "closed" << R() << kUnreachable << "The server refused the connection.";
    QTest::newRow("time limit") << "peer" << silent << kUnreachable << "The server did not answer in time.";
    QTest::newRow("answer too large") << "peer" << huge << kUnreadable << "The answer is larger than 64 KiB.";
    R gzip = R::body(kAllPolicies);
    gzip.extraHeaders = "Content-Encoding: gzip\r\n";
    QTest::newRow("compressed answer") << "peer" << gzip << kUnreadable
                                       << "The answer is compressed or coded in a way this application does not read.";
    QTest::newRow("server error") << "peer" << R::body(kAllPolicies, 500) << kUnreachable
                                  << "The server answered with status 500.";
    QTest::newRow("redirect") << "peer" << redirect << kUnreachable << "The server answered with status 302.";
    QTest::newRow("certificate refused") << "stranger" << R() << kUnconfirmed
                                         << "The certificate was not issued for the server's name or address.";
    const QString wantsCertificate = "The server asks for a client certificate, which this application does not send.";
    QTest::newRow("client certificate asked") << "gatekeeper" << R() << kUnreachable << wantsCertificate;
}

// The box of a failed check says what went wrong in its details.
void tst_QTXTab::failureBoxNamesTheReason()
{
    QFETCH(QString, target);
    QFETCH(TlsPeer::Reply, reply);
    QFETCH(QString, box);
    QFETCH(QString, details);
    QStringList shown;
    closer->onModal = [&shown](QWidget *modal) {
        if (auto *messageBox = qobject_cast<QMessageBox *>(modal))
            shown.append(messageBox->detailedText());
        return false;
    };
    page->loginClient()->setTimeLimit(1500);
    peer.script(reply);
    QProcess gatekeeper;
    const QString port = target == "closed"       ? QString::number(closedLocalPort())
                         : target == "stranger"   ? stranger.port()
                         : target == "gatekeeper" ? startGatekeeper(gatekeeper)
                                                  : peer.port();
    QVERIFY(!port.isEmpty());
    settings->write(storedLogin(port));
    reload();
    waitForReports(1);
    QTest::qWait(200);
    QCOMPARE(closer->seen, QStringList{"Quorvane|" + box});
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(details), qPrintable(shown.first()));
}

// Verify shows the wait cursor until its outcome is shown, and the window
// paints meanwhile.
void tst_QTXTab::waitCursorWhileVerifying()
{
    harness->show();
    QVERIFY(QTest::qWaitForWindowExposed(harness));
    switchOn();
    fillLogin(peer.port());
    TlsPeer::Reply slow = TlsPeer::Reply::body(kAllPolicies);
    slow.chunks = {kAllPolicies.left(5), kAllPolicies.mid(5)};
    slow.pause = 800;
    peer.script(slow);
    bool busyAtBox = true;
    closer->onModal = [&](QWidget *) {
        busyAtBox = QGuiApplication::overrideCursor() != nullptr;
        return false;
    };

    QVERIFY(!QGuiApplication::overrideCursor());
    verifyButton()->click();
    QVERIFY(waitCursorShown());
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    harness->installEventFilter(&counter);
    QTRY_COMPARE_WITH_TIMEOUT(peer.requests.size(), 1, 60000);
    harness->update();
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints > 0, 60000);
    QCOMPARE(messages->size() + errors->size(), 0);
    QVERIFY(waitCursorShown());

    waitForReports(1);
    QTRY_COMPARE_WITH_TIMEOUT(closer->seen, QStringList{kSuccess}, 60000);
    QVERIFY(!busyAtBox);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_QTXTab::oneQuestionPerRequest_data()
{
    QTest::addColumn<bool>("selfSigned");
    QTest::newRow("self-signed peer") << true;
    QTest::newRow("trusted peer") << false;
}

// The silent check of a printer choice is still running when the user
// presses Verify: only Verify's own outcome asks the user or reports a
// success; the silent one, answered for by Verify, says nothing.
void tst_QTXTab::oneQuestionPerRequest()
{
    QFETCH(bool, selfSigned);
    TlsPeer &target = selfSigned ? stranger : peer;
    peer.script(TlsPeer::Reply::body(kAllPolicies));
    peer.script(TlsPeer::Reply::body(kAllPolicies));
    answerTrustQuestion(false);
    settings->write(storedLogin(target.port()));
    reload();
    QVERIFY(verifyButton()->isEnabled());
    QCOMPARE(messages->size() + errors->size(), 0);
    verifyButton()->click();
    waitForReports(2);
    QTest::qWait(200);

    if (selfSigned) {
        QCOMPARE(questions.size(), 1);
        QCOMPARE(closer->seen, QStringList());
        QCOMPARE(stranger.received, qint64(0));
    } else {
        QCOMPARE(questions.size(), 0);
        QCOMPARE(closer->seen, QStringList{kSuccess});
        QCOMPARE(peer.requests.size(), 2);
        QVERIFY(mark().isEmpty());
    }
}

void tst_QTXTab::reasonsInUserLanguage_data()
{
    QTest::addColumn<QString>("target"); // "closed" or "stranger"
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("reasons");
    QTest::newRow("refused connection") << "closed" << "Verbindung zum Server nicht möglich."
                                        << QStringList{"Der Server hat die Verbindung abgelehnt."};
    QTest::newRow("self-signed peer")
        << "stranger" << "Die Identität des Servers konnte nicht bestätigt werden."
        << QStringList{"Das Zertifikat des Servers wurde nicht akzeptiert:",
                       "\u2022 Das Zertifikat ist selbstsigniert und nicht vertrauenswürdig.",
                       "\u2022 Das Zertifikat wurde nicht für den Namen oder die Adresse des Servers ausgestellt."};
}

// A German user reads why a check failed in German, not in Qt's English.
void tst_QTXTab::reasonsInUserLanguage()
{
    QFETCH(QString, target);
    QFETCH(QString, box);
    QFETCH(QStringList, reasons);
    QTranslator german;
    QVERIFY(german.load(":/strings/german"));
    QCoreApplication::installTranslator(&german);
    QStringList details;
    closer->onModal = [&details](QWidget *modal) {
        if (auto *messageBox = qobject_cast<QMessageBox *>(modal))
            details.append(messageBox->detailedText());
        return false;
    };
    const QString port = target == "closed" ? QString::number(closedLocalPort()) : stranger.port();
    settings->write(storedLogin(port));
    reload();
    waitForReports(1);
    QTest::qWait(200);
    QCoreApplication::removeTranslator(&german);

    QCOMPARE(closer->seen, QStringList{"Quorvane|" + box});
    QCOMPARE(details.size(), 1);
    QStringList lines = details.first().split('\n');
    lines.sort();
    reasons.sort();
    QCOMPARE(lines, reasons);
}

// A chain of forty expired certificates: the question names each reason
// once, with how many certificates it holds for, and stays on the screen.
void tst_QTXTab::longChainQuestionFitsTheScreen()
{
    TlsPeer chain;
    QVERIFY2(chain.start(QHostAddress::LocalHost, TlsPeer::ExpiredChain), qPrintable(chain.problem));
    QStringList asked;
    int height = 0;
    int screenHeight = 0;
    closer->onModal = [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box || !findByAccessibleName<QPushButton>(box, "butQTXTrustCertificate"))
            return false;
        asked.append(box->text());
        height = box->frameGeometry().height();
        screenHeight = box->screen()->availableGeometry().height();
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::RejectRole)
                QTimer::singleShot(0, button, &QAbstractButton::click);
        }
        return true;
    };
    switchOn();
    fillLogin(chain.port());
    verifyButton()->click();
    waitForReports(1);
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 10000);
    QTest::qWait(200);
    qInfo("the question: %d lines, %d px tall on a screen of %d px", int(asked.first().count('\n') + 1), height,
          screenHeight);
    const QStringList reasons = asked.first().split('\n').filter(QStringLiteral("\u2022 "));
    QCOMPARE(reasons.filter(QStringLiteral("The certificate has expired.")),
             QStringList{QStringLiteral("\u2022 The certificate has expired. (%1 certificates)")
                             .arg(TlsPeer::kChainLength)});
    QCOMPARE(reasons.size(), QSet<QString>(reasons.cbegin(), reasons.cend()).size());
    QVERIFY2(height <= screenHeight, qPrintable(QStringLiteral("%1 > %2").arg(height).arg(screenHeight)));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(chain.received, qint64(0));
}

void tst_QTXTab::verifyTwiceIsOneCheck_data()
{
    QTest::addColumn<bool>("selfSigned");
    QTest::addColumn<QString>("firstPassword"); // typed before the first click; "secret" before the second
    QTest::addColumn<QStringList>("sent"); // the passwords that reached the server
    QTest::newRow("self-signed peer, trusted") << true << "secret" << QStringList{"secret"};
    QTest::newRow("trusted peer") << false << "secret" << QStringList{"secret"};
    QTest::newRow("trusted peer, password corrected between the clicks")
        << false << "wrong" << QStringList{"wrong", "secret"};
    QTest::newRow("self-signed peer, trusted, password corrected between the clicks")
        << true << "wrong" << QStringList{"secret"};
}

// Verify clicked twice before the first answer. The same values: one check,
// so the password goes out once and a certificate just trusted is not asked
// about again. Other values: a check of their own, whose answer counts; the
// first one's answer is no longer theirs and says nothing.
void tst_QTXTab::verifyTwiceIsOneCheck()
{
    QFETCH(bool, selfSigned);
    QFETCH(QString, firstPassword);
    QFETCH(QStringList, sent);
    TlsPeer &target = selfSigned ? stranger : peer;
    target.clearRecords();
    TlsPeer::Reply slow = TlsPeer::Reply::body(kAllPolicies);
    slow.chunks = {kAllPolicies.left(5), kAllPolicies.mid(5)};
    slow.pause = 300;
    target.setDefaultReply(slow);
    answerTrustQuestion(true);
    switchOn();
    fillLogin(target.port(), firstPassword);
    verifyButton()->click();
    type("lnEditQTXPassword", "secret");
    verifyButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(closer->seen, QStringList{kSuccess}, 10000);
    // Time for a further answer, should one come.
    QTest::qWait(1000);
    qInfo("trust questions %d, requests that reached the server %d; boxes: %s", int(questions.size()),
          int(target.requests.size()), qPrintable(closer->seen.join("; ")));
    QCOMPARE(questions.size(), selfSigned ? 1 : 0);
    QStringList passwords;
    for (const TlsPeer::Request &request : target.requests)
        passwords.append(QString::fromLatin1(request.body.mid(request.body.indexOf("userPWD=") + 8)));
    passwords.sort();
    sent.sort();
    QCOMPARE(passwords, sent);
    QCOMPARE(closer->seen, QStringList{kSuccess});
    QVERIFY(mark().isEmpty());
    QCOMPARE(modelChoice("QTXColorMode"), QStringLiteral("On"));
    target.setDefaultReply(TlsPeer::Reply::body("{}"));
}

// A certificate trusted for an address is used for every spelling of it,
// and only for it: the padded form dials, and matches, its decimal reading.
void tst_QTXTab::pinMatchesAnySpelling()
{
    TlsPeer own;
    QVERIFY2(own.start(QHostAddress("127.0.0.10"), TlsPeer::WrongName), qPrintable(own.problem));
    own.setDefaultReply(TlsPeer::Reply::body(kAllPolicies));
    answerTrustQuestion(true);
    switchOn();
    fillLogin(own.port());
    type("lnEditQTXServer", "127.0.0.10");
    verifyButton()->click();
    waitForReports(2);
    QTest::qWait(100);
    QCOMPARE(questions.size(), 1);
    QCOMPARE(own.requests.size(), 1);

    closer->seen.clear();
    type("lnEditQTXServer", "127.000.000.010");
    verifyButton()->click();
    waitForReports(3);
    QTest::qWait(100);
    QCOMPARE(questions.size(), 1);
    QCOMPARE(closer->seen, QStringList{kSuccess});
    QCOMPARE(own.requests.size(), 2);
    QVERIFY(mark().isEmpty());
    const QString digest = own.certificate().digest(QCryptographicHash::Sha256).toHex();
    QCOMPARE(page->collectOptions().value("QTX_pin"), "127.0.0.10 " + own.port() + " " + digest);
}

void tst_QTXTab::serviceCaptionInEveryLanguage_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("server"); // a caption of our own beside it, as the language writes it
    QTest::newRow("french") << "french" << QStringLiteral("Serveur\u00a0:");
    QTest::newRow("german") << "german" << QStringLiteral("Server:");
    QTest::newRow("italian") << "italian" << QStringLiteral("Server:");
    QTest::newRow("portuguese") << "portuguese" << QStringLiteral("Servidor:");
    QTest::newRow("spanish") << "spanish" << QStringLiteral("Servidor:");
    QTest::newRow("english") << "english" << QStringLiteral("Server:");
}

// The service's name is never translated, and neither is its caption: not
// even French's space before a colon, which our own captions take.
void tst_QTXTab::serviceCaptionInEveryLanguage()
{
    QFETCH(QString, catalogue);
    QFETCH(QString, server);
    QTranslator translator;
    QVERIFY(translator.load(":/strings/" + catalogue));
    QCoreApplication::installTranslator(&translator);
    auto *shown = new QTXTab(harness);
    const QString off = QCoreApplication::translate("QTXTab", "Off");
    QCoreApplication::removeTranslator(&translator);
    auto *group = findByAccessibleName<VelButtonGroup>(shown, "butGroupQTX");
    QVERIFY(group);
    // The caption, then the chosen button's name.
    QCOMPARE(group->captionLabel()->text().toUtf8(), "Quorvane: " + off.toUtf8());
    QCOMPARE(findByAccessibleName<QLabel>(shown, "lblQTXServer")->text(), server);
}

QTEST_MAIN(tst_QTXTab)
#include "tst_qtxtab.moc"

// Starts the page helper in a user, mount and network namespace of its own:
// loopback up, a resolver configuration that names a name server on
// 127.0.0.1 (the helper's) and a hosts file that maps, unless told
// otherwise, peer.quorvane.test to 127.0.0.1. Returns false when the
// machine has no user namespaces.
static bool startInPrivateNetwork(QProcess &helper, QTemporaryDir &dir, const QStringList &arguments,
                                  const QByteArray &resolverOptions = "timeout:30 attempts:1",
                                  const QByteArray &hostNames = "127.0.0.1 localhost\n127.0.0.1 peer.quorvane.test\n")
{
    QFile resolver(dir.filePath("resolv.conf"));
    QFile hosts(dir.filePath("hosts"));
    if (!resolver.open(QIODevice::WriteOnly) || !hosts.open(QIODevice::WriteOnly))
        return false;
    resolver.write("nameserver 127.0.0.1\noptions " + resolverOptions + "\n");
    hosts.write(hostNames);
    resolver.close();
    hosts.close();
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QStandardPaths::findExecutable("unshare"),
                 QStringList{"-rmn", "sh", "-c",
                             "ip link set lo up && mount --bind \"$1\" /etc/resolv.conf && mount --bind \"$2\" /etc/hosts"
                             " && shift 2 && exec \"$@\"",
                             "sh", resolver.fileName(), hosts.fileName(), qEnvironmentVariable("QB_CLOSEHELPER")}
                     + arguments);
    return helper.waitForStarted();
}

// The helper's first line of output, within the deadline; empty when none came.
static QByteArray firstLine(QProcess &helper, int deadline)
{
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains('\n') && helper.state() == QProcess::Running && clock.elapsed() < deadline) {
        helper.waitForReadyRead(200);
        out += helper.readAllStandardOutput();
    }
    out += helper.readAllStandardOutput();
    return out.left(out.indexOf('\n') + 1).trimmed();
}

void tst_QTXTab::closeDuringLookupEndsTheProcess_data()
{
    QTest::addColumn<QString>("check");
    QTest::newRow("Verify") << "verify";
    QTest::newRow("silent check as the page loads") << "silent";
    QTest::newRow("Verify on more names than lookup threads") << "crowd";
}

// The window closes while the check's name server keeps silent: the process
// ends within a second, whatever the lookup is doing.
void tst_QTXTab::closeDuringLookupEndsTheProcess()
{
    QFETCH(QString, check);
    if (QStandardPaths::findExecutable("unshare").isEmpty())
        QSKIP("unshare is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess helper;
    QVERIFY(startInPrivateNetwork(helper, dir, {check, "login.quorvane.test", "9094"}));
    const QByteArray out = firstLine(helper, 20000);
    if (!out.contains("closed") && helper.state() != QProcess::Running && helper.exitCode() == 1)
        QSKIP("no user namespaces here");
    QCOMPARE(out, QByteArray("closed 0 running")); // the lookup still waited
    QElapsedTimer sinceClose;
    sinceClose.start();
    const bool ended = helper.waitForFinished(5000);
    const qint64 took = sinceClose.elapsed();
    if (!ended) {
        helper.kill();
        helper.waitForFinished();
    }
    qInfo("%s: the process ended %lld ms after the close", qPrintable(check), took);
    QVERIFY2(ended && took < 1000, qPrintable(QString("still running %1 ms after the close").arg(took)));
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 0);
}

void tst_QTXTab::hungLookupDoesNotHoldVerify_data()
{
    QTest::addColumn<int>("hung"); // Verify clicks, each on a name whose lookup never ends
    QTest::addColumn<QString>("target"); // the working server, as an address or a name
    QTest::newRow("a hung name, then a working address") << 1 << "address";
    QTest::newRow("a hung name, then a working name") << 1 << "name";
    QTest::newRow("twenty hung names, then a working address") << 20 << "address";
    QTest::newRow("four hung names, then a working name") << 4 << "name";
    QTest::newRow("twenty hung names, then a working name") << 20 << "name";
    // More than the process may hold: the threads stop at the cap.
    QTest::newRow("forty hung names, then a working address") << 40 << "address";
}

// Verify on servers whose name server never answers, then on a working
// server: the last click is answered at once, however many lookups still
// wait, and those hold no more threads than the cap.
void tst_QTXTab::hungLookupDoesNotHoldVerify()
{
    QFETCH(int, hung);
    QFETCH(QString, target);
    if (QStandardPaths::findExecutable("unshare").isEmpty())
        QSKIP("unshare is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess helper;
    QVERIFY(startInPrivateNetwork(helper, dir, {"follow", QString::number(hung), target}));
    const QByteArray out = firstLine(helper, 20000);
    if (out.isEmpty() && helper.state() != QProcess::Running && helper.exitCode() == 1)
        QSKIP("no user namespaces here");
    helper.kill();
    helper.waitForFinished();
    qInfo("%s", out.constData());
    // "answered MS requests R lookups L threads T0/T1 boxes B"
    const QList<QByteArray> words = out.split(' ');
    QCOMPARE(words.value(0), QByteArray("answered"));
    // Long before a hung lookup (30 s) or the check's time limit (15 s) ends.
    QVERIFY2(words.value(1).toInt() < 5000, out.constData());
    QCOMPARE(words.value(3), QByteArray("1"));
    const int lookups = words.value(5).toInt();
    QVERIFY2(lookups <= HostLookup::MaxThreads, out.constData());
    // Every hung name that got a thread still holds it; nothing else grew.
    QCOMPARE(lookups, qMin(hung, int(HostLookup::MaxThreads)));
    const QList<QByteArray> threads = words.value(7).split('/');
    QVERIFY2(threads.value(1).toInt() <= threads.value(0).toInt() + lookups + 2, out.constData());
    QVERIFY2(out.endsWith("boxes " + QString(kSuccess).replace("\n", "\\n").toUtf8().trimmed()), out.constData());
}

void tst_QTXTab::nameServerBackAnswersVerify_data()
{
    QTest::addColumn<QByteArray>("resolver"); // the resolver's options
    QTest::addColumn<int>("limit"); // the check's time limit, ms
    QTest::addColumn<QString>("reason"); // why the first check failed
    QTest::newRow("the check gives up before the resolver")
        << QByteArray("timeout:20 attempts:1") << 2000 << "The server did not answer in time.";
    QTest::newRow("the resolver gives up before the check")
        << QByteArray("timeout:1 attempts:1") << 15000 << "The name server did not answer in time.";
}

// Verify on a name while the name server keeps silent, then, once it
// answers, on the same name again: the second click asks the name server
// afresh and reaches the server, whatever the first lookup still waits for.
// A name server that never answered says nothing of the name; one that
// says the name does not exist does.
void tst_QTXTab::nameServerBackAnswersVerify()
{
    QFETCH(QByteArray, resolver);
    QFETCH(int, limit);
    QFETCH(QString, reason);
    if (QStandardPaths::findExecutable("unshare").isEmpty())
        QSKIP("unshare is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess helper;
    // The peer's name is the name server's alone.
    QVERIFY(startInPrivateNetwork(helper, dir, {"again", QString::number(limit), "peer.quorvane.test"}, resolver,
                                  "127.0.0.1 localhost\n"));
    const QByteArray out = firstLine(helper, 40000);
    if (out.isEmpty() && helper.state() != QProcess::Running && helper.exitCode() == 1)
        QSKIP("no user namespaces here");
    helper.kill();
    helper.waitForFinished();
    qInfo("%s", out.constData());
    // "first MS BOX\tagain MS BOX\tmissing MS BOX\trequests R"
    const QList<QByteArray> steps = out.split('\t');
    QCOMPARE(steps.size(), 4);
    auto box = [&](int step) { return QString::fromUtf8(steps.at(step)).section(' ', 2); };
    const QString unreachable = "Quorvane|" + kUnreachable + '|';
    QCOMPARE(box(0), unreachable + reason);
    QVERIFY2(box(1).startsWith(QString(kSuccess).replace("\n", "\\n")), out.constData());
    QVERIFY2(steps.at(1).split(' ').value(1).toInt() < qMin(limit, 5000), out.constData());
    QCOMPARE(box(2), unreachable + "The server's host name was not found.");
    QCOMPARE(steps.at(3), QByteArray("requests 1"));
}

// Past the thread cap: a name asked again while it waits for a thread is
// served before one asked in between, and a check whose name never got a
// thread says so rather than that the server did not answer.
void tst_QTXTab::lookupQueueServesLatestFirst()
{
    if (QStandardPaths::findExecutable("unshare").isEmpty())
        QSKIP("unshare is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess helper;
    QVERIFY(startInPrivateNetwork(helper, dir, {"queue", "6000", "-"}));
    const QByteArray out = firstLine(helper, 30000);
    if (out.isEmpty() && helper.state() != QProcess::Running && helper.exitCode() == 1)
        QSKIP("no user namespaces here");
    helper.kill();
    helper.waitForFinished();
    qInfo("%s", out.constData());
    const QList<QByteArray> parts = out.split('\t');
    QCOMPARE(parts.value(0), QByteArray("next first.quorvane.test"));
    QCOMPARE(parts.value(1), QByteArray("first The server did not answer in time."));
    QCOMPARE(parts.value(2), QByteArray("second The server's host name could not be looked up in time."));
}
