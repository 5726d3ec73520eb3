#include "cupsclock.h"
#include "cupsexchange.h"
#include "cupswatch.h"

#include <cups/cups.h>

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

// The process's one watch, as the privileged tool has it: no window and no
// owner of its own around the exchange. A question whose TLS handshake hangs
// (libcups holds it for 10 s, deaf to the question's pauses) ends by its
// bound all the same, and every wait ends at once when the process ends.
class tst_CupsWatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cutsRunOnTime_data();
    void cutsRunOnTime();
    void hangingHandshakeEndsByItsBound_data();
    void hangingHandshakeEndsByItsBound();
    void secondReaderOfTheInputHoldsNoDeadline_data();
    void secondReaderOfTheInputHoldsNoDeadline();
    // Ends the process's waits for good: last.
    void endCutsEveryWaitAndEveryLaterOne();

private:
    enum InputKind { Pipe, Socket, Terminal };
    // Takes connections into its backlog and never says a word.
    int m_listener = -1;
    int m_port = 0;

    CupsExchange::Reply askEncrypted(CupsExchange &exchange, long long boundMs)
    {
        return exchange.ipp([] { return ippNewRequest(IPP_OP_CUPS_GET_PRINTERS); }, "/",
                            CupsClock::nowMs() + boundMs);
    }
};

void tst_CupsWatch::initTestCase()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(m_listener >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    QCOMPARE(::listen(m_listener, 64), 0);
    socklen_t length = sizeof address;
    QCOMPARE(::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
    m_port = ntohs(address.sin_port);
}

void tst_CupsWatch::cleanupTestCase()
{
    if (m_listener >= 0)
        ::close(m_listener);
}

void tst_CupsWatch::cutsRunOnTime_data()
{
    QTest::addColumn<int>("deadlineMs");
    QTest::addColumn<int>("againAfterMs");
    QTest::addColumn<int>("disarmAtMs");
    QTest::addColumn<QList<int>>("cutsAtMs");
    QTest::newRow("at its deadline") << 200 << 0 << -1 << QList<int>{200};
    QTest::newRow("again at the moment the cut gives") << 200 << 300 << -1 << QList<int>{200, 500};
    QTest::newRow("disarmed first: never") << 400 << 0 << 100 << QList<int>{};
}

void tst_CupsWatch::cutsRunOnTime()
{
    QFETCH(int, deadlineMs);
    QFETCH(int, againAfterMs);
    QFETCH(int, disarmAtMs);
    QFETCH(QList<int>, cutsAtMs);
    std::mutex mutex;
    std::vector<long long> cuts;
    const long long startMs = CupsClock::nowMs();
    int key = 0;
    CupsWatch::arm(&key, CupsDeadline(startMs + deadlineMs, false), [&]() {
        const std::lock_guard<std::mutex> lock(mutex);
        cuts.push_back(CupsClock::nowMs() - startMs);
        return cuts.size() == 1 && againAfterMs > 0 ? CupsClock::nowMs() + againAfterMs : 0LL;
    });
    if (disarmAtMs >= 0) {
        QThread::msleep(disarmAtMs);
        CupsWatch::disarm(&key);
    }
    QThread::msleep(deadlineMs + againAfterMs + 300);
    CupsWatch::disarm(&key);
    const std::lock_guard<std::mutex> lock(mutex);
    QCOMPARE(int(cuts.size()), cutsAtMs.size());
    for (int i = 0; i < cutsAtMs.size(); ++i)
        QVERIFY2(cuts[i] >= cutsAtMs[i] && cuts[i] < cutsAtMs[i] + 150, qPrintable(QString::number(cuts[i])));
}

void tst_CupsWatch::hangingHandshakeEndsByItsBound_data()
{
    QTest::addColumn<int>("encryption");
    QTest::newRow("Encryption Always: the handshake hangs") << int(HTTP_ENCRYPTION_ALWAYS);
    QTest::newRow("Encryption Required: the upgrade hangs") << int(HTTP_ENCRYPTION_REQUIRED);
}

void tst_CupsWatch::hangingHandshakeEndsByItsBound()
{
    QFETCH(int, encryption);
    CupsExchange exchange("127.0.0.1", m_port, encryption);
    QElapsedTimer clock;
    clock.start();
    const CupsExchange::Reply reply = askEncrypted(exchange, 1000);
    const qint64 took = clock.elapsed();
    qInfo("a silent server, encryption %d, a 1 s bound: ended after %lld ms", encryption, took);
    QCOMPARE(reply.outcome, CupsExchange::Outcome::Unanswered);
    QVERIFY(reply.timedOut);
    QVERIFY2(took >= 990 && took < 1400, qPrintable(QString::number(took)));
    // The cut ended that question only: the next one gets its own bound.
    clock.restart();
    QCOMPARE(askEncrypted(exchange, 500).outcome, CupsExchange::Outcome::Unanswered);
    QVERIFY2(clock.elapsed() >= 490, qPrintable(QString::number(clock.elapsed())));
}

namespace {

// Whether the child sits in read(), waiting for the pipe.
bool blockedInRead(pid_t child)
{
    QFile syscall(QStringLiteral("/proc/%1/syscall").arg(child));
    return syscall.open(QIODevice::ReadOnly) && syscall.readAll().startsWith(QByteArray::number(SYS_read) + ' ');
}

// Reaps the child within `ms`; false when it still runs.
bool reaped(pid_t child, int ms)
{
    QElapsedTimer clock;
    clock.start();
    do {
        if (::waitpid(child, nullptr, WNOHANG) == child)
            return true;
        QThread::msleep(1);
    } while (clock.elapsed() < ms);
    return false;
}

} // namespace

// The tool's input is shared (sudo holds it too): a byte that another
// reader takes between the watch's poll and its read leaves the watch free
// to cut the next wait on time. A forked reader, already waiting in read(),
// races the watch for each byte; the watch has to lose some of them.
void tst_CupsWatch::secondReaderOfTheInputHoldsNoDeadline_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("a pipe") << int(Pipe);
    QTest::newRow("a socket") << int(Socket);
    // No description of its own can be opened: what the watch does where
    // /proc is missing.
    QTest::newRow("a terminal") << int(Terminal);
}

