/*
 * Exercises the zcurl login client against local TLS peers that record what they receive and
 * answer as scripted. The tests check the request's method, path, headers and form body, and that
 * each outcome comes through one messageReady or errorReady signal prefixed with the endpoint and
 * user. They also check the limits the client keeps on endpoints, certificates, HTTP framing,
 * answer size, time and the wait cursor. The two shared peers are started once in initTestCase;
 * tests that need another certificate or address start a TlsPeer of their own. Results are awaited
 * through signal spies and waitForReports. Memory and event-loop figures come from /proc and are
 * taken after a warm-up login.
 */
#include "tlspeer.h"
#include "zcurl.h"

#include <QtTest>

#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
qint64 statusKb(const QByteArray &field)
{
    // Linux only: the status file lists one field per line. The function returns -1 when the file
    // cannot be opened or the field is absent.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts a new peak for VmHWM.
bool resetPeakMemory()
{
    QFile clear("/proc/self/clear_refs");
    // Writing "5" to clear_refs resets the kernel's peak resident size. The function returns true
    // only if the file opened and its one byte was written.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

bool waitCursorShown()
{
    // overrideCursor() is null when no override is set, so it is tested before its shape is read;
    // only the top of the override stack is looked at.
    return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

} // namespace

// The login exchange against local HTTPS peers: one whose certificate the
// test authority signed for the loopback addresses, one self-signed for
// another name.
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
    void unconfirmedPeerGetsNothing_data();
    void unconfirmedPeerGetsNothing();
    void pinnedCertificate();
    void trustIsPerRequest_data();
    void trustIsPerRequest();
    void endpointIsChecked_data();
    void endpointIsChecked();
    void headerFlood_data();
    void headerFlood();
    void unnamedCertificateErrorsAreNamed();
    void answerSize_data();
    void answerSize();
    void waitCursorWhileRunning_data();
    void waitCursorWhileRunning();
    void waitCursorWhenDestroyed();
    void answerEnding_data();
    void answerEnding();
    void strictHttp_data();
    void strictHttp();
    void chunkFraming_data();
    void chunkFraming();
    void addressSpellings_data();
    void addressSpellings();
    void paddedAddressDialsItsDecimalReading();

private:
    // Waits for the first report and a while longer for a second one.
    void waitForReports(QSignalSpy &messages, QSignalSpy &errors, int timeout = 15000);
    // One login answered and forgotten: its set-up costs are no part of what a test measures next.
    void warmUp(zcurl &client, QSignalSpy &messages, QSignalSpy &errors);
    // Started once for all tests: anything one test scripts or records stays on them until a test
    // clears it.
    TlsPeer peer;
    TlsPeer stranger;
};

void tst_zcurl::initTestCase()
{
    QString problem;
    // The authority must be trusted before any handshake, or the signed peer would fail
    // verification as well.
    QVERIFY2(TlsPeer::trustAuthority(&problem), qPrintable(problem));
    QVERIFY2(peer.start(), qPrintable(peer.problem));
    // The stranger listens on the IPv4 loopback with a certificate for another name.
    QVERIFY2(stranger.start(QHostAddress::LocalHost, TlsPeer::WrongName), qPrintable(stranger.problem));
}

void tst_zcurl::waitForReports(QSignalSpy &messages, QSignalSpy &errors, int timeout)
{
    // Polls the event loop until a report arrives, failing the test after timeout ms.
    QTRY_VERIFY_WITH_TIMEOUT(messages.size() + errors.size() > 0, timeout);
    // The extra 200 ms lets a second, duplicate report arrive, so a check for exactly one report
    // means something.
    QTest::qWait(200);
}

void tst_zcurl::warmUp(zcurl &client, QSignalSpy &messages, QSignalSpy &errors)
{
    // A plain login to the shared peer; its outcome is not checked.
    client.loginPost("127.0.0.1", peer.port(), "alice", "secret");
    waitForReports(messages, errors);
    // The spies and the peer's records start empty for the exchange being measured.
    messages.clear();
    errors.clear();
    peer.clearRecords();
}

void tst_zcurl::requestFormat_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("plain") << "alice" << "secret" << QByteArray("userID=alice&userPWD=secret");
    // Each of + % & = is percent-encoded: "50%&x=y+%41" becomes "50%25%26x%3Dy%2B%2541", so the
    // literal "%41" is sent as text, not as an escape.
    QTest::newRow("plus, percent, ampersand") << "a+b" << "50%&x=y+%41"
                                              << QByteArray("userID=a%2Bb&userPWD=50%25%26x%3Dy%2B%2541");
    // A blank becomes %20, not +; the backslash becomes %5C; é is sent as its UTF-8 bytes %C3%A9.
    QTest::newRow("blank, backslash, non-ASCII") << "Jo Doe" << "p\\w\u00e9"
                                                 << QByteArray("userID=Jo%20Doe&userPWD=p%5Cw%C3%A9");
    // An empty password still sends its key, with nothing after the equals sign.
    QTest::newRow("empty password") << "bob" << "" << QByteArray("userID=bob&userPWD=");
}

