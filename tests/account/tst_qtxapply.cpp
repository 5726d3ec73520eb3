/*
 * Drives the network-manager page inside the full dialog against a CUPS queue built from a PPD
 * fixture and two local HTTPS peers. Each test adds a uniquely named queue, opens a VelDialog with
 * a ModalCloser that records shown boxes as "title|text", chooses the queue, and then checks the
 * tab state, what `lpoptions` reports and what lands in the per-user settings file. The peers are
 * started once for all tests, while `env` is started and finished around each test. The trusted
 * peer's certificate verifies through the installed authority; `stranger` only gets through once
 * the user trusts its certificate.
 */
#include "dialogtestenv.h"
#include "globals.h"
#include "modalcloser.h"
#include "optionmodel.h"
#include "qtxtab.h"
#include "testfiles.h"
#include "tlspeer.h"
#include "velbuttongroup.h"
#include "veldialog.h"
#include "veltabwidget.h"
#include "widgetfinder.h"
#include "zcurl.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The network-manager page inside the real main dialog, against the real
// cupsd and a local HTTPS peer.
class tst_QTXApply : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString problem;
        // The authority must be trusted before the peers start; `problem` carries the reason into
        // the failure message.
        QVERIFY2(TlsPeer::trustAuthority(&problem), qPrintable(problem));
        QVERIFY2(peer.start(), qPrintable(peer.problem));
        // Listens on localhost with a certificate issued for another name, so the server can only
        // be confirmed by the user's trust.
        QVERIFY2(stranger.start(QHostAddress::LocalHost, TlsPeer::WrongName), qPrintable(stranger.problem));
    }
    // Each test gets a fresh environment, whose `queues` and `userDir` the tests below use.
    void init() { env.start("qbqtx"); }
    void cleanup() { env.finish(); }
    void lastTabEnabledWithAPrinter();
    void verifiedPoliciesReachCups_data();
    void verifiedPoliciesReachCups();
    void refusedLoginAppliesNothing_data();
    void refusedLoginAppliesNothing();

private:
    static QPushButton *stdButton(VelDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        // Returns the requested standard button of the dialog's first QDialogButtonBox child.
        return dialog.findChild<QDialogButtonBox *>()->button(which);
    }
    static QTXTab *qtxTab(VelDialog &dialog) { return dialog.findChild<QTXTab *>(); }
    // A QVERIFY or QCOMPARE failing here returns only from this helper, not from the calling test.
    static void type(VelDialog &dialog, const char *name, const QString &text)
    {
        QLineEdit *field = findByAccessibleName<QLineEdit>(qtxTab(dialog), QLatin1String(name));
        QVERIFY(field);
        // Selecting all first makes the typed text replace whatever the field held; the comparison
        // then catches characters a validator dropped.
        field->selectAll();
        QTest::keyClicks(field, text);
        QCOMPARE(field->text(), text);
    }
    // The line of `lpoptions -l` for the option, e.g. "ColorModel/Color: *CMYK Gray".
    static QString listed(const QString &queue, const QString &keyword)
    {
        QString out;
        TestQueues::run(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue, QStringLiteral("-l")}, &out);
        // The slash after the keyword keeps "Duplex" from matching a longer keyword that merely
        // starts with it; with no match the empty result fails every `contains` check.
        for (const QString &line : out.split('\n')) {
            if (line.startsWith(keyword + QLatin1Char('/')))
                return line;
        }
        return QString();
    }

    DialogTestEnv env;
    TlsPeer peer;
    // Self-signed for another name.
    TlsPeer stranger;
};

// Colour policy on and duplex restricted; both the first visit and the silent revisit are answered
// with it.
const QByteArray kPolicies = R"({"Policies":{"JE.FullColorPrint":"ON","DR.DuplexRestriction":"PV.On"}})";

