/*
 * Tests the CUPS queue helpers against a running cupsd: the classifier that turns lpstat text into
 * a state word, the listing of the maker's queues by their PPDs, the presence, device URI and
 * state lookups, the batched lpstat run, and the destination name list. Queues are added through
 * TestQueues under names from uniqueName, and checks are limited to those names because other
 * suites add and remove queues on the same server. FakeProgram stands in for lpstat to count its
 * runs or feed it canned output. SilentCupsServer and CupsForwarder make CUPS silent, refusing or
 * dropping connections, and CupsWaitLimit scopes how one silent wait is shared by the calls that
 * follow.
 */
#include "cupsconnection.h"
#include "cupsqueues.h"
#include "cupsqueues_fixture.h"
#include "cupsforwarder.h"
#include "destinationnames.h"
#include "fakeprogram.h"
#include "queueppd.h"
#include "silentcupsserver.h"

#include <QtTest>

#include <algorithm>
#include <thread>

#include <cups/cups.h>

class tst_CupsQueues : public QObject
{
    Q_OBJECT

private slots:
    void classify_data();
    void classify();
    void listsOnlyTheMakersQueues();
    void statusOfIdleAndPausedQueues();
    void shellCharactersStayInTheName();
    void removedQueue();
    void oneLpstatRunGivesEachQueueItsOwnText_data();
    void oneLpstatRunGivesEachQueueItsOwnText();
    void lpstatOutputIsToldApartByName_data();
    void lpstatOutputIsToldApartByName();
    void silentServerAnswersNothingInTime();
    void namesEqualTheDestinationList_data();
    void namesEqualTheDestinationList();
    void silentServerCostsALimitOneWait();
    void answerRefusalAndSilenceAreToldApart_data();
    void answerRefusalAndSilenceAreToldApart();

private:
    // PPD fixtures live in the queues subdirectory of the directory named by QB_FIXTURES.
    QString fixture(const QString &name) const { return qEnvironmentVariable("QB_FIXTURES") + "/queues/" + name; }
};

// The rows fix the classifier's rules: text in several languages maps to one state word, matching
// is case-sensitive, and text it does not recognise, the empty string included, comes back
// unchanged.
void tst_CupsQueues::classify_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("expected");
    QTest::newRow("idle") << "printer q is idle.  enabled since now" << "Idle";
    QTest::newRow("german idle") << "Drucker q ist im Leerlauf." << "Idle";
    QTest::newRow("paused") << "printer q disabled since now -\tPaused" << "Paused";
    QTest::newRow("french paused") << QString::fromUtf8("imprimante q désactivée") << "Paused";
    QTest::newRow("printing") << "printer q now printing q-12." << "Printing";
    QTest::newRow("spanish printing needs its blank") << "imprimiendo q-3" << "Printing";
    // The queue here is named "printing" and the line also says "is idle"; Idle is expected, so
    // the idle check takes precedence over the printing one.
    QTest::newRow("idle wins over printing") << "printer printing is idle." << "Idle";
    QTest::newRow("case-sensitive") << "printer q is IDLE" << "printer q is IDLE";
    QTest::newRow("unknown stays") << "something else entirely" << "something else entirely";
    QTest::newRow("empty") << "" << "";
}

void tst_CupsQueues::classify()
{
    QFETCH(QString, output);
    QFETCH(QString, expected);
    QCOMPARE(classifyPrinterState(output), expected);
}

