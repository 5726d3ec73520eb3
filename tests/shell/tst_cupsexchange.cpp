#include "cupsclock.h"
#include "cupsconnection.h"
#include "cupsexchange.h"
#include "cupsforwarder.h"
#include "cupsqueues_fixture.h"
#include "ppdfile.h"
#include "queueppd.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

// Questions to the real cupsd behind the forwarder, as the window and the
// privileged tool ask them: each ends within its bound whatever the server
// does, a body counts only when whole, and what CUPS said is told in its words.
class tst_CupsExchange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void bodyCutShortIsNoAnswer_data();
    void bodyCutShortIsNoAnswer();
    void refusalsKeepCupsWords_data();
    void refusalsKeepCupsWords();
    void ownFailureIsNoSilence();
    void unreadableListingIsToldOnce_data();
    void unreadableListingIsToldOnce();
    void serverGoneAfterAnAnswerEndsWithinBound_data();
    void serverGoneAfterAnAnswerEndsWithinBound();
    void interruptEndsAConnectAtOnce();
    void serverLostLateEndsWithinOneBound();
    void encryptionHandshakeEndsWithinBound_data();
    void encryptionHandshakeEndsWithinBound();
    void encryptionWorks_data();
    void encryptionWorks();
    void upgradedFrontFallsSilent_data();
    void upgradedFrontFallsSilent();
    void plainServerWhereTlsIsExpected_data();
    void plainServerWhereTlsIsExpected();

private:
    static QString demoPpd() { return qEnvironmentVariable("QB_FIXTURES") + QLatin1String("/demo/velmora-qb8060ci.ppd"); }
    std::unique_ptr<CupsExchange> exchange(http_encryption_t encryption = HTTP_ENCRYPTION_IF_REQUESTED) const
    {
        return std::make_unique<CupsExchange>("127.0.0.1", cups->port().toInt(), int(encryption));
    }
    // A client that asks for TLS from the start (CupsForwarder::hangEncryption).
    static bool encryptedFromTheStart(const QString &how) { return how == QLatin1String("always, silent"); }
    static ipp_t *listingRequest()
    {
        ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
        return request;
    }
    static long long after(int ms) { return CupsClock::nowMs() + ms; }
    // The bytes of a PPD download as the exchange leaves them in its file.
    static QByteArray fileBytes(int fd)
    {
        QByteArray bytes;
        char buffer[8192];
        ::lseek(fd, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, int(n));
        return bytes;
    }

    TestQueues queues;
    QString queue;
    QByteArray ppdBytes;
    std::unique_ptr<CupsForwarder> cups;
};

void tst_CupsExchange::initTestCase()
{
    queue = TestQueues::uniqueName("qb_exchange");
    QVERIFY(queues.add(queue, demoPpd()));
    QFile ppd(demoPpd());
    QVERIFY(ppd.open(QIODevice::ReadOnly));
    ppdBytes = ppd.readAll();
}

void tst_CupsExchange::init()
{
    cups.reset(new CupsForwarder);
    QVERIFY2(cups->isRunning(), qPrintable(cups->problem()));
}

void tst_CupsExchange::cleanup()
{
    cups.reset();
}

void tst_CupsExchange::bodyCutShortIsNoAnswer_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("cuts");
    QTest::addColumn<bool>("answered");
    for (int bytes : {300, 3000}) {
        QTest::addRow("every answer cut after %d bytes", bytes) << bytes << 1000 << false;
        QTest::addRow("the first answer cut after %d bytes", bytes) << bytes << 1 << true;
    }
}