void tst_QTXApply::lastTabEnabledWithAPrinter()
{
    // A unique name keeps queues of different tests and data rows apart.
    const QString queue = TestQueues::uniqueName("qb_qtx");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("qtxpolicy.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QTXTab *page = qtxTab(dialog);
    QVERIFY(page);
    // The page must be last both in the dialog's page list and in the tab widget, captioned with
    // the service name.
    QCOMPARE(dialog.pageList().last(), page);
    const int index = dialog.tabs()->indexOf(page);
    QCOMPARE(index, dialog.pageList().size() - 1);
    QCOMPARE(dialog.tabs()->tabText(index), QStringLiteral("Quorvane"));
    // The tab stays disabled until a queue is chosen.
    QVERIFY(!dialog.tabs()->isTabEnabled(index));
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(dialog.tabs()->isTabEnabled(index));
    QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    // No box may appear anywhere in this path.
    QCOMPARE(closer.seen, QStringList());
}

void tst_QTXApply::verifiedPoliciesReachCups_data()
{
    QTest::addColumn<bool>("pinned");
    QTest::newRow("certificate of a trusted authority") << false;
    QTest::newRow("self-signed certificate the user trusts") << true;
}

// A verified login's colour and duplex policies block choices on the Basic
// page; Apply writes what is left to CUPS and stores the login with its
// password enciphered (and the certificate the user trusted), and the next
// visit checks that login again silently.
void tst_QTXApply::verifiedPoliciesReachCups()
{
    QFETCH(bool, pinned);
    // Shadows the member: unpinned rows use the trusted peer, pinned rows use `stranger`.
    TlsPeer &peer = pinned ? stranger : this->peer;
    // Lowercase hex SHA-256, compared below with the stored `QTX_pin` line.
    const QString digest = peer.certificate().digest(QCryptographicHash::Sha256).toHex();
    int questions = 0;
    const QString queue = TestQueues::uniqueName("qb_qtx");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("qtxpolicy.ppd")));
    // The '+', '&' and '%' exercise form encoding: "s3cr+t&%41" goes out as "s3cr%2Bt%26%2541",
    // the digits staying as they are.
    const QString password = QStringLiteral("s3cr+t&%41");
    {
        VelDialog dialog;
        ModalCloser closer;
        // Clicks the trust button only on boxes that carry it, and counts them. The click is
        // deferred so it lands once the modal runs; returning false leaves other boxes to the
        // closer.
        closer.onModal = [&questions](QWidget *modal) {
            auto *trust = findByAccessibleName<QPushButton>(modal, "butQTXTrustCertificate");
            if (!trust)
                return false;
            ++questions;
            QTimer::singleShot(0, trust, &QPushButton::click);
            return true;
        };
        QVERIFY(DialogTestEnv::choose(dialog, queue));
        // Before any policy applies, the queue's default colour model is CMYK.
        QVERIFY(listed(queue, "ColorModel").contains("*CMYK"));
        QTXTab *page = qtxTab(dialog);
        dialog.tabs()->setCurrentWidget(page);
        findByAccessibleName<VelButtonGroup>(page, "butGroupQTX")->buttonAt(1)->click();
        type(dialog, "lnEditQTXServer", "127.0.0.1");
        type(dialog, "lnEditQTXPort", peer.port());
        type(dialog, "lnEditQTXUser", "jdoe");
        type(dialog, "lnEditQTXPassword", password);
        // Apply stays off while the filled-in login is unverified.
        QVERIFY(!stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());

        peer.script(TlsPeer::Reply::body(kPolicies));
        // The spy exists before the click so the answer cannot be missed.
        QSignalSpy answers(page->loginClient(), &zcurl::messageReady);
        findByAccessibleName<QPushButton>(page, "butQTXVerify")->click();
        QVERIFY(answers.wait(30000));
        // The answer's box waits its turn on the window's road.
        QVERIFY(DialogTestEnv::settle(dialog));
        // Only the self-signed peer raises the trust question, exactly once.
        QCOMPARE(questions, pinned ? 1 : 0);
        QCOMPARE(closer.seen.size(), 1);
        QVERIFY(closer.seen.first().startsWith("Quorvane|Server and user credentials have been authenticated"));
        QCOMPARE(peer.requests.last().body, QByteArray("userID=jdoe&userPWD=s3cr%2Bt%26%2541"));

        // Page 1 is the Basic page; the verified colour policy forces black and white there, locks
        // the group and constrains CMYK in the model.
        auto *color = findByAccessibleName<VelButtonGroup>(dialog.pageList().at(1), "butGroupColorModelGeneral");
        QCOMPARE(color->checkedName(), QStringLiteral("Black & white"));
        QVERIFY(!color->isEnabled());
        QVERIFY(currentOptionModel->option("ColorModel")->findChoice("CMYK")->isConstrained());
        QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());

        stdButton(dialog, QDialogButtonBox::Apply)->click();
        QVERIFY(DialogTestEnv::settle(dialog));
        QCOMPARE(closer.seen.last(), QStringLiteral("Success|Settings applied."));
    }
    // The dialog is gone by now; CUPS holds the policy-restricted defaults, and none of the
    // service's settings reach the queue's defaults.
    QVERIFY(listed(queue, "ColorModel").contains("*Gray"));
    QVERIFY(listed(queue, "Duplex").contains("*DuplexNoTumble"));
    QVERIFY(!DialogTestEnv::defaultsOf(queue).contains("QTX"));
    const QByteArray stored = readBytes(env.userDir + queue + ".cfg");
    QVERIFY2(stored.contains("QTX_enabled=ON\n"), stored.constData());
    QVERIFY(stored.contains("QTX_port=" + peer.port().toUtf8() + "\n"));
    // The password is stored as 32 lowercase hex characters and never in clear.
    QVERIFY(QRegularExpression("QTX_password=[0-9a-f]{32}\n").match(QString::fromUtf8(stored)).hasMatch());
    QVERIFY(!stored.contains(password.toUtf8()));
    // The pin line ("server port digest") is written only when the user trusted the certificate.
    QCOMPARE(stored.contains("QTX_pin=127.0.0.1 " + peer.port().toUtf8() + " " + digest.toUtf8() + "\n"), pinned);

    // The next visit sends the stored login again without asking.
    peer.clearRecords();
    peer.script(TlsPeer::Reply::body(kPolicies));
    VelDialog dialog;
    ModalCloser closer;
    // Spy first, because choosing the queue already starts the silent check of the stored login.
    QSignalSpy answers(qtxTab(dialog)->loginClient(), &zcurl::messageReady);
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QVERIFY(answers.wait(30000));
    // One request with the same encoded body and no question, even for `stranger`, because the
    // stored pin is matched.
    QCOMPARE(peer.requests.size(), 1);
    QCOMPARE(peer.requests.last().body, QByteArray("userID=jdoe&userPWD=s3cr%2Bt%26%2541"));
    QCOMPARE(currentOptionModel->option("QTXColorMode")->currentChoice()->keyword(), QStringLiteral("On"));
    QVERIFY(stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    QCOMPARE(closer.seen, QStringList());
}