// Three PPDs must count as the maker's and five must not; all eight queues still have to appear in
// the set of every queue that listMakerQueues fills.
void tst_CupsQueues::listsOnlyTheMakersQueues()
{
    TestQueues queues;
    const QStringList listed{"maker.ppd", "partner.ppd", "twofilters.ppd"};
    const QStringList unlisted{"othermaker.ppd", "wrongid.ppd", "noid.ppd", "suffix.ppd", "nofilter.ppd"};
    QHash<QString, QString> names;
    for (const QString &ppd : listed + unlisted) {
        names[ppd] = TestQueues::uniqueName("qb_list_" + QString(ppd).remove(".ppd"));
        QVERIFY2(queues.add(names[ppd], fixture(ppd)), qPrintable(ppd));
    }

    QSet<QString> all;
    const QStringList found = CupsQueues::listMakerQueues(&all);
    for (const QString &ppd : listed) {
        // A count of exactly 1 also rules out a queue being listed twice.
        QCOMPARE(found.count(names[ppd]), 1);
        QVERIFY(all.contains(names[ppd]));
    }
    for (const QString &ppd : unlisted) {
        QVERIFY2(!found.contains(names[ppd]), qPrintable(ppd));
        QVERIFY2(all.contains(names[ppd]), qPrintable(ppd));
    }
    // Only our own queues: other processes add and remove theirs meanwhile.
    const QSet<QString> installed = CupsQueues::installedPrinterSet();
    for (const QString &name : qAsConst(names))
        QVERIFY2(installed.contains(name), qPrintable(name));
    QStringList ours;
    for (const QString &name : found) {
        // names.key returns an empty key for a value not in the hash, so only this test's queues
        // are kept; every fixture key is non-empty.
        if (names.key(name).size())
            ours.append(name);
    }
    // The PPDs are read side by side, the rows keep CUPS's order (by name).
    QStringList sorted = ours;
    // The expected order is case-insensitive by name, however the PPDs were read.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(ours, sorted);
    QHash<QString, QString> uris;
    // With a null set and a URI hash, only the maker's queues get a URI entry, so the other
    // maker's queue must be missing.
    CupsQueues::listMakerQueues(nullptr, &uris);
    QCOMPARE(uris.value(names["partner.ppd"]), QStringLiteral("ipp://127.0.0.1:9/x"));
    QVERIFY(!uris.contains(names["othermaker.ppd"]));
    QCOMPARE(CupsQueues::deviceUri(names["maker.ppd"]), QStringLiteral("ipp://127.0.0.1:9/x"));
}

void tst_CupsQueues::statusOfIdleAndPausedQueues()
{
    TestQueues queues;
    const QString idle = TestQueues::uniqueName("qb_idle");
    const QString paused = TestQueues::uniqueName("qb_paused");
    QVERIFY(queues.add(idle, fixture("maker.ppd")));
    QVERIFY(queues.add(paused, fixture("maker.ppd")));
    QVERIFY(TestQueues::run("cupsdisable", {paused}));
    QCOMPARE(queryPrinterState(idle), QStringLiteral("Idle"));
    QCOMPARE(queryPrinterState(paused), QStringLiteral("Paused"));
}

void tst_CupsQueues::shellCharactersStayInTheName()
{
    // The working directory is an empty temporary one; the check at the end requires it to stay
    // empty, so nothing in the queue name was run as a command that created a file there.
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    TestQueues queues;
    const QString name = TestQueues::uniqueName("qb$(touch)`touch`;touch(x)");
    QVERIFY(queues.add(name, fixture("maker.ppd")));
    QVERIFY(CupsQueues::listMakerQueues(nullptr).contains(name));
    QCOMPARE(CupsQueues::presence(name), CupsQueues::Presence::Installed);
    QCOMPARE(queryPrinterState(name), QStringLiteral("Idle"));
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void tst_CupsQueues::removedQueue()
{
    TestQueues queues;
    const QString name = TestQueues::uniqueName("qb_gone");
    QVERIFY(queues.add(name, fixture("maker.ppd")));
    QVERIFY(queues.remove(name));
    // After removal every lookup gives its "not there" value: Absent, no device URI and an empty
    // state.
    QCOMPARE(CupsQueues::presence(name), CupsQueues::Presence::Absent);
    QVERIFY(!CupsQueues::installedPrinterSet().contains(name));
    QCOMPARE(CupsQueues::deviceUri(name), QString());
    QCOMPARE(queryPrinterState(name), QString());
}

void tst_CupsQueues::oneLpstatRunGivesEachQueueItsOwnText_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::newRow("C") << QByteArray("C");
    QTest::newRow("German") << QByteArray("de_DE.UTF-8");
    QTest::newRow("Spanish") << QByteArray("es_ES.UTF-8");
    QTest::newRow("French") << QByteArray("fr_FR.UTF-8");
}