// A server that announces the whole PPD and closes after part of it: asked
// again on a new connection; whole at last, or no answer within the bound.
void tst_CupsExchange::bodyCutShortIsNoAnswer()
{
    QFETCH(int, bytes);
    QFETCH(int, cuts);
    QFETCH(bool, answered);
    QVERIFY(cups->shortBody(CupsForwarder::ppdDownload(queue), cuts, bytes));
    char name[1024];
    const int fd = cupsTempFd(name, sizeof name);
    QVERIFY(fd >= 0);
    ::unlink(name);
    const auto asker = exchange();
    QElapsedTimer clock;
    clock.start();
    const CupsExchange::Reply reply = asker->get(("/printers/" + queue.toUtf8() + ".ppd").constData(), fd, after(3500));
    const qint64 took = clock.elapsed();
    const QByteArray body = fileBytes(fd);
    ::close(fd);
    const int asked = cups->count();
    qInfo("cut after %d bytes: outcome %d, %d bytes kept, %d requests, %lld ms", bytes, int(reply.outcome), body.size(),
          asked, took);
    QVERIFY2(took < 3500 + 300, qPrintable(QString::number(took)));
    if (answered) {
        QCOMPARE(reply.outcome, CupsExchange::Outcome::Answered);
        QCOMPARE(body, ppdBytes);
        QCOMPARE(asked, 2);
    } else {
        QCOMPARE(reply.outcome, CupsExchange::Outcome::Unanswered);
        QVERIFY(asked > 2);
    }
    // The window's fetch, which opens the PPD as it comes: the part a cut try
    // sent is forgotten, and the whole PPD opens; or it has none, and tells
    // the action CUPS did not answer.
    QVERIFY(cups->normal());
    QVERIFY(cups->shortBody(CupsForwarder::ppdDownload(queue), cuts, bytes));
    const CupsWaitLimit limit;
    const QueuePpd ppd(queue);
    if (answered) {
        QVERIFY(ppd.ppd());
        QCOMPARE(ppd.reply(), CupsReply::Answered);
        const PpdFile whole(demoPpd());
        QVERIFY(whole.isOpen());
        QStringList keywords;
        for (int g = 0; g < whole.ppd()->num_groups; ++g) {
            for (int o = 0; o < whole.ppd()->groups[g].num_options; ++o)
                keywords.append(QString::fromUtf8(whole.ppd()->groups[g].options[o].keyword));
        }
        QCOMPARE(ppd.topLevelKeywords(), keywords);
        QCOMPARE(ppd.ppd()->num_consts, whole.ppd()->num_consts);
        QCOMPARE(ppd.ppd()->num_attrs, whole.ppd()->num_attrs);
        QVERIFY(!CupsWaitLimit::serverSilent());
    } else {
        QVERIFY(!ppd.ppd());
        QCOMPARE(ppd.reply(), CupsReply::Unanswered);
        QVERIFY(CupsWaitLimit::serverSilent());
        QVERIFY(CupsWaitLimit::refusal().isEmpty());
    }
}

void tst_CupsExchange::refusalsKeepCupsWords_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("download");
    QTest::addColumn<QString>("words");
    const QString password = QStringLiteral("CUPS asks for a user name and password that this application does not send.");
    QTest::newRow("download forbidden") << 403 << true << "403 Forbidden";
    QTest::newRow("download server error") << 500 << true << "500 Internal Server Error";
    QTest::newRow("download unavailable") << 503 << true << "503 Service Unavailable";
    QTest::newRow("download asks a password") << 401 << true << password;
    QTest::newRow("download redirected")
        << 307 << true
        << QStringLiteral("The printing system (CUPS) redirects the request to another address, which this "
                          "application does not follow\u00a0(HTTP\u00a0307).");
    QTest::newRow("listing asks a password") << 401 << false << password;
    QTest::newRow("listing unavailable") << 503 << false << "503 Service Unavailable";
    QTest::newRow("listing redirected")
        << 308 << false
        << QStringLiteral("The printing system (CUPS) redirects the request to another address, which this "
                          "application does not follow\u00a0(HTTP\u00a0308).");
    // What a front before CUPS answers for it; libcups has no words for these.
    QTest::newRow("download, bad gateway") << 502 << true << "502 Bad Gateway";
    QTest::newRow("listing, bad gateway") << 502 << false << "502 Bad Gateway";
    QTest::newRow("listing, gateway timeout") << 504 << false << "504 Gateway Timeout";
    QTest::newRow("listing, request timeout") << 408 << false << "408 Request Timeout";
    QTest::newRow("download, too many requests") << 429 << true << "429 Too Many Requests";
}

