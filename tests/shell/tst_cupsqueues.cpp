#include "cupsqueues.h"
#include "cupsqueues_fixture.h"

#include <QtTest>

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

private:
    QString fixture(const QString &name) const { return qEnvironmentVariable("QB_FIXTURES") + "/queues/" + name; }
};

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
        QCOMPARE(found.count(names[ppd]), 1);
        QVERIFY(all.contains(names[ppd]));
    }
    for (const QString &ppd : unlisted) {
        QVERIFY2(!found.contains(names[ppd]), qPrintable(ppd));
        QVERIFY2(all.contains(names[ppd]), qPrintable(ppd));
    }
    QVERIFY(CupsQueues::installedPrinterSet().contains(all));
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
    QTemporaryDir dir;
    QVERIFY(QDir::setCurrent(dir.path()));
    TestQueues queues;
    const QString name = TestQueues::uniqueName("qb$(touch)`touch`;touch(x)");
    QVERIFY(queues.add(name, fixture("maker.ppd")));
    QVERIFY(CupsQueues::listMakerQueues(nullptr).contains(name));
    QVERIFY(CupsQueues::isInstalled(name));
    QCOMPARE(queryPrinterState(name), QStringLiteral("Idle"));
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void tst_CupsQueues::removedQueue()
{
    TestQueues queues;
    const QString name = TestQueues::uniqueName("qb_gone");
    QVERIFY(queues.add(name, fixture("maker.ppd")));
    QVERIFY(queues.remove(name));
    QVERIFY(!CupsQueues::isInstalled(name));
    QVERIFY(!CupsQueues::installedPrinterSet().contains(name));
    QCOMPARE(CupsQueues::deviceUri(name), QString());
    QCOMPARE(queryPrinterState(name), QString());
}

QTEST_GUILESS_MAIN(tst_CupsQueues)
#include "tst_cupsqueues.moc"