void tst_zcurl::requestFormat()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, body);
    // Only the request list is cleared; any script left on the shared peer stays.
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
    // replyOrigin holds the endpoint and user of the reported exchange, with the port as text.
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
    // With a pause, the body arrives in separate pieces; the report must carry them joined.
    split.pause = 300;
    QTest::newRow("body in two delayed chunks") << split << true << "{\"Policies\":{\"JE.FullColorPrint\":\"ON\"}}";
    TlsPeer::Reply three;
    three.chunks = {"ab", "cd", "ef"};
    three.pause = 100;
    QTest::newRow("body in three chunks") << three << true << "abcdef";
    // The page judges a body with a NUL byte: it gets all of it.
    QTest::newRow("NUL byte in the body") << TlsPeer::Reply::body(QByteArray("ok\0rest", 7)) << true
                                          << QString::fromUtf8("ok\0rest", 7);
    QTest::newRow("empty body") << TlsPeer::Reply::body("") << true << "";
    // A status outside the 2xx range is reported as an error even when a body comes with it.
    QTest::newRow("server error") << TlsPeer::Reply::body("{\"Policies\":{}}", 500) << false << "";
    QTest::newRow("not found") << TlsPeer::Reply::body("", 404) << false << "";
    TlsPeer::Reply redirect = TlsPeer::Reply::body("{\"Policies\":{}}", 302);
    redirect.extraHeaders = "Location: https://127.0.0.1:1/elsewhere\r\n";
    // The redirect is not followed: a 302 with a body is reported as a failure.
    QTest::newRow("redirect with a body") << redirect << false << "";
    TlsPeer::Reply chunked;
    chunked.chunks = {"{\"Policies\":", "{}", "}"};
    chunked.chunkedCoding = true;
    chunked.pause = 100;
    QTest::newRow("chunked transfer coding") << chunked << true << "{\"Policies\":{}}";
    // Reuses the chunked reply. With the 64 KiB limit, the halves are 32768 and 32769 bytes, 65537
    // in all, one past the limit.
    chunked.chunks = {QByteArray(zcurl::MaxAnswerSize / 2, 'a'), QByteArray(zcurl::MaxAnswerSize / 2 + 1, 'b')};
    QTest::newRow("chunked, one byte too many") << chunked << false << "";
    TlsPeer::Reply silent;
    // For a peer that never answers, outcome's 6000 ms time limit ends the exchange.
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
    // Six seconds is below waitForReports's 15 s, so the silent row is reported through the time
    // limit, not cut off by the wait.
    client.setTimeLimit(6000);
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    client.loginPost("127.0.0.1", peer.port(), "alice", "secret");
    waitForReports(messages, errors);

    const QString prefix = QStringLiteral("<https://127.0.0.1:%1 alice>").arg(peer.port());
    QCOMPARE(messages.size(), success ? 1 : 0);
    QCOMPARE(errors.size(), success ? 0 : 1);
    // The first signal's first argument holds the whole report text.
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
    // The port is passed as text, as loginPost takes it.
    const QString port = QString::number(closedLocalPort());
    client.loginPost("127.0.0.1", port, "alice", "secret");
    waitForReports(messages, errors);
    QCOMPARE(messages.size(), 0);
    QCOMPARE(errors.size(), 1);
    // Even a failed connection is reported under the endpoint-and-user prefix.
    QVERIFY(errors.first().first().toString().startsWith("<https://127.0.0.1:" + port + " alice>"));
}

void tst_zcurl::ipv6Server()
{
    // An IPv6 literal is bracketed in the URL, an already bracketed one is not bracketed twice,
    // and a host name is left as it is.
    QCOMPARE(zcurl::baseUrl("::1", "9094"), QStringLiteral("https://[::1]:9094"));
    QCOMPARE(zcurl::baseUrl("[::1]", "9094"), QStringLiteral("https://[::1]:9094"));
    QCOMPARE(zcurl::baseUrl("host.example", "9094"), QStringLiteral("https://host.example:9094"));

    TlsPeer peer6;
    // Machines without an IPv6 loopback skip the live half of the test.
    if (!peer6.start(QHostAddress::LocalHostIPv6))
        QSKIP("no IPv6 loopback on this machine");
    zcurl client;
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    client.loginPost("::1", peer6.port(), "alice", "secret");
    waitForReports(messages, errors);
    QCOMPARE(errors.size(), 0);
    QCOMPARE(messages.first().first().toString(), QStringLiteral("<https://[::1]:%1 alice>{}").arg(peer6.port()));
    // The origin keeps the server as given, without brackets.
    QCOMPARE(client.replyOrigin().server, QStringLiteral("::1"));
    QCOMPARE(peer6.requests.size(), 1);
}

void tst_zcurl::unconfirmedPeerGetsNothing_data()
{
    QTest::addColumn<bool>("signedPeer");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("pinAnother");
    QTest::newRow("self-signed, another name") << false << "127.0.0.1" << false;
    // A pin of another certificate does not let the self-signed stranger through.
    QTest::newRow("self-signed, another certificate pinned") << false << "127.0.0.1" << true;
    // Signed by the trusted authority, but dialled as "localhost", a name its certificate does not
    // carry.
    QTest::newRow("signed by the authority, for another host") << true << "localhost" << false;
}

// The handshake shows the peer is not who it must be: the request stops
// there, before a byte of the login is written, and the caller learns why.
void tst_zcurl::unconfirmedPeerGetsNothing()
{
    QFETCH(bool, signedPeer);
    QFETCH(QString, host);
    QFETCH(bool, pinAnother);
    // Signed rows target the shared peer; the others target the stranger.
    TlsPeer &target = signedPeer ? peer : stranger;
    target.clearRecords();
    zcurl client;
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    // An empty array asks for no pin.
    const QByteArray pin = pinAnother ? zcurl::fingerprint(peer.certificate()) : QByteArray();
    client.loginPost(host, target.port(), "alice", "secret", pin);
    waitForReports(messages, errors);

    QCOMPARE(messages.size(), 0);
    QCOMPARE(errors.size(), 1);
    // A connection was made, so the handshake ran, yet not a byte and no request reached the peer.
    QVERIFY(target.connections > 0);
    QCOMPARE(target.received, qint64(0));
    QCOMPARE(target.requests.size(), 0);
    const LoginOrigin &origin = client.replyOrigin();
    QVERIFY(!origin.sslErrors.isEmpty());
    // The origin keeps the certificate the peer showed.
    QCOMPARE(origin.certificate, target.certificate());
    QStringList reasons;
    // Error kinds are gathered as numbers so that a failure prints them all; every row expects
    // HostNameMismatch among them.
    for (const QSslError &error : origin.sslErrors)
        reasons.append(QString::number(error.error()));
    QVERIFY2(reasons.contains(QString::number(QSslError::HostNameMismatch)), qPrintable(reasons.join(' ')));
}