void tst_QTXApply::refusedLoginAppliesNothing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    const QString refused = "Login failed. The user name or password you entered is incorrect.";
    // A single NUL byte, placed after the JSON or between it and the refusal marker.
    const QByteArray nul(1, '\0');
    QTest::newRow("invalid login beside policies")
        << QByteArray(R"({"Policies":{"JE.FullColorPrint":"ON"},"Error":"INVALID_USER_NAME_OR_PASSWORD"})") << refused;
    QTest::newRow("invalid login as a policy's value")
        << QByteArray(R"({"Policies":{"Note":"INVALID_USER_NAME_OR_PASSWORD"}})") << refused;
    QTest::newRow("invalid login after a NUL byte")
        << QByteArray(R"({"Policies":{}})") + nul + "INVALID_USER_NAME_OR_PASSWORD" << refused;
    // The marker appears only once the JSON escape is decoded.
    QTest::newRow("invalid login written with an escape")
        << QByteArray(R"({"Policies":{"JE.FullColorPrint":"ON"},"Error":"\u0049NVALID_USER_NAME_OR_PASSWORD"})")
        << refused;
    // Valid policies followed by a NUL byte count as unreadable rather than as a refusal.
    QTest::newRow("NUL byte after the policies") << QByteArray(kPolicies) + nul
                                                 << "The server's answer could not be read.";
}

// An answer that refuses the login, however much of it reads as policies,
// or one that cannot be read: the box and the page's mark say so, the Basic
// page keeps every colour and duplex choice, and OK and Apply stay off.
void tst_QTXApply::refusedLoginAppliesNothing()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    const QString queue = TestQueues::uniqueName("qb_qtx");
    QVERIFY(env.queues->add(queue, DialogTestEnv::fixture("qtxpolicy.ppd")));
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY(DialogTestEnv::choose(dialog, queue));
    QTXTab *page = qtxTab(dialog);
    dialog.tabs()->setCurrentWidget(page);
    auto *toggle = findByAccessibleName<VelButtonGroup>(page, "butGroupQTX");
    toggle->buttonAt(1)->click();
    type(dialog, "lnEditQTXServer", "127.0.0.1");
    type(dialog, "lnEditQTXPort", peer.port());
    type(dialog, "lnEditQTXUser", "jdoe");
    type(dialog, "lnEditQTXPassword", "secret");

    peer.script(TlsPeer::Reply::body(body));
    QSignalSpy answers(page->loginClient(), &zcurl::messageReady);
    findByAccessibleName<QPushButton>(page, "butQTXVerify")->click();
    QVERIFY(answers.wait(30000));
    // Settling lets the queued result box appear before the checks.
    QVERIFY(DialogTestEnv::settle(dialog));
    // Exactly one box, titled with the service name.
    QCOMPARE(closer.seen, QStringList{"Quorvane|" + message});
    // The switch's caption tooltip repeats the reason as the page's conflict mark.
    QCOMPARE(toggle->captionLabel()->toolTip(), message);
    // No policy takes effect, so CMYK stays unconstrained and the Basic colour group stays
    // enabled.
    QCOMPARE(currentOptionModel->option("QTXColorMode")->currentChoice()->keyword(), QStringLiteral("Off"));
    QCOMPARE(currentOptionModel->option("QTXDuplex")->currentChoice()->keyword(), QStringLiteral("Off"));
    QVERIFY(!currentOptionModel->option("ColorModel")->findChoice("CMYK")->isConstrained());
    auto *color = findByAccessibleName<VelButtonGroup>(dialog.pageList().at(1), "butGroupColorModelGeneral");
    QVERIFY(color->isEnabled());
    // While the page is in conflict, neither Apply nor OK may be pressed.
    QVERIFY(!stdButton(dialog, QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(!stdButton(dialog, QDialogButtonBox::Ok)->isEnabled());
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_QTXApply)
#include "tst_qtxapply.moc"