void tst_CupsQueues::oneLpstatRunGivesEachQueueItsOwnText()
{
    QFETCH(QByteArray, language);
    // LC_ALL is set for the whole row and put back before the comparisons, so lpstat's text is in
    // the row's language for both the single and the batched queries.
    const QByteArray savedLanguage = qgetenv("LC_ALL");
    qputenv("LC_ALL", language);
    TestQueues queues;
    QStringList names;
    // "qb_state" is a prefix of "qb_state_a", and the last name holds shell characters, so each
    // row must be told apart by its whole name.
    for (const char *base : {"qb_state_a", "qb_state", "qb_state_paused", "qb_state;$(x)"}) {
        names.append(TestQueues::uniqueName(base));
        QVERIFY(queues.add(names.last(), fixture("maker.ppd")));
    }
    // Disabling with a reason gives names[2] text that differs from an idle queue's.
    QVERIFY(TestQueues::run("cupsdisable", {"-r", "held for a test", names[2]}));
    // The row of a queue that went away meanwhile reads as lpstat tells it.
    names.append(TestQueues::uniqueName("qb_state_gone"));

    QStringList alone;
    for (const QString &name : qAsConst(names))
        alone.append(queryPrinterState(name));
    QStringList together;
    {
        // The fake only passes every call on to the real lpstat, so the output is unchanged while
        // runs() counts the calls.
        FakeProgram lpstat("lpstat", "exec /usr/bin/lpstat \"$@\"");
        together = queryPrinterStates(names);
        // One run for the listed queues, one more for the one it did not know.
        QCOMPARE(lpstat.runs(), 2);
    }
    qputenv("LC_ALL", savedLanguage);
    // The batched result has to match the per-queue queries exactly, position by position.
    QCOMPARE(together, alone);
    QCOMPARE(together[0], QStringLiteral("Idle"));
    QVERIFY(together[2] != together[0]);
    QCOMPARE(together[4], QString());
}

void tst_CupsQueues::lpstatOutputIsToldApartByName_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("queues");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("runs");
    // What `lpstat -p` prints for the queues "printer", "is" and "q" and for
    // a queue of another maker; `lpstat -p NAME` prints the NAME's lines alone.
    const QByteArray words = "printer printer is idle.  enabled since now\nprinter is disabled since now -\n\tPaused\n"
                             "printer q now printing q-3.  enabled since now\n";
    // The queue names "printer", "is" and "q" are also words in the other queues' lines, so a
    // match on a word instead of the queue-name position would give a queue the wrong line.
    QTest::newRow("a queue named like a word of every line") << words << QStringList{"q", "is", "printer"}
                                                             << QStringList{"Printing", "Paused", "Idle"} << 4;
    QTest::newRow("two lines that name one queue alone") << words << QStringList{"q", "is"}
                                                         << QStringList{"Printing", "Paused"} << 2;
    // A tab-indented line continues the queue line above it: a2's two message lines are joined to
    // its text with tabs, and the foreign queue "other" is skipped.
    QTest::newRow("message lines and a foreign queue between")
        << QByteArray("printer other is idle.\nprinter a2 is out of paper\n\tmedia-empty\n\tcheck tray\n"
                      "printer a is stuck\n")
        << QStringList{"a", "a2"}
        << QStringList{"printer a is stuck", "printer a2 is out of paper\tmedia-empty\tcheck tray"} << 1;
}