// A pin lets exactly its certificate through; the next certificate the same
// peer shows is refused again.
void tst_zcurl::pinnedCertificate()
{
    TlsPeer own;
    QVERIFY2(own.start(QHostAddress::LocalHost, TlsPeer::WrongName), qPrintable(own.problem));
    const QByteArray pin = zcurl::fingerprint(own.certificate());
    // A fingerprint is 32 bytes long.
    QCOMPARE(pin.size(), 32);
    zcurl client;
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    client.loginPost("127.0.0.1", own.port(), "alice", "secret", pin);
    waitForReports(messages, errors);
    QCOMPARE(errors.size(), 0);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(own.requests.size(), 1);
    QCOMPARE(own.requests.first().body, QByteArray("userID=alice&userPWD=secret"));
    // The pin matched, so no TLS errors are left on the origin.
    QVERIFY(client.replyOrigin().sslErrors.isEmpty());

    // The same peer now shows a new certificate, which the old pin does not match.
    QVERIFY2(own.renewCertificate(), qPrintable(own.problem));
    // Records and messages are cleared; errors is still empty at this point.
    own.clearRecords();
    messages.clear();
    client.loginPost("127.0.0.1", own.port(), "alice", "secret", pin);
    waitForReports(messages, errors);
    QCOMPARE(messages.size(), 0);
    QCOMPARE(errors.size(), 1);
    // Refused at the handshake again, so the peer received nothing.
    QCOMPARE(own.received, qint64(0));
    QCOMPARE(client.replyOrigin().certificate, own.certificate());
}

void tst_zcurl::trustIsPerRequest_data()
{
    QTest::addColumn<bool>("keepAlive");
    QTest::addColumn<bool>("otherPin");
    QTest::addColumn<int>("pause");
    // Keep-alive rows use a peer that keeps its connection open after answering; the 2 s row waits
    // before the second login.
    QTest::newRow("keep-alive peer, no pin") << true << false << 0;
    QTest::newRow("keep-alive peer, another certificate's pin") << true << true << 0;
    QTest::newRow("keep-alive peer, no pin, 2 s later") << true << false << 2000;
    QTest::newRow("closing peer, no pin") << false << false << 0;
    QTest::newRow("closing peer, another certificate's pin") << false << true << 0;
}

// A login pinned to the peer's certificate opens nothing for the next login
// to the same server and port: each one is judged on its own handshake.
void tst_zcurl::trustIsPerRequest()
{
    QFETCH(bool, keepAlive);
    QFETCH(bool, otherPin);
    QFETCH(int, pause);
    TlsPeer own;
    QVERIFY2(own.start(QHostAddress::LocalHost, TlsPeer::WrongName), qPrintable(own.problem));
    own.setKeepAlive(keepAlive);
    const QByteArray pin = zcurl::fingerprint(own.certificate());
    zcurl client;
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    client.loginPost("127.0.0.1", own.port(), "alice", "secret", pin);
    // Exactly one report after the pinned login, and it must be a message.
    QTRY_COMPARE_WITH_TIMEOUT(messages.size() + errors.size(), 1, 15000);
    QCOMPARE(messages.size(), 1);
    QTest::qWait(pause);

    // The second login has no pin, or the pin of the shared peer's certificate, and must fail on
    // its own handshake.
    client.loginPost("127.0.0.1", own.port(), "bob", "bobs", otherPin ? zcurl::fingerprint(peer.certificate()) : QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(messages.size() + errors.size(), 2, 15000);
    QCOMPARE(errors.size(), 1);
    QVERIFY(!client.replyOrigin().sslErrors.isEmpty());
    QCOMPARE(client.replyOrigin().certificate, own.certificate());

    // The pin still holds for its own login, on a handshake of its own.
    client.loginPost("127.0.0.1", own.port(), "alice", "secret", pin);
    QTRY_COMPARE_WITH_TIMEOUT(messages.size() + errors.size(), 3, 15000);
    QCOMPARE(messages.size(), 2);
    QTest::qWait(100);
    QStringList bodies;
    for (const TlsPeer::Request &request : own.requests)
        bodies.append(QString::fromUtf8(request.body));
    // Only the two pinned logins reached the peer; the unpinned one wrote nothing.
    QCOMPARE(bodies, QStringList({"userID=alice&userPWD=secret", "userID=alice&userPWD=secret"}));
    // Three connections for three logins: each made its own handshake, even against a keep-alive
    // peer.
    QCOMPARE(own.connections, 3);
}

void tst_zcurl::endpointIsChecked_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("port"); // "peer": the peer's port
    QTest::addColumn<QString>("reason");
    const QString badPort = "The port must be a number from 1 to 65535.";
    const QString badServer = "The server must be a host name or an IP address.";
    // The port rows cover values outside 1 to 65535, trailing letters, an empty port, a number far
    // past the range, and a leading blank or sign.
    for (const char *port : {"0", "65536", "-1", "443abc", "", "9999999999999999", " 443", "+443"})
        QTest::newRow(qPrintable(QStringLiteral("port \"%1\"").arg(port))) << "127.0.0.1" << port << badPort;
    // The server rows cover URL delimiters, user info, an added port, a blank, an unmatched
    // bracket, a bracketed IPv4 address, an empty label, a label starting with a hyphen, and an
    // empty server.
    for (const char *server : {"a/b", "a?b", "a#b", "u@a", "127.0.0.1#x", "127.0.0.1/x?", "127.0.0.1:443", "", "a b",
                               "[::1", "[127.0.0.1]", "a..b", "-a.example"})
        QTest::newRow(qPrintable(QStringLiteral("server \"%1\"").arg(server))) << server << "peer" << badServer;
}

