/*
 * Starts the application binary named by QB_APP with the telemetry switch and checks, for each
 * data row, what becomes of the per-user directory and its Settings file. The checks cover whether
 * the directory exists afterwards and the file's exact bytes. USER is set to a name built from
 * this process's id, so each run gets a directory of its own, removed before and after every row.
 */
#include "globals.h"
#include "testfiles.h"

#include <QtTest>

// Runs the real application binary with the usage-data switch.
class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void telemetrySwitch_data();
    void telemetrySwitch();

private:
    QString m_dir;
};

void tst_Startup::init()
{
    // Set in this process, so the application started with systemEnvironment() sees the same USER.
    qputenv("USER", QStringLiteral("qbstart-%1").arg(QCoreApplication::applicationPid()).toUtf8());
    m_dir = perUserDirectory();
    QDir(m_dir).removeRecursively();
}

void tst_Startup::cleanup()
{
    QDir(m_dir).removeRecursively();
}

void tst_Startup::telemetrySwitch_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("before"); // null: no Settings file
    QTest::addColumn<bool>("dirCreated");
    QTest::addColumn<QByteArray>("after"); // null: no Settings file

    // A default-constructed QByteArray is null, which is how rows say there is no file.
    const QByteArray none;
    // A recognised value rewrites the whole file, so Old=1 is dropped.
    QTest::newRow("true replaces everything") << QStringList{"--telemetry", "true"} << QByteArray("Old=1\nTelemetry=False\n")
                                            << true << QByteArray("Telemetry=True\n");
    QTest::newRow("True, no file") << QStringList{"-t", "True"} << none << true << QByteArray("Telemetry=True\n");
    QTest::newRow("false after another argument")
        << QStringList{"--other", "-t", "False"} << none << true << QByteArray("Telemetry=False\n");
    QTest::newRow("false") << QStringList{"-t", "false"} << QByteArray("Telemetry=True\n") << true
                           << QByteArray("Telemetry=False\n");
    // -t with no value after it makes no directory either.
    QTest::newRow("last argument creates nothing") << QStringList{"-t"} << none << false << none;
    QTest::newRow("unknown value leaves Settings") << QStringList{"-t", "yes"} << QByteArray("Telemetry=True\n")
                                                  << true << QByteArray("Telemetry=True\n");
    // As these rows show, true, True, false and False are taken, but TRUE is not; the directory is
    // still made, with no file.
    QTest::newRow("unknown value, no file") << QStringList{"-t", "TRUE"} << none << true << none;
    // The value read is the argument right after the first -t, here another -t, which is not a
    // value that is taken.
    QTest::newRow("first switch wins") << QStringList{"-t", "-t", "true"} << none << true << none;
}

void tst_Startup::telemetrySwitch()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, before);
    QFETCH(bool, dirCreated);
    QFETCH(QByteArray, after);

    if (!before.isNull()) {
        QVERIFY(QDir().mkdir(m_dir));
        QVERIFY(writeBytes(m_dir + "Settings", before));
    }
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No platform at all: opening a window would fail the run.
    env.insert("QT_QPA_PLATFORM", "none-such");
    app.setProcessEnvironment(env);
    // QB_APP must name the binary; the run is given up to 20 s.
    app.start(qEnvironmentVariable("QB_APP"), args);
    QVERIFY(app.waitForFinished(20000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    // A directory present beforehand counts as present after, whatever the arguments.
    QCOMPARE(QFileInfo(m_dir).isDir(), dirCreated || !before.isNull());
    QCOMPARE(QFile::exists(m_dir + "Settings"), !after.isNull());
    if (!after.isNull())
        QCOMPARE(readBytes(m_dir + "Settings"), after);
}

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_startup.moc"