// An HTTP error status is CUPS's refusal, told once in its words (a password
// it asks for in ours, never libcups' internal status), and not asked again.
void tst_CupsExchange::refusalsKeepCupsWords()
{
    QFETCH(int, code);
    QFETCH(bool, download);
    QFETCH(QString, words);
    QVERIFY(cups->status(download ? CupsForwarder::ppdDownload(queue) : CupsForwarder::printerListing(), code));
    const CupsWaitLimit limit;
    QElapsedTimer clock;
    clock.start();
    if (download) {
        const QueuePpd ppd(queue);
        QCOMPARE(ppd.reply(), CupsReply::Refused);
    } else {
        CupsConnection connection;
        const IppAnswer answer = connection.ask([] { return listingRequest(); });
        QCOMPARE(answer.reply(), CupsReply::Refused);
        QCOMPARE(answer.refusal(), words);
    }
    QCOMPARE(CupsWaitLimit::refusal(), words);
    QVERIFY(!CupsWaitLimit::refusal().contains(QLatin1String("1000")));
    QCOMPARE(cups->count(), 1);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

// The body has nowhere to go on our side: a failure of ours, in its words,
// asked once; the server is neither silent nor gone.
void tst_CupsExchange::ownFailureIsNoSilence()
{
    const QByteArray resource = "/printers/" + queue.toUtf8() + ".ppd";
    const int readOnly = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    QVERIFY(readOnly >= 0);
    const auto closeIt = qScopeGuard([readOnly] { ::close(readOnly); });
    const CupsExchange::Reply reply = exchange()->get(resource.constData(), readOnly, after(3500));
    QCOMPARE(reply.outcome, CupsExchange::Outcome::Failed);
    QCOMPARE(QString::fromStdString(reply.words), QString::fromLocal8Bit(std::strerror(EBADF)));
    QVERIFY(!reply.timedOut);
    QCOMPARE(cups->count(), 1);
    const CupsWaitLimit limit;
    CupsConnection connection;
    QString words;
    bool notFound = false;
    QElapsedTimer clock;
    clock.start();
    const CupsReply got = connection.get(resource.constData(), readOnly, QDeadlineTimer(3500), &words, &notFound);
    qInfo("reply %d in %lld ms: %s", int(got), clock.elapsed(), qPrintable(words));
    QCOMPARE(got, CupsReply::Failed);
    QCOMPARE(words, QString::fromLocal8Bit(std::strerror(EBADF)));
    QVERIFY(!connection.unreachable());
    QVERIFY(!connection.timedOut());
    QVERIFY(!CupsWaitLimit::serverSilent());
    QVERIFY(!CupsWaitLimit::unreachable());
    QCOMPARE(cups->count(), 1);
}

void tst_CupsExchange::unreadableListingIsToldOnce_data()
{
    QTest::addColumn<bool>("adjustLength");
    QTest::newRow("half the body, its length announced") << true;
    QTest::newRow("half the body, the whole length announced") << false;
}

// Half a CUPS-Get-Printers answer: announced as whole it is an answer that
// cannot be read, told once and not asked again; short of its announced
// length it is no answer, asked again only within the bound.
void tst_CupsExchange::unreadableListingIsToldOnce()
{
    QFETCH(bool, adjustLength);
    QVERIFY(cups->halve(CupsForwarder::printerListing(), adjustLength));
    const CupsWaitLimit limit;
    CupsConnection connection;
    QElapsedTimer clock;
    clock.start();
    const IppAnswer answer = connection.ask([] { return listingRequest(); });
    const qint64 took = clock.elapsed();
    const int asked = cups->count();
    qInfo("%s: reply %d, %d requests, %lld ms, words \"%s\"", adjustLength ? "adjusted" : "kept", int(answer.reply()),
          asked, took, qPrintable(CupsWaitLimit::refusal()));
    QVERIFY(CupsWaitLimit::serverSilent());
    if (adjustLength) {
        QCOMPARE(answer.reply(), CupsReply::Refused);
        QVERIFY(CupsWaitLimit::unreadable());
        QVERIFY(!CupsWaitLimit::refusal().isEmpty());
        QCOMPARE(asked, 1);
        QVERIFY2(took < 1000, qPrintable(QString::number(took)));
    } else {
        QCOMPARE(answer.reply(), CupsReply::Unanswered);
        QVERIFY(!CupsWaitLimit::unreadable());
        QVERIFY2(took < CupsConnection::kOperationMs + 300, qPrintable(QString::number(took)));
    }
}

void tst_CupsExchange::serverGoneAfterAnAnswerEndsWithinBound_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("426, then nothing accepted") << "upgrade";
    QTest::newRow("Connection: close, then nothing accepted") << "close";
}