// Only a host name or an address, and a port from 1 to 65535, are dialled;
// anything else sends nothing and says why.
void tst_zcurl::endpointIsChecked()
{
    QFETCH(QString, server);
    QFETCH(QString, port);
    QFETCH(QString, reason);
    // "peer" is replaced by the live port, so server rows fail on the server alone.
    if (port == "peer")
        port = peer.port();
    peer.clearRecords();
    zcurl client;
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    client.loginPost(server, port, "alice", "secret");
    QCOMPARE(errors.size(), 0); // reported later, as every outcome is
    waitForReports(messages, errors);

    QCOMPARE(messages.size(), 0);
    QCOMPARE(errors.size(), 1);
    const QString text = errors.first().first().toString();
    // Stripping the origin's prefix leaves only the reason.
    QCOMPARE(text.mid(client.replyOrigin().prefix.size()), reason);
    // The origin keeps the server and port exactly as given, even when they are refused.
    QCOMPARE(client.replyOrigin().server, server);
    QCOMPARE(client.replyOrigin().port, port);
    // No connection reached the peer.
    QCOMPARE(peer.connections, 0);
}

void tst_zcurl::headerFlood_data()
{
    QTest::addColumn<qint64>("flood");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("limit");
    // One MiB, in bytes.
    const qint64 mib = 1 << 20;
    // 32 MiB sent as 64-byte lines, one every millisecond, under the default time limit.
    QTest::newRow("32 MB of header lines") << 32 * mib << 64 << 1 << int(zcurl::DefaultTimeLimit);
    // With a line length of 0, the whole flood is one header line.
    QTest::newRow("one 32 MB header line") << 32 * mib << 0 << 1 << int(zcurl::DefaultTimeLimit);
    // At 64 bytes every 50 ms, 1 MiB takes 16384 lines and over 13 minutes, so only the 3000 ms
    // limit can end it.
    QTest::newRow("a header line every 50 ms") << mib << 64 << 50 << 3000;
}

// Headers are bounded like the body: a peer that floods them is stopped
// early, within the time limit, without stalling the event loop or
// growing the process.
void tst_zcurl::headerFlood()
{
    QFETCH(qint64, flood);
    QFETCH(int, line);
    QFETCH(int, pause);
    QFETCH(int, limit);
    zcurl client;
    client.setTimeLimit(limit);
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    // The warm-up comes before any measurement, so its costs are left out.
    warmUp(client, messages, errors);
    TlsPeer::Reply reply = TlsPeer::Reply::body(R"({"Policies":{}})");
    reply.headerFlood = flood;
    reply.floodLine = line;
    reply.floodPause = pause;
    peer.script(reply);

    QElapsedTimer sinceTick;
    qint64 maxGap = 0;
    QTimer ticks;
    ticks.setInterval(10);
    // A tick every 10 ms; restart() gives the time since the previous tick, so a large gap shows
    // the event loop was blocked.
    connect(&ticks, &QTimer::timeout, this, [&] {
        maxGap = qMax(maxGap, sinceTick.restart());
    });
    QVERIFY(resetPeakMemory());
    // The resident size before the login, compared below with the peak after it.
    const qint64 before = statusKb("VmRSS");
    QElapsedTimer elapsed;
    elapsed.start();
    sinceTick.start();
    ticks.start();
    client.loginPost("127.0.0.1", peer.port(), "alice", "secret");
    // Waited for without a limit of its own, so the numbers are there even when it fails.
    while (messages.isEmpty() && errors.isEmpty() && elapsed.elapsed() < 600000)
        QTest::qWait(10);
    const qint64 took = elapsed.elapsed();
    ticks.stop();
    // The time since the last tick counts toward the longest gap too.
    maxGap = qMax(maxGap, sinceTick.elapsed());
    // The peak (VmHWM) since the reset, minus the resident size before the login.
    const qint64 growth = statusKb("VmHWM") - before;
    qInfo("outcome after %lld ms, longest event-loop gap %lld ms, peak memory growth %lld kB, %lld header bytes sent, "
          "%s",
          took, maxGap, growth, peer.floodedOut, messages.isEmpty() ? "failure" : "success");

    QCOMPARE(messages.size(), 0);
    QCOMPARE(errors.size(), 1);
    // Allows 2 s beyond the time limit.
    QVERIFY2(took < limit + 2000, qPrintable(QString::number(took)));
    QVERIFY2(maxGap < 1000, qPrintable(QString::number(maxGap)));
    // Peak growth must stay under 8 MiB, counted in kB.
    QVERIFY2(growth < 8 * 1024, qPrintable(QString::number(growth)));
    // The client stopped reading before the peer had pushed 1 MiB of headers.
    QVERIFY(peer.floodedOut < 1024 * 1024);
}

// The TLS library's security checks (a short key, a weak signature) reach
// Qt as errors without a name; the client names them.
void tst_zcurl::unnamedCertificateErrorsAreNamed()
{
    QTemporaryDir dir;
    QProcess openssl;
    openssl.setWorkingDirectory(dir.path());
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:1024", "-sha1", "-nodes", "-days", "2", "-keyout",
                              "key.pem", "-out", "cert.pem", "-subj", "/CN=127.0.0.1"});
    // The test fails if openssl is missing, runs past 30 s or exits non-zero.
    QVERIFY(openssl.waitForFinished(30000) && openssl.exitCode() == 0);
    const QSslCertificate weak = QSslCertificate::fromPath(dir.filePath("cert.pem")).value(0);
    QVERIFY(!weak.isNull());
    // An unnamed error on a short key is worded with the key's length.
    QCOMPARE(zcurl::sslErrorText(QSslError(QSslError::UnspecifiedError, weak)),
             QStringLiteral("The certificate's key is too short (1024 bits)."));
    // The peer's certificate has no short key, so the general text is given.
    QCOMPARE(zcurl::sslErrorText(QSslError(QSslError::UnspecifiedError, peer.certificate())),
             QStringLiteral("The certificate does not meet this system's security requirements."));
    // Errors Qt names get texts of ours, which the catalogues translate;
    // only kinds we do not name keep Qt's.
    QCOMPARE(zcurl::sslErrorText(QSslError(QSslError::HostNameMismatch, weak)),
             QStringLiteral("The certificate was not issued for the server's name or address."));
    // A kind the client has no text for falls back to Qt's own errorString.
    const QSslError unnamed(QSslError::OcspNoResponseFound, weak);
    QCOMPARE(zcurl::sslErrorText(unnamed), unnamed.errorString());
}

