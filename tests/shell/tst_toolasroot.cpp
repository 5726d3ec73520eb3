#include "cupsqueues_fixture.h"
#include "dialogtestenv.h"
#include "testfiles.h"

#include <QProcess>
#include <QtTest>

#include <unistd.h>

// The helper tool as sudo or su would start it: as root, with the queue and
// the words it is handed. Every refusal must leave the queue's PPD exactly as
// it was.
class tst_ToolAsRoot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusalWritesNothing_data();
    void refusalWritesNothing();
    void safeOddChoiceIsStored_data();
    void safeOddChoiceIsStored();

private:
    static int runTool(const QString &queue, const QStringList &words, QString *err = nullptr);
    static QByteArray queuePpd(const QString &queue);
};

void tst_ToolAsRoot::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("the tool runs as root");
    QVERIFY(QFileInfo(qEnvironmentVariable("QB_TOOL")).isExecutable());
}

int tst_ToolAsRoot::runTool(const QString &queue, const QStringList &words, QString *err)
{
    QProcess tool;
    tool.start(qEnvironmentVariable("QB_TOOL"), QStringList{queue} + words);
    if (!tool.waitForFinished(30000))
        return -1;
    if (err)
        *err = QString::fromLocal8Bit(tool.readAllStandardError());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

// The copy cupsd keeps and serves.
QByteArray tst_ToolAsRoot::queuePpd(const QString &queue)
{
    return readBytes("/etc/cups/ppd/" + queue + ".ppd");
}

void tst_ToolAsRoot::refusalWritesNothing_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("why");
    QTest::newRow("another maker's queue") << "installable-othermaker.ppd" << "" << "not a queue of the maker's driver";
    const char *const altered[] = {"a\"b", "\"ab", "ab\"", "'ab", "a'b", "a\\b", "\\ab", "ab\\", "{ab}", "a{b", "a}b", "a,b"};
    for (const char *choice : altered)
        QTest::newRow(choice) << "oddchoices.ppd" << choice << "lpadmin would alter the choice for Option18";
}

void tst_ToolAsRoot::refusalWritesNothing()
{
    QFETCH(QString, fixture);
    QFETCH(QString, choice);
    QFETCH(QString, why);
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_root");
    QVERIFY(queues.add(queue, DialogTestEnv::fixture(fixture)));
    const QByteArray before = queuePpd(queue);
    QVERIFY(before.contains("*DefaultOption17: False"));
    QStringList words{"Option17=True"};
    if (!choice.isEmpty())
        words << "Option18=" + choice;
    QString err;
    const int status = runTool(queue, words, &err);
    QVERIFY(status != 0);
    QVERIFY2(err.contains(why), qPrintable(err));
    QCOMPARE(queuePpd(queue), before);
}

void tst_ToolAsRoot::safeOddChoiceIsStored_data()
{
    QTest::addColumn<QString>("choice");
    for (const char *choice : {"a(b)", "x-y.z_1+2", "a=b", "#a;b"})
        QTest::newRow(choice) << choice;
}

// What passes the check reaches the PPD as it was given.
void tst_ToolAsRoot::safeOddChoiceIsStored()
{
    QFETCH(QString, choice);
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_root");
    QVERIFY(queues.add(queue, DialogTestEnv::fixture("oddchoices.ppd")));
    QString err;
    QCOMPARE(runTool(queue, {"Option18=" + choice}, &err), 0);
    QVERIFY2(queuePpd(queue).contains("\n*DefaultOption18: " + choice.toUtf8() + "\n"), qPrintable(err));
}

QTEST_GUILESS_MAIN(tst_ToolAsRoot)
#include "tst_toolasroot.moc"