void tst_CupsWatch::secondReaderOfTheInputHoldsNoDeadline()
{
    QFETCH(int, kind);
    int input[2];
    if (kind == Socket) {
        QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input), 0);
    } else if (kind == Pipe) {
        QCOMPARE(::pipe2(input, O_CLOEXEC), 0);
    } else {
        // The terminal's side is read, its master written; raw, so that one
        // byte can be read without a line's end.
        input[1] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        QVERIFY(input[1] >= 0);
        QVERIFY(::grantpt(input[1]) == 0 && ::unlockpt(input[1]) == 0);
        input[0] = ::open(::ptsname(input[1]), O_RDWR | O_NOCTTY | O_CLOEXEC);
        QVERIFY(input[0] >= 0);
        termios mode{};
        QCOMPARE(::tcgetattr(input[0], &mode), 0);
        ::cfmakeraw(&mode);
        QCOMPARE(::tcsetattr(input[0], TCSANOW, &mode), 0);
    }
    // The writer stays open for the process's life: its hang-up would end
    // every wait of this process.
    QVERIFY(CupsWatch::endAtHangUp(input[0], 9));
    int lost = 0;
    for (int round = 0; round < 400 && lost < 20; ++round) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            char byte;
            ::_exit(::read(input[0], &byte, 1) == 1 ? 0 : 1);
        }
        QElapsedTimer clock;
        clock.start();
        while (!blockedInRead(child) && clock.elapsed() < 10000)
            QThread::msleep(1);
        QVERIFY(::write(input[1], "x", 1) == 1);
        if (reaped(child, 200)) {
            ++lost;
        } else {
            // The watch took it: the child waits on.
            ::kill(child, SIGKILL);
            QVERIFY(reaped(child, 10000));
            // Where nothing can be read without blocking, the watch reads
            // nothing: every byte is the other reader's.
            if (kind == Terminal)
                QFAIL(qPrintable(QStringLiteral("round %1: the watch read the terminal").arg(round)));
        }
        // The next wait is cut at its deadline.
        std::atomic<long long> cutAt{0};
        int key = 0;
        const long long armedAt = CupsClock::nowMs();
        CupsWatch::arm(&key, CupsDeadline(armedAt + 100, false), [&cutAt] {
            cutAt = CupsClock::nowMs();
            return 0LL;
        });
        clock.restart();
        while (cutAt == 0 && clock.elapsed() < 3000)
            QThread::msleep(5);
        CupsWatch::disarm(&key);
        if (cutAt == 0) {
            // Sets a blocked watch free for the tests after this one.
            QVERIFY(::write(input[1], "x", 1) == 1);
            QFAIL(qPrintable(QStringLiteral("round %1: the watch held in read(); the wait armed for 100 ms was not "
                                            "cut in 3 s (the other reader took %2 bytes)")
                                 .arg(round)
                                 .arg(lost)));
        }
        QVERIFY2(cutAt - armedAt < 100 + 1000, qPrintable(QString::number(cutAt - armedAt)));
    }
    qInfo("the other reader took %d bytes first; every wait was cut on time", lost);
    QVERIFY(lost > 0);
    QCOMPARE(CupsWatch::endReason(), 0);
}

void tst_CupsWatch::endCutsEveryWaitAndEveryLaterOne()
{
    QCOMPARE(CupsWatch::endReason(), 0);
    CupsExchange first("127.0.0.1", m_port, HTTP_ENCRYPTION_ALWAYS);
    CupsExchange second("127.0.0.1", m_port, HTTP_ENCRYPTION_IF_REQUESTED);
    std::atomic<qint64> firstTook{-1}, secondTook{-1};
    QElapsedTimer clock;
    clock.start();
    std::thread one([&] {
        askEncrypted(first, 30000);
        firstTook = clock.elapsed();
    });
    std::thread two([&] {
        askEncrypted(second, 30000);
        secondTook = clock.elapsed();
    });
    QThread::msleep(300);
    CupsWatch::end(7);
    CupsWatch::end(6);
    one.join();
    two.join();
    qInfo("ended at 300 ms: the handshake after %lld ms, the silent answer after %lld ms", qint64(firstTook),
          qint64(secondTook));
    QVERIFY2(firstTook < 600, qPrintable(QString::number(firstTook)));
    QVERIFY2(secondTook < 600, qPrintable(QString::number(secondTook)));
    QCOMPARE(CupsWatch::endReason(), 7);
    // A question asked after the end waits for nothing.
    clock.restart();
    QCOMPARE(askEncrypted(first, 30000).outcome, CupsExchange::Outcome::Unanswered);
    QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(tst_CupsWatch)
#include "tst_cupswatch.moc"