void tst_zcurl::answerSize_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("streamed");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<bool>("success");
    const qint64 limit = zcurl::MaxAnswerSize;
    const qint64 gib = qint64(1) << 30;
    // Exactly the limit is accepted, both with a length given and when read until the connection
    // closes.
    QTest::newRow("64 KiB, announced") << QByteArray(limit, 'a') << qint64(0) << true << true;
    QTest::newRow("64 KiB, until closed") << QByteArray(limit, 'a') << qint64(0) << false << true;
    // One byte more is refused either way.
    QTest::newRow("one byte more, announced") << QByteArray(limit + 1, 'a') << qint64(0) << true << false;
    QTest::newRow("one byte more, until closed") << QByteArray(limit + 1, 'a') << qint64(0) << false << false;
    // A single "{" followed by 1 GiB of streamed body.
    QTest::newRow("1 GiB, announced") << QByteArray("{") << gib << true << false;
    QTest::newRow("1 GiB, until closed") << QByteArray("{") << gib << false << false;
}

// Nothing larger than the limit is taken in, whatever the peer announces:
// a 1 GiB answer costs neither the process nor its memory.
void tst_zcurl::answerSize()
{
    QFETCH(QByteArray, body);
    QFETCH(qint64, streamed);
    QFETCH(bool, announced);
    QFETCH(bool, success);
    TlsPeer::Reply reply = TlsPeer::Reply::body(body);
    reply.streamed = streamed;
    reply.announced = announced;
    zcurl client;
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    // Warmed up before the peak is reset, so set-up memory is not counted.
    warmUp(client, messages, errors);
    peer.script(reply);
    QVERIFY(resetPeakMemory());
    const qint64 before = statusKb("VmRSS");
    client.loginPost("127.0.0.1", peer.port(), "alice", "secret");
    waitForReports(messages, errors, 15000);
    const qint64 growth = statusKb("VmHWM") - before;

    QCOMPARE(messages.size(), success ? 1 : 0);
    QCOMPARE(errors.size(), success ? 0 : 1);
    if (success)
        QCOMPARE(messages.first().first().toString().size() - client.replyOrigin().prefix.size(), body.size());
    qInfo("peak memory growth %lld kB, %lld body bytes streamed", growth, peer.streamedOut);
    // A few MB: what one exchange of any size costs (under the address
    // sanitizer, whose quarantine keeps freed buffers, about 4 MB).
    QVERIFY2(growth < 8 * 1024, qPrintable(QString::number(growth)));
    // The peer was stopped long before the end.
    QVERIFY(peer.streamedOut < 1024 * 1024);
}

void tst_zcurl::waitCursorWhileRunning_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::newRow("answer") << "answer";
    QTest::newRow("closed port") << "closed";
    QTest::newRow("unconfirmed peer") << "stranger";
    QTest::newRow("too large") << "large";
    QTest::newRow("time limit") << "silent";
}

// Every request shows the wait cursor until its outcome is reported, and
// only until then, however it ends.
void tst_zcurl::waitCursorWhileRunning()
{
    QFETCH(QString, outcome);
    QString port = peer.port();
    // Two chunks 300 ms apart keep the answering case running long enough for the cursor check
    // below.
    TlsPeer::Reply reply = TlsPeer::Reply::body("{}");
    reply.chunks = {"{", "}"};
    reply.pause = 300;
    if (outcome == "closed")
        port = QString::number(closedLocalPort());
    else if (outcome == "stranger")
        port = stranger.port();
    else if (outcome == "large")
        reply.streamed = 1 << 20;
    else if (outcome == "silent")
        reply.silent = true;
    // Earlier scripts are cleared, so this reply is the one given.
    peer.clearScript();
    peer.script(reply);

    QVERIFY(!QGuiApplication::overrideCursor());
    zcurl client;
    client.setTimeLimit(1000);
    // Starts true, so the check fails if no report runs the handlers.
    bool busyWhenReported = true;
    // Set at each report to whether an override cursor was still shown as the signal was emitted.
    connect(&client, &zcurl::messageReady, this, [&] { busyWhenReported = QGuiApplication::overrideCursor(); });
    connect(&client, &zcurl::errorReady, this, [&] { busyWhenReported = QGuiApplication::overrideCursor(); });
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    // Two overlapping requests: the cursor stays until both are reported.
    client.loginPost("127.0.0.1", port, "alice", "secret");
    client.loginPost("127.0.0.1", port, "bob", "secret");
    QVERIFY(waitCursorShown());
    QTRY_COMPARE_WITH_TIMEOUT(messages.size() + errors.size(), 2, 30000);
    QVERIFY(!busyWhenReported);
    // No override is left after both reports, so every cursor that was shown was taken down.
    QVERIFY(!QGuiApplication::overrideCursor());
    peer.clearScript();
}

void tst_zcurl::waitCursorWhenDestroyed()
{
    TlsPeer::Reply silent;
    silent.silent = true;
    peer.clearRecords();
    // The silent peer keeps the request open.
    peer.script(silent);
    {
        zcurl client;
        client.loginPost("127.0.0.1", peer.port(), "alice", "secret");
        QVERIFY(waitCursorShown());
        // Waits until the peer has the request, so the client is destroyed mid-exchange.
        QTRY_COMPARE_WITH_TIMEOUT(peer.requests.isEmpty(), false, 60000);
    }
    // Destroying the client with a request still open takes its cursor down.
    QVERIFY(!QGuiApplication::overrideCursor());
    // Later tests get no silent reply.
    peer.clearScript();
}

