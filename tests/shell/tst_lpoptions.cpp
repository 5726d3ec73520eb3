#include "cupsforwarder.h"
#include "cupsqueues_fixture.h"
#include "fakeprogram.h"
#include "lpoptionsrunner.h"
#include "testfiles.h"

#include <QtTest>

#include <cups/cups.h>

#include <csignal>

typedef QList<QPair<QString, QString>> Options;
Q_DECLARE_METATYPE(Options)
typedef LpOptionsRunner::Outcome Outcome;
Q_DECLARE_METATYPE(Outcome)

class tst_LpOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachOptionIsOneArgument();
    void cupsStoresEachOptionAsGiven();
    void outcomeIsWhatCupsHolds_data();
    void outcomeIsWhatCupsHolds();
    void slowCupsIsNoSilentOne_data();
    void slowCupsIsNoSilentOne();
    void failuresAreReported_data();
    void failuresAreReported();
    void timeLimitEndsTheRun();
    void timeLimitEndsWhatItStarted();

private:
    QHash<QString, QString> storedDefaults(const QString &queue);
    QTemporaryDir m_home;
};

void tst_LpOptions::initTestCase()
{
    qputenv("HOME", m_home.path().toUtf8());
}

// What lpoptions wrote into the user's file for the queue.
QHash<QString, QString> tst_LpOptions::storedDefaults(const QString &queue)
{
    QHash<QString, QString> found;
    const QByteArray prefix = "Dest " + queue.toUtf8() + ' ';
    for (const QByteArray &line : readBytes(m_home.filePath(".cups/lpoptions")).split('\n')) {
        if (!line.startsWith(prefix))
            continue;
        cups_option_t *options = nullptr;
        const int count = cupsParseOptions(line.mid(prefix.size()).constData(), 0, &options);
        for (int i = 0; i < count; ++i)
            found.insert(QString::fromUtf8(options[i].name), QString::fromUtf8(options[i].value));
        cupsFreeOptions(count, options);
    }
    return found;
}

void tst_LpOptions::eachOptionIsOneArgument()
{
    FakeProgram lpoptions("lpoptions", "exit 0");
    const Options options{{"MediaType", "5\"x7'"}, {"Duplex", "None"}, {"Wtext", "Hello big World"}};
    // It writes nothing, and CUPS has no such queue.
    QCOMPARE(LpOptionsRunner::setDefaults("q$(x);`y`", options), Outcome::NotConfirmed);
    QCOMPARE(lpoptions.arguments(), QStringList({"-p", "q$(x);`y`", "-o", "MediaType=5\\\"x7\\'", "-o", "Duplex=None",
                                                 "-o", "Wtext=Hello\\ big\\ World"}));
}

void tst_LpOptions::cupsStoresEachOptionAsGiven()
{
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb$lp;`x`");
    QVERIFY(queues.add(queue, qEnvironmentVariable("QB_FIXTURES") + "/queues/quotes.ppd"));
    const Options options{{"PageSize", "Letter"}, {"MediaType", "5\"x7'"}, {"InputSlot", "It's"},
                          {"Duplex", "None"}, {"Wtext", "Hello big World"}, {"Wx", "a{b}\\c,d"}};
    QCOMPARE(LpOptionsRunner::setDefaults(queue, options), Outcome::Confirmed);
    const QHash<QString, QString> stored = storedDefaults(queue);
    QCOMPARE(stored.size(), options.size());
    for (const auto &option : options)
        QCOMPARE(stored.value(option.first), option.second);

    // Text the page quoted itself arrives as the text inside the quotes, not
    // with the quotes and backslashes escaped a second time.
    QCOMPARE(LpOptionsRunner::setDefaults(queue, {{"Wtxt", "\"say \\\"hi\\\" \\\\ there\""}}), Outcome::Confirmed);
    QCOMPARE(storedDefaults(queue).value("Wtxt"), QStringLiteral("say \"hi\" \\ there"));
}

void tst_LpOptions::outcomeIsWhatCupsHolds_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<bool>("queueDefault");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("lpoptions writes them") << QByteArray() << false << Outcome::Confirmed;
    // lpoptions leaves a value the queue itself has as its default out of the
    // user's file: only CUPS can tell it holds.
    QTest::newRow("the queue's own default") << QByteArray() << true << Outcome::Confirmed;
    // As lpoptions does when CUPS drops its connection.
    QTest::newRow("exit 0, nothing written") << QByteArray("exit 0") << false << Outcome::NotConfirmed;
    QTest::newRow("exit 0, nothing written, one value the queue's default")
        << QByteArray("exit 0") << true << Outcome::NotConfirmed;
    QTest::newRow("exit 0, other values written")
        << QByteArray("mkdir -p \"$HOME/.cups\"\nprintf 'Dest %s PageSize=A4 Duplex=None\\n' \"$2\" "
                      "> \"$HOME/.cups/lpoptions\"")
        << false << Outcome::NotConfirmed;
}

