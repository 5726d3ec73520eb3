#include "cupsqueues_fixture.h"
#include "lpoptionsrunner.h"

#include <QtTest>

class tst_LpOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void argumentsAreSplitLikeACommandLine();
    void failuresAreReported_data();
    void failuresAreReported();

private:
    QString defaultsOf(const QString &queue);
    QTemporaryDir m_home;
};

void tst_LpOptions::initTestCase()
{
    qputenv("HOME", m_home.path().toUtf8());
}

QString tst_LpOptions::defaultsOf(const QString &queue)
{
    QString out;
    TestQueues::run("lpoptions", {"-p", queue}, &out);
    return out;
}

void tst_LpOptions::argumentsAreSplitLikeACommandLine()
{
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb$lp;`x`");
    QVERIFY(queues.add(queue, qEnvironmentVariable("QB_FIXTURES") + "/queues/maker.ppd"));
    QVERIFY(LpOptionsRunner::setDefaults(queue, " -o PageSize=Letter -o Wtext=\"Hello\\ big\\ World\" -o Duplex=None"));
    const QString defaults = defaultsOf(queue);
    QVERIFY2(defaults.contains("PageSize=Letter"), qPrintable(defaults));
    QVERIFY2(defaults.contains("Wtext='Hello big World'"), qPrintable(defaults));
    QVERIFY2(defaults.contains("Duplex=None"), qPrintable(defaults));
    QVERIFY(!defaults.contains(" big="));
}

void tst_LpOptions::failuresAreReported_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("path");
    QTest::newRow("non-zero exit") << " -z" << QString();
    QTest::newRow("option without a value") << " -o" << QString();
    QTest::newRow("program missing") << " -o PageSize=A4" << m_home.path();
}

void tst_LpOptions::failuresAreReported()
{
    QFETCH(QString, args);
    QFETCH(QString, path);
    const QByteArray savedPath = qgetenv("PATH");
    if (!path.isEmpty())
        qputenv("PATH", path.toUtf8());
    const bool ok = LpOptionsRunner::setDefaults("qb_no_such_queue", args);
    qputenv("PATH", savedPath);
    QVERIFY(!ok);
}

QTEST_GUILESS_MAIN(tst_LpOptions)
#include "tst_lpoptions.moc"