void tst_CupsQueues::lpstatOutputIsToldApartByName()
{
    QFETCH(QByteArray, output);
    QFETCH(QStringList, queues);
    QFETCH(QStringList, expected);
    QFETCH(int, runs);
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath("all"), output));
    // Each queue's own lines, as lpstat prints them for it alone.
    QByteArray part;
    QString owner;
    const QStringList owners{"printer", "is", "q", "other", "a2", "a"};
    // Splits the canned output into one file per queue: a non-empty line without a leading tab
    // starts a new owner, taken from its second word. For example, "printer is disabled since now
    // -" and "\tPaused" both go to one-is.
    for (const QByteArray &line : output.split('\n')) {
        if (!line.startsWith('\t') && !line.isEmpty()) {
            if (!owner.isEmpty())
                QVERIFY(writeBytes(dir.filePath("one-" + owner), part));
            // Every second word in the data is in owners, so indexOf never returns -1 here.
            owner = owners.at(owners.indexOf(QString(line).split(' ').at(1)));
            part.clear();
        }
        if (!line.isEmpty())
            part += line + '\n';
    }
    // The last owner's lines are written after the loop, since no further line starts a new owner
    // to trigger the write.
    QVERIFY(writeBytes(dir.filePath("one-" + owner), part));
    const QByteArray dirName = QFile::encodeName(dir.path());
    // With more than one argument, as in `lpstat -p NAME`, the fake prints that queue's file ($2);
    // otherwise it prints the whole listing.
    FakeProgram lpstat("lpstat", "if [ $# -gt 1 ]; then cat '" + dirName + "/one-'\"$2\"; else cat '" + dirName
                                     + "/all'; fi");
    QCOMPARE(queryPrinterStates(queues), expected);
    QCOMPARE(lpstat.runs(), runs);
}

// A server that accepts connections but never answers has to produce empty results, and each call
// must give up in well under 8 s.
void tst_CupsQueues::silentServerAnswersNothingInTime()
{
    SilentCupsServer server;
    QVERIFY(server.isListening());
    QElapsedTimer clock;
    clock.start();
    QSet<QString> all;
    QCOMPARE(CupsQueues::listMakerQueues(&all), QStringList());
    QVERIFY(all.isEmpty());
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
    clock.restart();
    QVERIFY(CupsQueues::installedPrinterSet().isEmpty());
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
    clock.restart();
    const QueuePpd ppd("qb_anything");
    QVERIFY(!ppd.ppd());
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
}

namespace {

// Names from libcups's own destination list; instances share their queue's name field, so the set
// holds each queue once.
QSet<QString> destinationListNames()
{
    QSet<QString> names;
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i)
        names.insert(QString::fromUtf8(dests[i].name));
    cupsFreeDests(count, dests);
    return names;
}

} // namespace

void tst_CupsQueues::namesEqualTheDestinationList_data()
{
    // The user's lpoptions file; %1 is a queue of the test, %2 a class.
    QTest::addColumn<QByteArray>("lpoptions");
    QTest::addColumn<bool>("withClass");
    QTest::newRow("queues only") << QByteArray() << false;
    QTest::newRow("a class") << QByteArray() << true;
    QTest::newRow("default and instances of a queue")
        << QByteArray("Default %1/draft\nDest %1/draft sides=one-sided\nDest %1/proof copies=2\n") << false;
    QTest::newRow("instance of a class") << QByteArray("Dest %2/fast copies=1\n") << true;
    // The ghost queue is only in lpoptions; CUPS does not have it, so it must not appear in the
    // names (checked below).
    QTest::newRow("default and instance of a queue CUPS does not have")
        << QByteArray("Default qb_ghost_q/one\nDest qb_ghost_q/one copies=2\nDest qb_ghost_r\n") << false;
}

