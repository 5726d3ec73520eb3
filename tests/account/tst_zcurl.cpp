#include "tlspeer.h"
#include "zcurl.h"

#include <QtTest>

// The login exchange against a local HTTPS peer with a self-signed certificate.
class tst_zcurl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void requestFormat_data();
    void requestFormat();
    void outcome_data();
    void outcome();
    void closedPort();
    void ipv6Server();

private:
    // Waits for the first report and a while longer for a second one.
    void waitForReports(QSignalSpy &messages, QSignalSpy &errors, int timeout = 5000);
    TlsPeer peer;
};

void tst_zcurl::initTestCase()
{
    QVERIFY2(peer.start(), qPrintable(peer.problem));
}

void tst_zcurl::waitForReports(QSignalSpy &messages, QSignalSpy &errors, int timeout)
{
    QTRY_VERIFY_WITH_TIMEOUT(messages.size() + errors.size() > 0, timeout);
    QTest::qWait(200);
}

void tst_zcurl::requestFormat_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("plain") << "alice" << "secret" << QByteArray("userID=alice&userPWD=secret");
    QTest::newRow("plus, percent, ampersand") << "a+b" << "50%&x=y+%41"
                                              << QByteArray("userID=a%2Bb&userPWD=50%25%26x%3Dy%2B%2541");
    QTest::newRow("blank, backslash, non-ASCII") << "Jo Doe" << "p\\w\u00e9"
                                                 << QByteArray("userID=Jo%20Doe&userPWD=p%5Cw%C3%A9");
    QTest::newRow("empty password") << "bob" << "" << QByteArray("userID=bob&userPWD=");
}

void tst_zcurl::requestFormat()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, body);
    peer.requests.clear();
    zcurl client;
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    client.loginPost("127.0.0.1", peer.port(), user, password);
    waitForReports(messages, errors);

    QCOMPARE(errors.size(), 0);
    QCOMPARE(peer.requests.size(), 1);
    const TlsPeer::Request &request = peer.requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray(zcurl::ServicePath));
    QCOMPARE(request.header("Content-Type"), QByteArray("text/*"));
    QCOMPARE(request.header("charsets"), QByteArray("utf-8"));
    QCOMPARE(request.header("User-Agent"), QByteArray("ZRA"));
    QCOMPARE(request.body, body);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().first().toString(),
             QStringLiteral("<https://127.0.0.1:%1 %2>{}").arg(peer.port(), user));
    QCOMPARE(client.replyOrigin().server, QStringLiteral("127.0.0.1"));
    QCOMPARE(client.replyOrigin().port, peer.port());
    QCOMPARE(client.replyOrigin().user, user);
}

void tst_zcurl::outcome_data()
{
    QTest::addColumn<TlsPeer::Reply>("reply");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("text");

    TlsPeer::Reply split;
    split.chunks = {"{\"Policies\":{\"JE.Full", "ColorPrint\":\"ON\"}}"};
    split.pause = 300;
    QTest::newRow("body in two delayed chunks") << split << true << "{\"Policies\":{\"JE.FullColorPrint\":\"ON\"}}";
    TlsPeer::Reply three;
    three.chunks = {"ab", "cd", "ef"};
    three.pause = 100;
    QTest::newRow("body in three chunks") << three << true << "abcdef";
    QTest::newRow("text up to a NUL byte") << TlsPeer::Reply::body(QByteArray("ok\0rest", 7)) << true << "ok";
    QTest::newRow("empty body") << TlsPeer::Reply::body("") << true << "";
    QTest::newRow("server error") << TlsPeer::Reply::body("{\"Policies\":{}}", 500) << false << "";
    QTest::newRow("not found") << TlsPeer::Reply::body("", 404) << false << "";
    TlsPeer::Reply silent;
    silent.silent = true;
    QTest::newRow("no answer") << silent << false << "";
}

// Each request is reported exactly once, with the whole body.
void tst_zcurl::outcome()
{
    QFETCH(TlsPeer::Reply, reply);
    QFETCH(bool, success);
    QFETCH(QString, text);
    peer.script(reply);
    zcurl client;
    client.setTimeLimit(1500);
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    client.loginPost("127.0.0.1", peer.port(), "alice", "secret");
    waitForReports(messages, errors);

    const QString prefix = QStringLiteral("<https://127.0.0.1:%1 alice>").arg(peer.port());
    QCOMPARE(messages.size(), success ? 1 : 0);
    QCOMPARE(errors.size(), success ? 0 : 1);
    const QString reported = (success ? messages : errors).first().first().toString();
    QVERIFY2(reported.startsWith(prefix), qPrintable(reported));
    if (success)
        QCOMPARE(reported.mid(prefix.size()), text);
    else
        QVERIFY(reported.size() > prefix.size()); // the reason follows
}

void tst_zcurl::closedPort()
{
    zcurl client;
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    const QString port = QString::number(closedLocalPort());
    client.loginPost("127.0.0.1", port, "alice", "secret");
    waitForReports(messages, errors);
    QCOMPARE(messages.size(), 0);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().first().toString().startsWith("<https://127.0.0.1:" + port + " alice>"));
}

void tst_zcurl::ipv6Server()
{
    QCOMPARE(zcurl::baseUrl("::1", "9094"), QStringLiteral("https://[::1]:9094"));
    QCOMPARE(zcurl::baseUrl("[::1]", "9094"), QStringLiteral("https://[::1]:9094"));
    QCOMPARE(zcurl::baseUrl("host.example", "9094"), QStringLiteral("https://host.example:9094"));

    TlsPeer peer6;
    if (!peer6.start(QHostAddress::LocalHostIPv6))
        QSKIP("no IPv6 loopback on this machine");
    zcurl client;
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    client.loginPost("::1", peer6.port(), "alice", "secret");
    waitForReports(messages, errors);
    QCOMPARE(errors.size(), 0);
    QCOMPARE(messages.first().first().toString(), QStringLiteral("<https://[::1]:%1 alice>{}").arg(peer6.port()));
    QCOMPARE(client.replyOrigin().server, QStringLiteral("::1"));
    QCOMPARE(peer6.requests.size(), 1);
}

QTEST_MAIN(tst_zcurl)
#include "tst_zcurl.moc"
