#include "cupsoptionsfile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// What a write of one printer's defaults must leave of the rest of the
// user's CUPS options file, and how the file is read and written.
class tst_CupsOptionsFile : public QObject
{
    Q_OBJECT

private slots:
    void restoresWhatWasLost_data();
    void restoresWhatWasLost();
    void readsOnlyRegularFiles();
    void writeKeepsModeOrTightens();
};

void tst_CupsOptionsFile::restoresWhatWasLost_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Null: nothing lost, the file stays as lpoptions wrote it.
    QTest::addColumn<QByteArray>("mended");
    QTest::addColumn<QStringList>("lost");
    const QByteArray three = "Dest A PageSize=Legal\nDest B PageSize=A5\nDefault B/draft Duplex=DuplexNoTumble\n";
    QTest::newRow("only the printer written is left")
        << three << QByteArray("Dest Q Duplex=None\n")
        << QByteArray("Dest A PageSize=Legal\nDest B PageSize=A5\nDefault B/draft Duplex=DuplexNoTumble\n"
                      "Dest Q Duplex=None\n")
        << QStringList{"A", "B", "B/draft"};
    QTest::newRow("everything kept")
        << three << QByteArray(three + "Dest Q Duplex=None\n") << QByteArray() << QStringList();
    QTest::newRow("an instance gains its printer's new value")
        << QByteArray("Dest Q/x a=1\n") << QByteArray("Dest Q b=2\nDest Q/x a=1 b=2\n") << QByteArray()
        << QStringList();
    QTest::newRow("the printer's old line replaced in place")
        << QByteArray("Dest A a=1\nDest Q old=1\nDest Z z=1\n") << QByteArray("Dest Q new=1\n")
        << QByteArray("Dest A a=1\nDest Q new=1\nDest Z z=1\n") << QStringList{"A", "Z"};
    QTest::newRow("one value of another printer changed")
        << QByteArray("Dest A a=1 b=2\n") << QByteArray("Dest A a=1\nDest Q q=1\n")
        << QByteArray("Dest A a=1 b=2\nDest Q q=1\n") << QStringList{"A"};
    QTest::newRow("the default moved to the printer written")
        << QByteArray("Default A a=1\n") << QByteArray("Dest A a=1\nDefault Q q=1\n")
        << QByteArray("Default A a=1\nDest Q q=1\n") << QStringList{"A"};
    QTest::newRow("the printer written was the default")
        << QByteArray("Dest A a=1\nDefault Q q=0\n") << QByteArray("Dest Q q=1\n")
        << QByteArray("Dest A a=1\nDefault Q q=1\n") << QStringList{"A"};
    QTest::newRow("names in another case are the same")
        << QByteArray("dest a x=1\n") << QByteArray("Dest A x=1\nDest Q q=1\n") << QByteArray()
        << QStringList();
    QTest::newRow("comments and two lines for one printer kept")
        << QByteArray("# mine\nDest A a=1\nDest A b=2\n") << QByteArray("Dest Q q=1\n")
        << QByteArray("# mine\nDest A a=1\nDest A b=2\nDest Q q=1\n") << QStringList{"A"};
    QTest::newRow("a value cut by # compares as libcups reads it")
        << QByteArray("Dest A a=1 #b=2\n") << QByteArray("Dest A a=1\nDest Q q=1\n") << QByteArray()
        << QStringList();
}

void tst_CupsOptionsFile::restoresWhatWasLost()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, mended);
    QFETCH(QStringList, lost);
    QStringList told;
    const QByteArray result = CupsOptionsFile::restored(before, after, QStringLiteral("Q"), &told);
    QCOMPARE(result, mended);
    QCOMPARE(result.isNull(), mended.isNull());
    QCOMPARE(told, lost);
    // What libcups then reads for every other printer is what it read before.
    if (!mended.isNull()) {
        for (const char *printer : {"A", "B", "Z"}) {
            QHash<QString, QString> was;
            QHash<QString, QString> now;
            CupsOptionsFile::addOptions(before, printer, &was);
            CupsOptionsFile::addOptions(result, printer, &now);
            QCOMPARE(now, was);
        }
    }
}

void tst_CupsOptionsFile::readsOnlyRegularFiles()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(QFile::link(fifo, dir.filePath("fifolink")));
    QByteArray text;
    QElapsedTimer clock;
    clock.start();
    for (const QString &path : {fifo, dir.filePath("fifolink"), QStringLiteral("/dev/zero"), dir.path()})
        QCOMPARE(CupsOptionsFile::read(path, &text), CupsOptionsFile::Read::NotRegular);
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(CupsOptionsFile::read(dir.filePath("none"), &text), CupsOptionsFile::Read::Missing);
}

void tst_CupsOptionsFile::writeKeepsModeOrTightens()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("real");
    const QString link = dir.filePath("lpoptions");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Dest A a=1\n");
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    QVERIFY(QFile::link(target, link));
    QVERIFY(CupsOptionsFile::write(link, "Dest A a=2\n", false));
    // The link stays, the file it points to is the new one, its mode kept.
    QVERIFY(QFileInfo(link).isSymLink());
    QByteArray text;
    QCOMPARE(CupsOptionsFile::read(link, &text), CupsOptionsFile::Read::Regular);
    QCOMPARE(text, QByteArray("Dest A a=2\n"));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0640);
    QVERIFY(CupsOptionsFile::write(link, "Dest A a=3\n", true));
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);
    // Nothing left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size(), 2);
    // Created owner-only where missing, tightened where open to others.
    const QString fresh = dir.filePath("sub/lpoptions");
    QVERIFY(CupsOptionsFile::makeOwnerOnly(fresh));
    QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);
    QCOMPARE(::chmod(QFile::encodeName(fresh).constData(), 0644), 0);
    QVERIFY(CupsOptionsFile::makeOwnerOnly(fresh));
    QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);
    const QString fifo = dir.filePath("fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QVERIFY(!CupsOptionsFile::makeOwnerOnly(fifo));
}

QTEST_MAIN(tst_CupsOptionsFile)
#include "tst_cupsoptionsfile.moc"