// libcups would reconnect on its own for 30 s here; our question ends within
// its bound, and knows it found no server to connect to.
void tst_CupsExchange::serverGoneAfterAnAnswerEndsWithinBound()
{
    QFETCH(QString, how);
    const QString listing = CupsForwarder::printerListing();
    if (how == QLatin1String("upgrade"))
        QVERIFY(cups->upgrade(listing, 1, true));
    else
        QVERIFY(cups->closeAll() && cups->deafAfter(listing, 1));
    const auto asker = exchange();
    // The answer that closed (or the 426) comes first; the next question
    // meets a server that accepts nothing.
    CupsExchange::Reply first = asker->ipp([] { return listingRequest(); }, "/", after(3500));
    QElapsedTimer clock;
    clock.start();
    CupsExchange::Reply reply = asker->ipp([] { return listingRequest(); }, "/", after(3500));
    const qint64 took = clock.elapsed();
    qInfo("%s: first %d, then %d after %lld ms", qPrintable(how), int(first.outcome), int(reply.outcome), took);
    if (how == QLatin1String("close"))
        QCOMPARE(first.outcome, CupsExchange::Outcome::Answered);
    QCOMPARE(reply.outcome, CupsExchange::Outcome::Unanswered);
    QVERIFY(reply.timedOut);
    QVERIFY(asker->lastConnectFailed());
    QVERIFY2(took < 3500 + 300, qPrintable(QString::number(took)));
}

// Another thread (the watch at a termination signal, the tool's at its
// deadline) ends a connect that the server never answers.
void tst_CupsExchange::interruptEndsAConnectAtOnce()
{
    QVERIFY(cups->deaf());
    const auto asker = exchange();
    QElapsedTimer clock;
    clock.start();
    std::thread stopper([&] {
        QThread::msleep(300);
        asker->interrupt();
    });
    const CupsExchange::Reply reply = asker->ipp([] { return listingRequest(); }, "/", after(30000));
    const qint64 took = clock.elapsed();
    stopper.join();
    QCOMPARE(reply.outcome, CupsExchange::Outcome::Unanswered);
    QVERIFY2(took < 300 + 250, qPrintable(QString::number(took)));
}

// An answer 3.3 s late whose server goes at 3.2 s: the new connection the
// close calls for, and its wait, stay within the question's one bound.
void tst_CupsExchange::serverLostLateEndsWithinOneBound()
{
    QVERIFY(cups->slow(CupsForwarder::printerListing(), 3300));
    std::thread loser([this] {
        QThread::msleep(3200);
        QFile control(cups->controlFile());
        if (control.open(QIODevice::Append))
            control.write("deaf\ndrop\n");
    });
    const CupsWaitLimit limit;
    CupsConnection connection;
    QElapsedTimer clock;
    clock.start();
    const IppAnswer answer = connection.ask([] { return listingRequest(); });
    const qint64 took = clock.elapsed();
    loser.join();
    qInfo("server lost at 3.2 s: reply %d after %lld ms", int(answer.reply()), took);
    QCOMPARE(answer.reply(), CupsReply::Unanswered);
    QVERIFY2(took <= CupsConnection::kOperationMs + 100, qPrintable(QString::number(took)));
}

void tst_CupsExchange::encryptionHandshakeEndsWithinBound_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("interruptMs");
    const struct
    {
        const char *how;
        const char *name;
    } ways[] = {
        {"always, silent", "Encryption Always, a server that accepts and says nothing"},
        {"upgrade silent", "426, 101, then silence"},
        {"upgrade continue 100", "426, then 100 Continue every 100 ms"},
        {"upgrade trickle 100", "426, then the 101's header lines a byte every 100 ms"},
    };
    for (const auto &way : ways) {
        QTest::addRow("%s, the window's question with a 2 s bound", way.name) << way.how << 0;
        QTest::addRow("%s, interrupted at 0.5 s", way.name) << way.how << 500;
    }
}