// Failure texts compared verbatim after the prefix.
const QString kCutShort = "The connection ended before the whole answer had arrived.";
const QString kNotHttp = "The server's answer is not valid HTTP.";
const QString kCoded = "The answer is compressed or coded in a way this application does not read.";

void tst_zcurl::answerEnding_data()
{
    QTest::addColumn<bool>("announced");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("reason"); // empty: taken as the answer
    QTest::addColumn<QString>("qtTexts"); // Qt's own catalogue in use, if any
    // Endings are stored as ints for the data column and turned back into TlsPeer::Ending in the
    // test.
    const int tls = TlsPeer::TlsClose;
    const int fin = TlsPeer::Fin;
    const int reset = TlsPeer::Reset;
    // Without a length, only a TLS close makes the body whole; a bare FIN or a reset leaves it cut
    // short.
    QTest::newRow("no length, TLS close") << false << tls << "" << "";
    QTest::newRow("no length, bare FIN") << false << fin << kCutShort << "";
    QTest::newRow("no length, reset") << false << reset << kCutShort << "";
    // With a length, the body is whole once its bytes are in, however the connection then ends.
    QTest::newRow("length given, TLS close") << true << tls << "" << "";
    QTest::newRow("length given, bare FIN after the body") << true << fin << "" << "";
    QTest::newRow("length given, reset after the body") << true << reset << "" << "";
    // The application loads Qt's own catalogue for the user's language, which
    // words the TLS close differently.
    QTest::newRow("no length, TLS close, Qt in German") << false << tls << "" << "qtbase_de";
    QTest::newRow("no length, bare FIN, Qt in German") << false << fin << kCutShort << "qtbase_de";
}

// A body that runs until the connection ends is whole only when the peer
// said so with its TLS close: anyone on the path can end the TCP connection.
void tst_zcurl::answerEnding()
{
    QFETCH(bool, announced);
    QFETCH(int, ending);
    QFETCH(QString, reason);
    QFETCH(QString, qtTexts);
    QTranslator qtCatalogue;
    if (!qtTexts.isEmpty()) {
        // Loads Qt's German catalogue from Qt's translations directory.
        QVERIFY(qtCatalogue.load(qtTexts, QLibraryInfo::location(QLibraryInfo::TranslationsPath)));
        // Before installation the source text comes back, and after it a German one, so these rows
        // run with Qt's TLS messages translated.
        QVERIFY(QCoreApplication::translate("QSslSocket", "The TLS/SSL connection has been closed")
                == QLatin1String("The TLS/SSL connection has been closed"));
        QCoreApplication::installTranslator(&qtCatalogue);
        QVERIFY(QCoreApplication::translate("QSslSocket", "The TLS/SSL connection has been closed")
                != QLatin1String("The TLS/SSL connection has been closed"));
    }
    // Unbalanced JSON on purpose: when accepted, it is reported exactly as sent, so only the way
    // the connection ends decides the outcome.
    const QByteArray half = R"({"Policies":{"DR.EcoPrintRestriction":"PV.On")";
    TlsPeer::Reply reply = TlsPeer::Reply::body(half);
    reply.announced = announced;
    reply.ending = TlsPeer::Ending(ending);
    peer.script(reply);
    zcurl client;
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    client.loginPost("127.0.0.1", peer.port(), "alice", "secret");
    waitForReports(messages, errors);

    const QString prefix = client.replyOrigin().prefix;
    QCOMPARE(messages.size() + errors.size(), 1);
    if (reason.isEmpty()) {
        QCOMPARE(errors.size(), 0);
        QCOMPARE(messages.first().first().toString(), prefix + QString::fromUtf8(half));
    } else {
        QCOMPARE(messages.size(), 0);
        QCOMPARE(errors.first().first().toString(), prefix + reason);
    }
}