void tst_CupsQueues::namesEqualTheDestinationList()
{
    QFETCH(QByteArray, lpoptions);
    QFETCH(bool, withClass);
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_names");
    const QString otherMaker = TestQueues::uniqueName("qb_names_other");
    const QString className = TestQueues::uniqueName("qb_names_class");
    QVERIFY(queues.add(queue, fixture("maker.ppd")));
    QVERIFY(queues.add(otherMaker, fixture("othermaker.ppd")));
    if (withClass)
        QVERIFY(queues.addToClass(queue, className));

    QTemporaryDir home;
    // HOME points at the temporary directory so that libcups reads this row's ~/.cups/lpoptions;
    // it is put back after the loop.
    QVERIFY(QDir(home.path()).mkpath(".cups"));
    QVERIFY(writeBytes(home.filePath(".cups/lpoptions"),
                       QString::fromUtf8(lpoptions).arg(queue, className).toUtf8()));
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));

    // Other suites add and remove queues meanwhile: a comparison counts only
    // when the destination list was the same before and after.
    QSet<QString> before, names, after;
    // Up to 20 tries, stopping at the first one where the list was the same before and after, so
    // the comparison is not spoiled by another suite changing the queues.
    for (int attempt = 0; attempt < 20; ++attempt) {
        before = destinationListNames();
        names = DestinationNames::fetch().names();
        after = destinationListNames();
        if (before == after)
            break;
    }
    qputenv("HOME", savedHome);
    QCOMPARE(before, after);
    QVERIFY(names.contains(queue));
    QVERIFY(names.contains(otherMaker));
    QCOMPARE(names.contains(className), withClass);
    QVERIFY(!names.contains("qb_ghost_q"));
    // Apart from the ghost, the fetched names have to be exactly libcups's list, including the
    // other maker's queue and the class.
    QCOMPARE(names, before);
}

// Within one limit a silent server costs one wait: what follows gives up at
// once, and the limit tells why nothing was found. The next limit asks again.
void tst_CupsQueues::silentServerCostsALimitOneWait()
{
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_limit");
    QVERIFY(queues.add(queue, fixture("maker.ppd")));
    {
        SilentCupsServer server;
        QVERIFY(server.isListening());
        QElapsedTimer clock;
        clock.start();
        CupsWaitLimit limit;
        QSet<QString> all;
        QCOMPARE(CupsQueues::listMakerQueues(&all), QStringList());
        // After the first wait the limit records the server as silent.
        QVERIFY(CupsWaitLimit::serverSilent());
        {
            CupsWaitLimit inner;
            // A nested limit still sees what the outer one recorded.
            QVERIFY(CupsWaitLimit::serverSilent());
            QVERIFY(CupsQueues::installedPrinterSet().isEmpty());
        }
        const QueuePpd ppd(queue);
        QVERIFY(!ppd.ppd());
        // Listing, installed set and PPD together staying under 5.5 s shows that only the first
        // call waited.
        QVERIFY2(clock.elapsed() < 5500, qPrintable(QString::number(clock.elapsed())));
        // firstReport is true once per limit, then false.
        QVERIFY(CupsWaitLimit::firstReport());
        QVERIFY(!CupsWaitLimit::firstReport());
    }
    // A new limit asks again, and the real server, no longer hidden, answers.
    CupsWaitLimit limit;
    QVERIFY(CupsQueues::installedPrinterSet().contains(queue));
    const QueuePpd ppd(queue);
    QVERIFY(ppd.ppd());
    QVERIFY(!CupsWaitLimit::serverSilent());
}

void tst_CupsQueues::answerRefusalAndSilenceAreToldApart_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("reply");
    QTest::newRow("answered") << QString() << int(CupsReply::Answered);
    QTest::newRow("refused") << "refuse" << int(CupsReply::Refused);
    // One cut connection is asked once more and answered; with a thousand cuts the retry is cut
    // too, so the result is Unanswered.
    QTest::newRow("one connection closed before its answer") << "cut 1" << int(CupsReply::Answered);
    QTest::newRow("every connection closed before its answer") << "cut 1000" << int(CupsReply::Unanswered);
    QTest::newRow("closed, then refused for a moment") << "drop" << int(CupsReply::Answered);
    QTest::newRow("silent") << "silent" << int(CupsReply::Unanswered);
}