// A server that takes the connection and then leaves the upgrade to TLS or
// its handshake hanging, silent or a little at a time: the window's question
// ends by its bound (its watch shuts the socket down), and the exchange at
// once when interrupted (a termination signal, the tool's deadline), never by
// libcups' 10 s of its own or the server's end.
void tst_CupsExchange::encryptionHandshakeEndsWithinBound()
{
    QFETCH(QString, how);
    QFETCH(int, interruptMs);
    QVERIFY(cups->hangEncryption(how));
    const http_encryption_t encryption =
        encryptedFromTheStart(how) ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED;
    QElapsedTimer clock;
    qint64 took = -1;
    if (interruptMs > 0) {
        const auto asker = exchange(encryption);
        clock.start();
        std::thread stopper([&] {
            QThread::msleep(interruptMs);
            asker->interrupt();
        });
        const CupsExchange::Reply reply = asker->ipp([] { return listingRequest(); }, "/", after(30000));
        took = clock.elapsed();
        stopper.join();
        qInfo("%s: outcome %d after %lld ms", qPrintable(how), int(reply.outcome), took);
        QCOMPARE(reply.outcome, CupsExchange::Outcome::Unanswered);
        QVERIFY(reply.timedOut);
        // Not one request went through: no connection counts as made.
        QVERIFY(asker->lastConnectFailed());
    } else {
        // The window's connection reads the encryption as libcups gives it to this thread.
        cupsSetEncryption(encryption);
        const CupsWaitLimit limit;
        CupsConnection connection;
        clock.start();
        const IppAnswer answer = connection.ask([] { return listingRequest(); }, "/", QDeadlineTimer(2000));
        took = clock.elapsed();
        cupsSetEncryption(http_encryption_t(-1));
        qInfo("%s: reply %d after %lld ms", qPrintable(how), int(answer.reply()), took);
        QCOMPARE(answer.reply(), CupsReply::Unanswered);
        QVERIFY(connection.timedOut());
        // Told as a server that cannot be reached: nothing was asked of it.
        QVERIFY(connection.unreachable());
        QVERIFY(CupsWaitLimit::serverSilent());
    }
    const int due = interruptMs > 0 ? interruptMs : 2000;
    QVERIFY2(took < due + 300, qPrintable(QString::number(took)));
    QVERIFY(cups->normal());
}

void tst_CupsExchange::encryptionWorks_data()
{
    QTest::addColumn<int>("encryption");
    QTest::addColumn<bool>("upgradeFirst");
    QTest::addColumn<int>("connections");
    QTest::newRow("a server that asks for it (426)") << int(HTTP_ENCRYPTION_IF_REQUESTED) << true << 2;
    QTest::newRow("Encryption Always") << int(HTTP_ENCRYPTION_ALWAYS) << false << 1;
    QTest::newRow("Encryption Required") << int(HTTP_ENCRYPTION_REQUIRED) << false << 1;
}

// The control: a server reachable over TLS answers, whether the client asks
// for TLS from the start, upgrades to it, or the server asks for it (426).
void tst_CupsExchange::encryptionWorks()
{
    QFETCH(int, encryption);
    QFETCH(bool, upgradeFirst);
    QFETCH(int, connections);
    if (upgradeFirst)
        QVERIFY(cups->upgrade(CupsForwarder::printerListing(), 1, false));
    const auto asker = exchange(http_encryption_t(encryption));
    for (int round = 0; round < 2; ++round) {
        const CupsExchange::Reply reply = asker->ipp([] { return listingRequest(); }, "/", after(3500));
        QCOMPARE(reply.outcome, CupsExchange::Outcome::Answered);
        bool listed = false;
        for (ipp_attribute_t *attr = ippFindAttribute(reply.ipp, "printer-name", IPP_TAG_NAME); attr;
             attr = ippFindNextAttribute(reply.ipp, "printer-name", IPP_TAG_NAME))
            listed = listed || QString::fromUtf8(ippGetString(attr, 0, nullptr)) == queue;
        QVERIFY(listed);
    }
    // The second question goes on the encrypted connection of the first.
    QCOMPARE(asker->connectionsOpened(), connections);
}

void tst_CupsExchange::upgradedFrontFallsSilent_data()
{
    QTest::addColumn<QString>("front");
    QTest::addColumn<bool>("interrupt");
    QTest::newRow("still accepting, the question's 2 s bound") << "tls-front silent" << false;
    QTest::newRow("still accepting, interrupted") << "tls-front silent" << true;
    QTest::newRow("accepting nothing more, the question's 2 s bound") << "tls-front deaf" << false;
    QTest::newRow("accepting nothing more, interrupted") << "tls-front deaf" << true;
}