void tst_zcurl::strictHttp_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("result"); // the body taken, or the reason of the failure
    // Pieces shared by the rows: a JSON content type, a two-byte body, a sized header block and a
    // chunked one.
    const QByteArray json = "Content-Type: application/json\r\n";
    const QByteArray body = "{}";
    const QByteArray sized = json + "Content-Length: 2\r\n\r\n" + body;
    const QByteArray chunked = json + "Transfer-Encoding: chunked\r\n\r\n";
    QTest::newRow("HTTP/1.1") << "HTTP/1.1 200 OK\r\n" + sized << "{}";
    // HTTP/1.0 without a length is read until the connection closes.
    QTest::newRow("HTTP/1.0, until closed") << "HTTP/1.0 200 OK\r\n" + json + "\r\n" + body << "{}";
    QTest::newRow("no reason phrase") << "HTTP/1.1 200\r\n" + sized << "{}";
    // Only versions 1.0 and 1.1 are accepted.
    QTest::newRow("HTTP/1.7") << "HTTP/1.7 200 OK\r\n" + sized << kNotHttp;
    QTest::newRow("HTTP/1.10") << "HTTP/1.10 200 OK\r\n" + sized << kNotHttp;
    // The status must be three digits from 100 to 599: 099 and 020 are below, 20 is too short, 600
    // is above and 2000 is too long.
    QTest::newRow("status 099") << "HTTP/1.1 099 OK\r\n" + sized << kNotHttp;
    QTest::newRow("status 020") << "HTTP/1.1 020 OK\r\n" + sized << kNotHttp;
    QTest::newRow("status 20") << "HTTP/1.1 20 OK\r\n" + sized << kNotHttp;
    QTest::newRow("status 600") << "HTTP/1.1 600 OK\r\n" + sized << kNotHttp;
    QTest::newRow("status 2000") << "HTTP/1.1 2000 OK\r\n" + sized << kNotHttp;
    // Chunk sizes are bare hex digits; leading zeros are allowed, and an extension after ';' is
    // skipped.
    QTest::newRow("chunk size 2") << "HTTP/1.1 200 OK\r\n" + chunked + "2\r\n{}\r\n0\r\n\r\n" << "{}";
    QTest::newRow("chunk size 02, extension")
        << "HTTP/1.1 200 OK\r\n" + chunked + "02 ;a=\"b\"\r\n{}\r\n0\r\n\r\n" << "{}";
    // A 0x prefix, a NUL, a leading blank or a sign spoils the size.
    QTest::newRow("chunk size 0x2") << "HTTP/1.1 200 OK\r\n" + chunked + "0x2\r\n{}\r\n0\r\n\r\n" << kNotHttp;
    QTest::newRow("chunk size 2<NUL>zz")
        << "HTTP/1.1 200 OK\r\n" + chunked + "2" + '\0' + "zz\r\n{}\r\n0\r\n\r\n" << kNotHttp;
    QTest::newRow("chunk size after a blank") << "HTTP/1.1 200 OK\r\n" + chunked + " 2\r\n{}\r\n0\r\n\r\n" << kNotHttp;
    QTest::newRow("chunk size +2") << "HTTP/1.1 200 OK\r\n" + chunked + "+2\r\n{}\r\n0\r\n\r\n" << kNotHttp;
    // The identity coding alone is accepted; any other coding, even after identity, is refused
    // with kCoded.
    QTest::newRow("Content-Encoding: identity")
        << "HTTP/1.1 200 OK\r\nContent-Encoding: identity\r\n" + sized << "{}";
    // Well-formed, but in a coding the request did not ask for.
    QTest::newRow("Content-Encoding: gzip") << "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n" + sized << kCoded;
    QTest::newRow("Content-Encoding: identity, br")
        << "HTTP/1.1 200 OK\r\nContent-Encoding: identity, br\r\n" + sized << kCoded;
    QTest::newRow("Transfer-Encoding: gzip, chunked")
        << "HTTP/1.1 200 OK\r\n" + json + "Transfer-Encoding: gzip, chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"
        << kCoded;
    QTest::newRow("Transfer-Encoding: gzip") << "HTTP/1.1 200 OK\r\n" + json + "Transfer-Encoding: gzip\r\n\r\n{}"
                                             << kCoded;
    // A parameter on chunked is not valid HTTP.
    QTest::newRow("Transfer-Encoding: chunked;x") << "HTTP/1.1 200 OK\r\n" + json + "Transfer-Encoding: chunked;x\r\n\r\n{}"
                                                  << kNotHttp;
    // Two Transfer-Encoding lines are refused rather than combined.
    QTest::newRow("two Transfer-Encoding lines")
        << "HTTP/1.1 200 OK\r\n" + json + "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"
        << kNotHttp;
    // Chunked coding is refused in an HTTP/1.0 answer.
    QTest::newRow("HTTP/1.0, chunked") << "HTTP/1.0 200 OK\r\n" + chunked + "2\r\n{}\r\n0\r\n\r\n" << kNotHttp;
    // A line that starts with a blank continues the one before (obsolete
    // folding): it adds nothing, least of all a header that frames the body.
    QTest::newRow("folded line after the status line")
        << "HTTP/1.1 200 OK\r\n Content-Length: 5\r\n" + json + "\r\n" + body << "{}";
    // The tab-folded length of 5 is ignored, and the real "Content-Length: 2" frames the body.
    QTest::newRow("folded line after a header, tab")
        << "HTTP/1.1 200 OK\r\n" + json + "\tContent-Length: 5\r\nContent-Length: 2\r\n\r\n" + body << "{}";
    // sized.mid(json.size()) drops the content type from sized, leaving "Content-Length:
    // 2\r\n\r\n{}".
    QTest::newRow("folded line without a colon") << "HTTP/1.1 200 OK\r\n" + json + " folded\r\n" + sized.mid(json.size())
                                                 << "{}";
}

// Only what HTTP/1.0 and 1.1 allow is read as an answer.
void tst_zcurl::strictHttp()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, result);
    // The bytes go out exactly as given, status line included.
    peer.script(TlsPeer::Reply::verbatim(answer));
    zcurl client;
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    client.loginPost("127.0.0.1", peer.port(), "alice", "secret");
    waitForReports(messages, errors);

    QCOMPARE(messages.size() + errors.size(), 1);
    const QString reported = (messages.isEmpty() ? errors : messages).first().first().toString();
    // Either the body or the failure reason follows the prefix.
    QCOMPARE(reported, client.replyOrigin().prefix + result);
}

void tst_zcurl::chunkFraming_data()
{
    QTest::addColumn<int>("chunks");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("extension"); // bytes of extension on each chunk-size line
    QTest::addColumn<bool>("success");
    // 64 chunks of 1024 bytes make a 65536-byte body. Each size line "400\r\n" is 5 bytes, so the
    // framing is 64·5 + 2·64 = 448 bytes.
    QTest::newRow("64 KiB in 1 KiB chunks") << 64 << 1024 << 0 << true;
    // The size line "1\r\n" is 3 bytes, so the framing is 2000·3 + 4000 = 10000 bytes, under 32
    // KiB.
    QTest::newRow("2000 one-byte chunks") << 2000 << 1 << 0 << true;
    // The size line is "1;", 199 'e' and CRLF, 203 bytes in all, so the framing is 300·203 + 600 =
    // 61500 bytes, past 32 KiB.
    QTest::newRow("300 one-byte chunks, 200-byte extensions") << 300 << 1 << 200 << false;
    QTest::newRow("60000 one-byte chunks, 250-byte extensions") << 60000 << 1 << 250 << false;
}