// Each question put to CUPS ends one of three ways; only an answer may say
// that a queue is not there. A connection closed before its answer, as a
// restart closes them, is asked once more.
void tst_CupsQueues::answerRefusalAndSilenceAreToldApart()
{
    QFETCH(QString, fault);
    QFETCH(int, reply);
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_three");
    const QString gone = TestQueues::uniqueName("qb_three_gone");
    QVERIFY(queues.add(queue, fixture("maker.ppd")));
    CupsForwarder cups;
    QVERIFY2(cups.isRunning(), qPrintable(cups.problem()));
    // Set before each question: a cut is used up by the one it closes.
    const auto applyFault = [&](const QString &requests) {
        if (fault == QLatin1String("refuse"))
            return cups.refuse(requests);
        if (fault.startsWith(QLatin1String("cut ")))
            return cups.cut(requests, fault.mid(4).toInt());
        if (fault == QLatin1String("silent"))
            return cups.silent();
        if (fault == QLatin1String("drop")) {
            // Every connection closed once the request is on its way (the
            // forwarder reads its control file every 50 ms); the server is
            // back within the moment.
            const QString control = cups.controlFile();
            // Detached so the test does not wait for it; the path is captured by copy. After 150
            // ms it appends a drop command while the slowed request is still waiting for its
            // answer.
            std::thread([control] {
                QThread::msleep(150);
                QFile file(control);
                if (file.open(QIODevice::Append))
                    file.write("drop 300\n");
            }).detach();
            // Answers are held back for 600 ms, so the drop at about 150 ms lands while the
            // request is still open.
            return cups.slow(requests, 600);
        }
        return true;
    };
    const auto expected = CupsReply(reply);
    const bool answered = expected == CupsReply::Answered;
    QElapsedTimer clock;
    {
        QVERIFY(applyFault(CupsForwarder::printerListing()));
        CupsWaitLimit limit;
        clock.start();
        const DestinationNames::Listing listing = DestinationNames::fetch();
        QCOMPARE(int(listing.reply), reply);
        QCOMPARE(listing.names().contains(queue), answered);
        QCOMPARE(CupsWaitLimit::serverSilent(), !answered);
        // Refusal text is present only when the listing was refused, and the limit reports the
        // same text.
        QCOMPARE(listing.refusal.isEmpty(), expected != CupsReply::Refused);
        QCOMPARE(CupsWaitLimit::refusal(), listing.refusal);
        // Even an unanswered listing must end within one operation's bound plus 1.5 s.
        QVERIFY2(clock.elapsed() < CupsConnection::kOperationMs + 1500, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(cups.normal());
    }
    for (const QString &name : {queue, gone}) {
        QVERIFY(applyFault(CupsForwarder::printerListing()));
        CupsWaitLimit limit;
        const CupsQueues::Presence presence = CupsQueues::presence(name);
        QVERIFY(cups.normal());
        // Without an answer presence stays Unknown; only an answer may report Absent.
        if (!answered)
            QCOMPARE(presence, CupsQueues::Presence::Unknown);
        else
            QCOMPARE(presence, name == queue ? CupsQueues::Presence::Installed : CupsQueues::Presence::Absent);
    }
    // The PPD download, a plain GET, which CUPS refuses by HTTP status.
    for (const QString &name : {queue, gone}) {
        QVERIFY(applyFault(CupsForwarder::ppdDownload(name)));
        CupsWaitLimit limit;
        const QueuePpd ppd(name);
        QVERIFY(cups.normal());
        QCOMPARE(int(ppd.reply()), reply);
        // A PPD arrives only when the download was answered and the queue exists.
        QCOMPARE(ppd.ppd() != nullptr, answered && name == queue);
        QCOMPARE(CupsWaitLimit::serverSilent(), !answered);
    }
}

// Runs the tests with a non-GUI application object, since no window is needed here.
QTEST_GUILESS_MAIN(tst_CupsQueues)
#include "tst_cupsqueues.moc"