// Encryption Required: the front answers the upgrade and makes the handshake,
// then the answer to OPTIONS never comes. The question ends by its bound, or
// at once when interrupted (a termination signal), on the one connection it
// opened: none is opened after the cut, by us or by libcups on its own.
void tst_CupsExchange::upgradedFrontFallsSilent()
{
    QFETCH(QString, front);
    QFETCH(bool, interrupt);
    const int boundMs = 2000;
    QVERIFY(cups->front(front));
    const CupsForwarder::Tally before = cups->tally();
    QVERIFY(before.connections >= 0);
    const auto asker = exchange(HTTP_ENCRYPTION_REQUIRED);
    QElapsedTimer clock;
    clock.start();
    CupsExchange::Reply reply;
    std::atomic<qint64> took{-1};
    std::thread asking([&] {
        reply = asker->ipp([] { return listingRequest(); }, "/", after(boundMs));
        took = clock.elapsed();
    });
    bool handshook = true;
    qint64 interruptedAt = -1;
    if (interrupt) {
        handshook = QTest::qWaitFor([&] { return cups->tally().handshakes > before.handshakes || took >= 0; }, 10000)
            && took < 0;
        interruptedAt = clock.elapsed();
        asker->interrupt();
    }
    asking.join();
    QVERIFY2(handshook, "the front made no handshake before the question ended");
    // Time for a connection opened after the question to reach the front.
    QTest::qWait(1000);
    const CupsForwarder::Tally after = cups->tally();
    qInfo("%s: outcome %d after %lld ms (interrupted at %lld ms); %d connections, %d handshakes", qPrintable(front),
          int(reply.outcome), qint64(took), interruptedAt, after.connections - before.connections,
          after.handshakes - before.handshakes);
    QCOMPARE(reply.outcome, CupsExchange::Outcome::Unanswered);
    QVERIFY(reply.timedOut);
    const qint64 due = interrupt ? interruptedAt : boundMs;
    QVERIFY2(took < due + 300, qPrintable(QString::number(took)));
    QCOMPARE(after.handshakes - before.handshakes, 1);
    QCOMPARE(after.connections - before.connections, 1);
}

void tst_CupsExchange::plainServerWhereTlsIsExpected_data()
{
    QTest::addColumn<QString>("front");
    QTest::newRow("a plain-HTTP server answers the handshake") << "plain-front answer";
    QTest::newRow("a server that closes at once") << "plain-front close";
}

// Encryption Always: what the server sends back to the handshake, or its
// close, is its answer. Told at once and once, as a server that does not
// speak TLS there, never asked again as if it were restarting.
void tst_CupsExchange::plainServerWhereTlsIsExpected()
{
    QFETCH(QString, front);
    QVERIFY(cups->front(front));
    const CupsForwarder::Tally before = cups->tally();
    cupsSetEncryption(HTTP_ENCRYPTION_ALWAYS);
    const CupsWaitLimit limit;
    CupsConnection connection;
    QElapsedTimer clock;
    clock.start();
    const IppAnswer answer = connection.ask([] { return listingRequest(); }, "/", QDeadlineTimer(3500));
    const qint64 took = clock.elapsed();
    cupsSetEncryption(http_encryption_t(-1));
    const CupsForwarder::Tally after = cups->tally();
    qInfo("%s: reply %d after %lld ms, %d connections: %s", qPrintable(front), int(answer.reply()), took,
          after.connections - before.connections, qPrintable(answer.refusal()));
    const QString words = QStringLiteral("The server does not speak TLS (encryption) on port %1.")
                              .arg(QString::fromLatin1(cups->port()));
    QCOMPARE(answer.reply(), CupsReply::Refused);
    QCOMPARE(answer.refusal(), words);
    QCOMPARE(CupsWaitLimit::refusal(), words);
    // Told as a sentence of its own, not as CUPS refusing the request.
    QVERIFY(CupsConnection::isNotTls(words));
    QVERIFY(!CupsConnection::isNotTls(QStringLiteral("503 Service Unavailable")));
    QCOMPARE(after.connections - before.connections, 1);
    QVERIFY2(took < 1000, qPrintable(QString::number(took)));
}

QTEST_GUILESS_MAIN(tst_CupsExchange)
#include "tst_cupsexchange.moc"