// An exit status of 0 says nothing: the outcome is what CUPS then holds for
// the queue, whether in the user's file or as the queue's own default.
void tst_LpOptions::outcomeIsWhatCupsHolds()
{
    QFETCH(QByteArray, program);
    QFETCH(bool, queueDefault);
    QFETCH(Outcome, outcome);
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_held");
    QVERIFY(queues.add(queue, qEnvironmentVariable("QB_FIXTURES") + "/queues/maker.ppd"));
    if (queueDefault)
        QVERIFY(TestQueues::run("lpadmin", {"-p", queue, "-o", "PageSize-default=Letter"}));
    std::unique_ptr<FakeProgram> fake;
    if (!program.isEmpty())
        fake.reset(new FakeProgram("lpoptions", program));
    QCOMPARE(LpOptionsRunner::setDefaults(queue, {{"PageSize", "Letter"}, {"Duplex", "None"}}), outcome);
    fake.reset();
    QString held;
    QVERIFY(TestQueues::run("lpoptions", {"-p", queue}, &held));
    const QStringList values = held.trimmed().split(' ');
    QCOMPARE(values.contains("PageSize=Letter") && values.contains("Duplex=None"),
             outcome == Outcome::Confirmed);
}

void tst_LpOptions::slowCupsIsNoSilentOne_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("every answer 1.6 s late") << false;
    QTest::newRow("no answer") << true;
}

// lpoptions makes several requests one after another: a CUPS that answers
// each within the bound of one request gets its values written, however long
// they take together. A CUPS that answers nothing is found silent on our own
// connection within that bound, and lpoptions ended then.
void tst_LpOptions::slowCupsIsNoSilentOne()
{
    QFETCH(bool, silent);
    TestQueues queues;
    CupsForwarder cups;
    QVERIFY2(cups.isRunning(), qPrintable(cups.problem()));
    const QString queue = CupsForwarder::addQueue(queues, "qb_slowcups",
                                                  qEnvironmentVariable("QB_FIXTURES") + "/queues/maker.ppd");
    QVERIFY(!queue.isEmpty());
    QVERIFY(silent ? cups.silent() : cups.delay(1600));
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = LpOptionsRunner::setDefaults(queue, {{"PageSize", "Letter"}});
    const qint64 took = clock.elapsed();
    qInfo("%s after %lld ms", outcome == Outcome::Confirmed ? "confirmed" : "not confirmed", took);
    if (silent) {
        QCOMPARE(outcome, Outcome::Unanswered);
        QVERIFY2(took < CupsConnection::kOperationMs + 1000, qPrintable(QString::number(took)));
        return;
    }
    QCOMPARE(outcome, Outcome::Confirmed);
    // Longer than one request may take: a bound for the whole run that size
    // would have ended it.
    QVERIFY2(took > CupsConnection::kOperationMs + ChildProcess::kMarginMs, qPrintable(QString::number(took)));
    QCOMPARE(storedDefaults(queue).value("PageSize"), QStringLiteral("Letter"));
}

void tst_LpOptions::failuresAreReported_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::newRow("non-zero exit") << QByteArray("exit 3");
    QTest::newRow("killed") << QByteArray("kill -9 $$");
    QTest::newRow("program missing") << QByteArray();
}

void tst_LpOptions::failuresAreReported()
{
    QFETCH(QByteArray, program);
    QTemporaryDir empty;
    const QByteArray savedPath = qgetenv("PATH");
    std::unique_ptr<FakeProgram> fake;
    if (program.isEmpty())
        qputenv("PATH", empty.path().toUtf8());
    else
        fake.reset(new FakeProgram("lpoptions", program));
    const Outcome outcome = LpOptionsRunner::setDefaults("qb_no_such_queue", {{"PageSize", "A4"}});
    fake.reset();
    qputenv("PATH", savedPath);
    QCOMPARE(outcome, Outcome::Failed);
}

void tst_LpOptions::timeLimitEndsTheRun()
{
    FakeProgram lpoptions("lpoptions", "exec sleep 20");
    QElapsedTimer clock;
    clock.start();
    // CUPS answers our own connection meanwhile: the bound alone ends it.
    QCOMPARE(LpOptionsRunner::setDefaults("qb_slow", {{"PageSize", "A4"}}, 1000), Outcome::Unanswered);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(lpoptions.ran());
}

// Running, as opposed to gone or a zombie nobody reaped yet.
static bool running(const QByteArray &pid)
{
    const QByteArray stat = readBytes("/proc/" + QString::fromLatin1(pid.trimmed()) + "/stat");
    const int close = stat.lastIndexOf(')');
    return close > 0 && stat.size() > close + 2 && stat.at(close + 2) != 'Z';
}

// A run that started a program of its own and hangs: at the deadline nothing
// of it is left running, and nothing else ran in the middle of the wait.
void tst_LpOptions::timeLimitEndsWhatItStarted()
{
    QTemporaryDir pids;
    const QByteArray dir = QFile::encodeName(pids.path());
    FakeProgram lpoptions("lpoptions", "echo $$ > '" + dir + "/self'\nsleep 60 &\necho $! > '" + dir
                                           + "/child'\nwait");
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(50);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(LpOptionsRunner::setDefaults("qb_hanging", {{"PageSize", "A4"}}, 1000), Outcome::Unanswered);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(ticks, 0);
    const QByteArray self = readBytes(pids.filePath("self"));
    const QByteArray child = readBytes(pids.filePath("child"));
    QVERIFY(!self.isEmpty() && !child.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!running(self), 60000);
    QElapsedTimer grace;
    grace.start();
    while (running(child) && grace.elapsed() < 2000)
        QTest::qWait(20);
    const bool childLeft = running(child);
    if (childLeft)
        ::kill(pid_t(child.trimmed().toLongLong()), SIGKILL);
    QVERIFY(!childLeft);
}

QTEST_GUILESS_MAIN(tst_LpOptions)
#include "tst_lpoptions.moc"