// The chunk framing counts against the header budget: a body cut into tiny
// chunks with long extensions costs no more than its headers may.
void tst_zcurl::chunkFraming()
{
    QFETCH(int, chunks);
    QFETCH(int, size);
    QFETCH(int, extension);
    QFETCH(bool, success);
    // The extension length counts the ';' itself, so each extension takes exactly extension bytes.
    const QByteArray sizeLine = QByteArray::number(size, 16) + (extension ? ";" + QByteArray(extension - 1, 'e') : "")
                                + "\r\n";
    const QByteArray chunk = sizeLine + QByteArray(size, 'a') + "\r\n";
    QByteArray answer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Reserved once, since the 60000-chunk row appends 60000 times.
    answer.reserve(answer.size() + chunks * chunk.size() + 5);
    for (int i = 0; i < chunks; ++i)
        answer += chunk;
    // A zero-size chunk and an empty trailer end the body.
    answer += "0\r\n\r\n";
    peer.script(TlsPeer::Reply::verbatim(answer));
    zcurl client;
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    QElapsedTimer elapsed;
    elapsed.start();
    client.loginPost("127.0.0.1", peer.port(), "alice", "secret");
    QTRY_VERIFY_WITH_TIMEOUT(messages.size() + errors.size() > 0, 60000);
    // The framing count is the size lines plus the CRLF after each chunk's data.
    qInfo("%lld framing bytes offered, outcome after %lld ms: %s", qint64(chunks) * sizeLine.size() + 2 * chunks,
          elapsed.elapsed(), messages.isEmpty() ? "failure" : "success");
    QTest::qWait(100);

    QCOMPARE(messages.size() + errors.size(), 1);
    if (success) {
        // The body length is chunks × size, for example 65536 in the first row.
        QCOMPARE(messages.first().first().toString().size() - client.replyOrigin().prefix.size(), chunks * size);
    } else {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().first().toString(),
                 client.replyOrigin().prefix
                     + QStringLiteral("The headers and chunk framing of the answer are larger than 32 KiB."));
    }
}

void tst_zcurl::addressSpellings_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("host"); // empty: refused
    // Leading zeros are read as decimal, not octal: 010 is 10.
    QTest::newRow("010.000.000.001") << "010.000.000.001" << "10.0.0.1";
    QTest::newRow("192.168.001.010") << "192.168.001.010" << "192.168.1.10";
    QTest::newRow("127.0.0.1") << "127.0.0.1" << "127.0.0.1";
    QTest::newRow("255.255.255.255") << "255.255.255.255" << "255.255.255.255";
    // Refused spellings: a lone number, hex parts, fewer than four parts, a fifth part, a part
    // above 255, a four-digit part, a dot at either end, or an empty part.
    for (const char *server : {"0", "80", "0x7f.1", "2130706433", "127.1", "1.2.3", "1.2.3.4.5", "256.0.0.1",
                               "0x7f.0.0.1", "1.2.3.0x4", "0177.0.0.1", "0x10", "1.2.3.4.", ".1.2.3.4", "1..2.3"})
        QTest::newRow(server) << server << "";
    QTest::newRow("::1") << "::1" << "::1";
    QTest::newRow("[::1]") << "[::1]" << "::1";
    // An IPv6 zone id is kept.
    QTest::newRow("IPv6 with a zone id") << "fe80::1%eth0" << "fe80::1%eth0";
    QTest::newRow("zone id of letters, digits, dot, hyphen, underscore") << "[fe80::1%v_l-1.2]" << "fe80::1%v_l-1.2";
    // A zone id containing CR LF is refused, so nothing in the server name can reach the request's
    // header lines.
    QTest::newRow("zone id with CR LF and a header") << "::1%lo\r\nX-Injected: 1" << "";
    QTest::newRow("zone id with a blank") << "::1%lo x" << "";
    QTest::newRow("empty zone id") << "::1%" << "";
    // Host names are lowercased.
    QTest::newRow("host name") << "Quorvane-1.Example" << "quorvane-1.example";
    // A trailing root dot is dropped.
    QTest::newRow("host name with the root dot") << "quorvane.example." << "quorvane.example";
    QTest::newRow("one label") << "quorvane" << "quorvane";
    // An underscore is refused in a host name, though a zone id may contain one.
    QTest::newRow("underscore") << "quor_vane.example" << "";
    // Digit labels followed by a name make a host name, not an address.
    QTest::newRow("digits before a name") << "1.2.3.example" << "1.2.3.example";
}

// One spelling per endpoint: what is dialled, and what a pin is stored and
// matched under, is the decimal reading or nothing.
void tst_zcurl::addressSpellings()
{
    QFETCH(QString, server);
    QFETCH(QString, host);
    LoginOrigin::Failure failure = LoginOrigin::NoFailure;
    // Any valid port would do here; only the host is checked.
    const LoginEndpoint endpoint = zcurl::endpoint(server, "443", &failure);
    QCOMPARE(endpoint.host, host);
    QCOMPARE(failure, host.isEmpty() ? LoginOrigin::BadServer : LoginOrigin::NoFailure);
    QCOMPARE(endpoint.isValid(), !host.isEmpty());
    if (host.isEmpty())
        return;
    // The other spellings of what it names name it too.
    QCOMPARE(zcurl::endpoint(endpoint.host, "443").host, host);
}

// A padded address reaches the peer at its decimal reading: 127.0.0.10,
// where an octal reading would dial 127.0.0.8.
void tst_zcurl::paddedAddressDialsItsDecimalReading()
{
    TlsPeer own;
    QVERIFY2(own.start(QHostAddress("127.0.0.10"), TlsPeer::WrongName), qPrintable(own.problem));
    zcurl client;
    QSignalSpy messages(&client, &zcurl::messageReady);
    QSignalSpy errors(&client, &zcurl::errorReady);
    // Pinned to its own certificate, since that certificate carries another name.
    client.loginPost("127.000.000.010", own.port(), "alice", "secret", zcurl::fingerprint(own.certificate()));
    waitForReports(messages, errors);
    QCOMPARE(errors.size(), 0);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(own.requests.size(), 1);
    // The Host header carries the decimal reading, followed by the port.
    QCOMPARE(own.requests.first().header("Host"), "127.0.0.10:" + own.port().toUtf8());
    QCOMPARE(client.replyOrigin().endpoint.host, QStringLiteral("127.0.0.10"));
}

// QTEST_MAIN creates the application object that the override cursor needs and runs every test
// slot.
QTEST_MAIN(tst_zcurl)
#include "tst_zcurl.moc"
