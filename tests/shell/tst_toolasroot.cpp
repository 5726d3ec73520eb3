#include "cupsforwarder.h"
#include "cupsqueues_fixture.h"
#include "dialogtestenv.h"
#include "privilegedtest.h"
#include "testfiles.h"

#include <QProcess>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <pwd.h>
#include <sched.h>
#include <fcntl.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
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
    void silentCupsEndsTheRun();
    void toolBoundedWhateverCupsSends_data();
    void toolBoundedWhateverCupsSends();
    void toolTellsWhatCupsDid_data();
    void toolTellsWhatCupsDid();
    void sudoWantsATerminal();
    void privilegedRunWhileCupsStops_data();
    void privilegedRunWhileCupsStops();
    void realWindowRunWhileCupsStops();
    void restartDuringApply();
    void toolEndedWhileWriting_data();
    void toolEndedWhileWriting();
    void toolsOwnFailureThroughTheWindow_data();
    void toolsOwnFailureThroughTheWindow();
    void fullTemporaryFolderAtFirstVisit();
    void toolOnPort443_data();
    void toolOnPort443();
    void windowOnPort443_data();
    void windowOnPort443();
    void callersLimitsDoNotReachTheWrite_data();
    void callersLimitsDoNotReachTheWrite();
    void classIsRefused();
    void readBackCatchesWhatCupsHolds_data();
    void readBackCatchesWhatCupsHolds();

private:
    static int runTool(const QString &queue, const QStringList &words, QString *err = nullptr,
                       QString *out = nullptr);
    static QByteArray queuePpd(const QString &queue);
};

void tst_ToolAsRoot::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("the tool runs as root");
    QVERIFY(QFileInfo(qEnvironmentVariable("QB_TOOL")).isExecutable());
}

int tst_ToolAsRoot::runTool(const QString &queue, const QStringList &words, QString *err, QString *out)
{
    QProcess tool;
    tool.start(qEnvironmentVariable("QB_TOOL"), QStringList{queue} + words);
    if (!tool.waitForFinished(30000))
        return -1;
    if (err)
        *err = QString::fromLocal8Bit(tool.readAllStandardError());
    if (out)
        *out = QString::fromLocal8Bit(tool.readAllStandardOutput());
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

namespace {

// The system cupsd stopped for a few seconds, and resumed whatever happens.
class StoppedCupsd
{
public:
    StoppedCupsd()
        : m_pid(readBytes("/run/cups/cupsd.pid").trimmed().toInt())
    {
        m_stopped = m_pid > 1 && ::kill(m_pid, SIGSTOP) == 0;
    }
    ~StoppedCupsd() { resume(); }
    StoppedCupsd(const StoppedCupsd &) = delete;
    StoppedCupsd &operator=(const StoppedCupsd &) = delete;
    bool stopped() const { return m_stopped; }
    void resume()
    {
        if (m_stopped)
            ::kill(m_pid, SIGCONT);
        m_stopped = false;
    }

private:
    pid_t m_pid;
    bool m_stopped = false;
};

QStringList processesNaming(const QString &queue)
{
    QStringList found;
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs)) {
        if (!pid.at(0).isDigit())
            continue;
        const QByteArray cmdline = readBytes("/proc/" + pid + "/cmdline");
        if (cmdline.contains(queue.toUtf8() + '\0'))
            found.append(QString::fromUtf8(cmdline).replace(QChar(0), ' '));
    }
    return found;
}

// Without an event loop QProcess learns of the end only when asked.
bool running(QProcess &process)
{
    return process.state() == QProcess::Running && !process.waitForFinished(0);
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(10);
    }
    return true;
}

// Waits for the test user's side to end, passes on what it found, and
// returns all it said.
QString endOfUserSide(QProcess &app)
{
    if (app.state() != QProcess::NotRunning)
        app.waitForFinished(300000);
    const QString said = QString::fromLocal8Bit(app.readAll());
    for (const QString &line : said.split('\n')) {
        if (line.startsWith("QINFO") || line.startsWith("FAIL") || line.startsWith("SKIP"))
            qInfo("%s", qPrintable(line));
    }
    return said;
}

} // namespace

// The tool alone against a stopped cupsd: it gives up within one request's
// bound, says so by its own status, and leaves nothing that writes later.
void tst_ToolAsRoot::silentCupsEndsTheRun()
{
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_silent");
    QVERIFY(queues.add(queue, DialogTestEnv::fixture("installable.ppd")));
    QElapsedTimer clock;
    int status;
    QString err;
    {
        StoppedCupsd cupsd;
        QVERIFY(cupsd.stopped());
        clock.start();
        status = runTool(queue, {"Option17=True"}, &err);
    }
    const qint64 tookMs = clock.elapsed();
    QCOMPARE(status, 6);
    QVERIFY2(tookMs < 3500 + 1000, qPrintable(QString::number(tookMs)));
    QVERIFY2(err.contains("CUPS did not answer"), qPrintable(err));
    QTest::qWait(2000);
    QVERIFY(queuePpd(queue).contains("*DefaultOption17: False"));
}

namespace {

// The tool in a mount namespace of its own whose /etc/cups holds only a
// client.conf naming `server` (and the lines of `more`): it clears its
// environment, so this is the way to put the test forwarder in front of it
// (and of the lpadmin it starts). With `lpadminScript`, that script stands in
// for lpadmin; its /tmp may be a small tmpfs with no room left, or one that
// cannot be written. With no server, the system's /etc/cups stays.
class ToolBehindForwarder : public QProcess
{
public:
    enum class Tmp { Usual, Full, ReadOnly };

    explicit ToolBehindForwarder(const QString &server, const QByteArray &more = QByteArray(),
                                 const QByteArray &lpadminScript = QByteArray(), Tmp tmp = Tmp::Usual)
        : m_tmp(tmp), m_mount(!server.isEmpty())
    {
        if (m_mount && m_etc.isValid()) {
            writeBytes(m_etc.filePath("client.conf"), "ServerName " + server.toUtf8() + "\n" + more);
            m_etcPath = QFile::encodeName(m_etc.path());
            if (!lpadminScript.isEmpty()) {
                const QString lpadmin = m_etc.filePath("lpadmin");
                writeBytes(lpadmin, "#!/bin/sh\n" + lpadminScript + "\n");
                QFile::setPermissions(lpadmin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                m_lpadminPath = QFile::encodeName(lpadmin);
            }
        }
    }

protected:
    void setupChildProcess() override
    {
        if (!m_mount)
            return;
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(m_etcPath.constData(), "/etc/cups", nullptr, MS_BIND, nullptr) != 0)
            ::_exit(120);
        if (!m_lpadminPath.isEmpty()
            && ::mount(m_lpadminPath.constData(), "/usr/sbin/lpadmin", nullptr, MS_BIND, nullptr) != 0)
            ::_exit(121);
        if (m_tmp == Tmp::Usual)
            return;
        if (::mount("tmpfs", "/tmp", "tmpfs", m_tmp == Tmp::ReadOnly ? MS_RDONLY : 0, "size=16k,mode=1777") != 0)
            ::_exit(121);
        if (m_tmp == Tmp::ReadOnly)
            return;
        const int filler = ::open("/tmp/filler", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        static const char block[512] = {};
        while (filler >= 0 && ::write(filler, block, sizeof block) > 0) {
        }
        ::close(filler);
    }

private:
    QTemporaryDir m_etc;
    QByteArray m_etcPath;
    Tmp m_tmp;
    bool m_mount;
    QByteArray m_lpadminPath;
};

} // namespace

Q_DECLARE_METATYPE(ToolBehindForwarder::Tmp)

void tst_ToolAsRoot::toolBoundedWhateverCupsSends_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("signalMs"); // SIGTERM to the tool this long after its start; 0 for none
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("atLeastMs");
    QTest::addColumn<int>("atMostMs");
    // One request's bound (3.5 s), whatever the server sends.
    QTest::newRow("silent") << "silent" << 0 << 6 << 3000 << 4500;
    QTest::newRow("a byte every 100 ms") << "trickle" << 0 << 6 << 3000 << 4500;
    // The encryption's handshake, or the upgrade to it, left hanging.
    QTest::newRow("Encryption Always, a server that says nothing") << "always, silent" << 0 << 6 << 3000 << 4500;
    QTest::newRow("426, 101, then silence") << "upgrade silent" << 0 << 6 << 3000 << 4500;
    QTest::newRow("426, then 100 Continue every 100 ms") << "upgrade continue 100" << 0 << 6 << 3000 << 4500;
    QTest::newRow("426, then the 101's header lines a byte every 100 ms")
        << "upgrade trickle 100" << 0 << 6 << 3000 << 4500;
    // A SIGTERM ends it within a second, the handshake under way included.
    QTest::newRow("Encryption Always, a server that says nothing, SIGTERM at 1.5 s")
        << "always, silent" << 1500 << 7 << 1500 << 2500;
    QTest::newRow("426, 101, then silence, SIGTERM at 1.5 s") << "upgrade silent" << 1500 << 7 << 1500 << 2500;
    QTest::newRow("426, then 100 Continue every 100 ms, SIGTERM at 1.5 s")
        << "upgrade continue 100" << 1500 << 7 << 1500 << 2500;
    // Encryption Required: the upgrade answered and its handshake made, then
    // silence, the front still accepting or (its backlog full) no more. One
    // connection, none after the cut.
    QTest::newRow("Encryption Required, silent after the handshake")
        << "required, tls-front silent" << 0 << 6 << 3000 << 4500;
    QTest::newRow("Encryption Required, silent after the handshake, accepting nothing more")
        << "required, tls-front deaf" << 0 << 6 << 3000 << 4500;
    QTest::newRow("Encryption Required, silent after the handshake, SIGTERM at 1.5 s")
        << "required, tls-front silent" << 1500 << 7 << 1500 << 2500;
    QTest::newRow("Encryption Required, silent after the handshake, accepting nothing more, SIGTERM at 1.5 s")
        << "required, tls-front deaf" << 1500 << 7 << 1500 << 2500;
    // The checks answered, then lpadmin meets the silence, or hangs by itself
    // while CUPS answers: it is ended at the run's bound (10 s), SIGKILL a
    // second later at the latest, and the tool names lpadmin.
    QTest::newRow("silent once lpadmin asks") << "silent-at-lpadmin" << 0 << 9 << 9000 << 11500;
    QTest::newRow("lpadmin hangs while CUPS answers") << "lpadmin hangs" << 0 << 9 << 9000 << 11500;
}

void tst_ToolAsRoot::toolBoundedWhateverCupsSends()
{
    QFETCH(QString, mode);
    QFETCH(int, signalMs);
    QFETCH(int, status);
    QFETCH(int, atLeastMs);
    QFETCH(int, atMostMs);
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_bound");
    QVERIFY(queues.add(queue, DialogTestEnv::fixture("installable.ppd")));
    CupsForwarder cups;
    QVERIFY2(cups.isRunning(), qPrintable(cups.problem()));
    QByteArray conf;
    QByteArray lpadmin;
    if (mode == "silent") {
        QVERIFY(cups.silent());
    } else if (mode == "trickle") {
        QVERIFY(cups.trickle(100, 60));
    } else if (mode == "always, silent" || mode.startsWith("upgrade ")) {
        if (mode.startsWith("always"))
            conf = "Encryption Always\n";
        QVERIFY(cups.hangEncryption(mode));
    } else if (mode.startsWith("required, ")) {
        conf = "Encryption Required\n";
        QVERIFY(cups.front(mode.mid(10)));
    } else if (mode == "lpadmin hangs") {
        lpadmin = "exec sleep 30";
    } else {
        QVERIFY(cups.silentAfter(CupsForwarder::ppdDownload(queue), 1));
    }
    ToolBehindForwarder tool(qEnvironmentVariable("CUPS_SERVER"), conf, lpadmin);
    const CupsForwarder::Tally before = cups.tally();
    QElapsedTimer clock;
    clock.start();
    tool.start(qEnvironmentVariable("QB_TOOL"), {queue, "Option17=True"});
    QVERIFY(tool.waitForStarted(5000));
    if (signalMs > 0 && !tool.waitForFinished(signalMs))
        ::kill(pid_t(tool.processId()), SIGTERM);
    QVERIFY(tool.waitForFinished(40000));
    const qint64 tookMs = clock.elapsed();
    const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
    qInfo("%s: exit %d after %lld ms: %s", qPrintable(mode), tool.exitCode(), tookMs, qPrintable(err.trimmed()));
    if (mode.startsWith("required, ")) {
        const CupsForwarder::Tally after = cups.tally();
        qInfo("%s: %d connections, %d handshakes", qPrintable(mode), after.connections - before.connections,
              after.handshakes - before.handshakes);
        QCOMPARE(after.handshakes - before.handshakes, 1);
        QCOMPARE(after.connections - before.connections, 1);
    }
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == status, qPrintable(err));
    if (status == 8)
        QVERIFY2(err.contains("lpadmin did not finish in time") && !err.contains("CUPS"), qPrintable(err));
    QVERIFY2(tookMs >= atLeastMs && tookMs <= atMostMs, qPrintable(QString::number(tookMs)));
    QCOMPARE(processesNaming(queue), QStringList());
    QVERIFY(cups.normal());
    QTest::qWait(1000);
    QVERIFY(queuePpd(queue).contains("*DefaultOption17: False"));
}

void tst_ToolAsRoot::toolTellsWhatCupsDid_data()
{
    using Tmp = ToolBehindForwarder::Tmp;
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<Tmp>("tmp");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("option17"); // what CUPS holds afterwards
    QTest::addColumn<QString>("said");
    // Not "no such queue": nothing was answered at all.
    QTest::newRow("every connection closed") << QStringList{"cut . 1000"} << Tmp::Usual << 6 << "False"
                                             << "CUPS did not answer";
    // lpadmin fails, but CUPS stored the change before the cut.
    QTest::newRow("lpadmin's answer lost after CUPS stored the change")
        << QStringList{"cut-final POST /admin/ 1"} << Tmp::Usual << 0 << "True" << "";
    QTest::newRow("lpadmin refused") << QStringList{"refuse POST /admin/"} << Tmp::Usual << 4 << "False"
                                     << "lpadmin failed: lpadmin";
    QTest::newRow("a refused check") << QStringList{"refuse POST / "} << Tmp::Usual << 4 << "False"
                                     << "CUPS refused the request";
    // Ours, with its cause and as ours: CUPS answered and refused nothing.
    const QString here = "failed on this computer before writing anything: ";
    QTest::newRow("no room in /tmp for the PPD")
        << QStringList() << Tmp::Full << 10 << "False"
        << here + "could not take the PPD in: " + QString::fromLocal8Bit(strerror(ENOSPC));
    QTest::newRow("a /tmp that cannot be written")
        << QStringList() << Tmp::ReadOnly << 10 << "False"
        << here + "could not take the PPD in: no temporary file: " + QString::fromLocal8Bit(strerror(EROFS));
    // A PPD arrived whole: it is no missing one.
    QTest::newRow("a PPD that arrives and does not open")
        << QStringList{"junk GET /printers/ broken 200"} << Tmp::Usual << 10 << "False"
        << "the PPD CUPS sent for queue %1 does not open: ";
}

// The tool behind the forwarder: every request ends answered, refused or
// unanswered, and after a failed lpadmin what CUPS holds decides.
void tst_ToolAsRoot::toolTellsWhatCupsDid()
{
    QFETCH(QStringList, modes);
    QFETCH(ToolBehindForwarder::Tmp, tmp);
    QFETCH(int, status);
    QFETCH(QString, option17);
    QFETCH(QString, said);
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_told");
    if (said.contains("%1"))
        said = said.arg(queue);
    QVERIFY(queues.add(queue, DialogTestEnv::fixture("installable.ppd")));
    CupsForwarder cups;
    QVERIFY2(cups.isRunning(), qPrintable(cups.problem()));
    for (const QString &mode : modes)
        QVERIFY2(cups.command(mode), qPrintable(mode));
    ToolBehindForwarder tool(qEnvironmentVariable("CUPS_SERVER"), QByteArray(), QByteArray(), tmp);
    QElapsedTimer clock;
    clock.start();
    tool.start(qEnvironmentVariable("QB_TOOL"), {queue, "Option17=True"});
    QVERIFY(tool.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
    qInfo("exit %d after %lld ms: %s", tool.exitCode(), clock.elapsed(), qPrintable(err.trimmed()));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == status, qPrintable(err));
    QVERIFY2(err.contains(said), qPrintable(err));
    // Only an answered "not found" is a missing queue or PPD.
    QVERIFY2(!err.contains("no PPD") && !err.contains("no such queue"), qPrintable(err));
    QVERIFY(cups.normal());
    QVERIFY(queuePpd(queue).contains("*DefaultOption17: " + option17.toUtf8() + "\n"));
}

// sudo refusing to start the tool at all (a real requiretty rule for the test
// user, removed again) is told in sudo's words, not as a refused password
// (the other side is tst_installable's sudoWantsATerminal).
void tst_ToolAsRoot::sudoWantsATerminal()
{
    const QByteArray user = qgetenv("QB_TEST_USER").isEmpty() ? QByteArray("qbtest") : qgetenv("QB_TEST_USER");
    const passwd *account = getpwnam(user.constData());
    if (!account || !QFile::exists("/usr/local/bin/velPPDWrite_F")
        || !QFile::exists("/var/lib/quillboard-test/" + user + ".password"))
        QSKIP("no test password or no installed helper tool (scripts/setup.sh, scripts/test.sh)");
    const QString rule = "/etc/sudoers.d/zz-quillboard-requiretty-test";
    QVERIFY(writeBytes(rule, "Defaults:" + user + " requiretty\n"));
    QVERIFY(QFile::setPermissions(rule, QFile::ReadOwner | QFile::ReadGroup));
    struct Remove
    {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove{rule};
    QCOMPARE(QProcess::execute("visudo", {"-cf", rule}), 0);
    QTemporaryDir dir;
    QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), account->pw_uid, account->pw_gid) == 0);
    QStringList args{"-u", user, "--", "env", "HOME=" + QString::fromLocal8Bit(account->pw_dir), "USER=" + user,
                     "QT_QPA_PLATFORM=offscreen", "LC_ALL=C", "QB_SUDO_REQUIRETTY=1"};
    for (const char *name : {"QB_FIXTURES", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        args << QString::fromLatin1(name) + '=' + qEnvironmentVariable(name);
    args << qEnvironmentVariable("QB_INSTALLABLE") << "sudoWantsATerminal";
    QProcess app;
    app.setWorkingDirectory(dir.path());
    app.setProcessChannelMode(QProcess::MergedChannels);
    // No terminal of its own: requiretty holds.
    app.setStandardInputFile(QProcess::nullDevice());
    app.start("setsid", QStringList{"runuser"} + args);
    QVERIFY(app.waitForStarted());
    const QString said = endOfUserSide(app);
    QFile::remove(rule);
    QVERIFY(!QFile::exists(rule));
    QCOMPARE(QProcess::execute("visudo", {"-c", "-q"}), 0);
    QVERIFY2(app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0, qPrintable(said));
    QVERIFY2(said.contains("PASS   : tst_Installable::sudoWantsATerminal()"), qPrintable(said));
}

void tst_ToolAsRoot::privilegedRunWhileCupsStops_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("signal");
    for (const char *method : {"sudo", "su"}) {
        QTest::addRow("%s, the window waits", method) << method << 0;
        QTest::addRow("%s, SIGTERM to the application", method) << method << int(SIGTERM);
        QTest::addRow("%s, SIGKILL to the application", method) << method << int(SIGKILL);
    }
}

// The test user's privileged apply through the real sudo while cupsd is
// stopped (the other side is tst_installable's privilegedApplyWhileCupsStops),
// and the application waiting, ended by SIGTERM, or killed.
void tst_ToolAsRoot::privilegedRunWhileCupsStops()
{
    QFETCH(QString, method);
    QFETCH(int, signal);
    const QByteArray user = qgetenv("QB_TEST_USER").isEmpty() ? QByteArray("qbtest") : qgetenv("QB_TEST_USER");
    const passwd *account = getpwnam(user.constData());
    if (!account || !QFile::exists("/usr/local/bin/velPPDWrite_F")
        || !QFile::exists("/var/lib/quillboard-test/" + (method == "sudo" ? user : QByteArray("root")) + ".password"))
        QSKIP("no test password or no installed helper tool (scripts/setup.sh, scripts/test.sh)");
    QTemporaryDir dir;
    QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), account->pw_uid, account->pw_gid) == 0);
    const QDir control(dir.path());
    QStringList args{"-u", user, "--", "env", "HOME=" + QString::fromLocal8Bit(account->pw_dir), "USER=" + user,
                     "QT_QPA_PLATFORM=offscreen", "LC_ALL=C", "QB_CUPS_STOPPER=" + dir.path(),
                     "QB_PRIVILEGED_METHOD=" + method};
    for (const char *name : {"QB_FIXTURES", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        args << QString::fromLatin1(name) + '=' + qEnvironmentVariable(name);
    args << qEnvironmentVariable("QB_INSTALLABLE") << "privilegedApplyWhileCupsStops";
    QProcess app;
    app.setWorkingDirectory(dir.path());
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start("runuser", args);
    QVERIFY(app.waitForStarted());
    const auto output = [&app] { return QString::fromLocal8Bit(app.readAll()); };
    const bool asked = waitFor([&] { return QFile::exists(control.filePath("stop")) || !running(app); },
                               60000);
    QVERIFY2(asked && running(app), qPrintable(output()));
    const QString queue = QString::fromUtf8(readBytes(control.filePath("queue")));
    QVERIFY(!queue.isEmpty());
    {
        StoppedCupsd cupsd;
        QVERIFY(cupsd.stopped());
        writeBytes(control.filePath("stopped"), "");
        QElapsedTimer stoppedFor;
        stoppedFor.start();
        if (signal != 0) {
            QThread::msleep(1500);
            QVERIFY(!processesNaming(queue).isEmpty());
            writeBytes(control.filePath("signalled"), QByteArray::number(QDeadlineTimer::current().deadline()));
            QVERIFY(::kill(readBytes(control.filePath("pid")).toInt(), signal) == 0);
        }
        if (signal == SIGKILL) {
            QElapsedTimer clock;
            clock.start();
            // The tool's own bound at the latest; its standard input hangs up at once.
            QVERIFY2(waitFor([&] { return processesNaming(queue).isEmpty(); }, 11000),
                     qPrintable(processesNaming(queue).join('\n')));
            qInfo("nothing of the run left %lld ms after SIGKILL", clock.elapsed());
        } else {
            // Never longer than a few seconds: other tests share this cupsd.
            waitFor([&] { return QFile::exists(control.filePath("resume")) || !running(app); },
                    qMax<qint64>(0, 15000 - stoppedFor.elapsed()));
        }
    }
    QVERIFY(app.state() == QProcess::NotRunning || app.waitForFinished(60000));
    const QString said = output();
    for (const QString &line : said.split('\n')) {
        if (line.startsWith("QINFO"))
            qInfo("%s", qPrintable(line));
    }
    if (signal == SIGKILL) {
        QTest::qWait(2000);
        QVERIFY(queuePpd(queue).contains("*DefaultOption17: False"));
        TestQueues::run("lpadmin", {"-x", queue});
    } else {
        QVERIFY2(app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0, qPrintable(said));
        QVERIFY2(said.contains("PASS   : tst_Installable::privilegedApplyWhileCupsStops()"), qPrintable(said));
    }
}

// The real application under the test user's real window session, its
// privileged run ended by SIGTERM and by SIGKILL while cupsd is stopped (the
// other side is tst_deadlines' privilegedRunEndsWithTheApplication). Root
// only stops and resumes cupsd, once per row there.
void tst_ToolAsRoot::realWindowRunWhileCupsStops()
{
    const QByteArray user = qgetenv("QB_TEST_USER").isEmpty() ? QByteArray("qbtest") : qgetenv("QB_TEST_USER");
    const passwd *account = getpwnam(user.constData());
    if (!account || !QFile::exists("/usr/local/bin/velPPDWrite_F")
        || !QFile::exists("/var/lib/quillboard-test/" + user + ".password"))
        QSKIP("no test password or no installed helper tool (scripts/setup.sh, scripts/test.sh)");
    if (QStandardPaths::findExecutable("xdotool").isEmpty() || QStandardPaths::findExecutable("Xvfb").isEmpty())
        QSKIP("no real window session");
    QTemporaryDir dir;
    QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), account->pw_uid, account->pw_gid) == 0);
    const QDir control(dir.path());
    QStringList args{"-u", user, "--", "env", "HOME=" + QString::fromLocal8Bit(account->pw_dir), "USER=" + user,
                     "QT_QPA_PLATFORM=offscreen", "LC_ALL=C", "QB_CUPS_STOPPER=" + dir.path()};
    for (const char *name : {"QB_FIXTURES", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "QB_APP", "QB_FORWARDER"})
        args << QString::fromLatin1(name) + '=' + qEnvironmentVariable(name);
    args << "bash" << qEnvironmentVariable("QB_XSESSION") << qEnvironmentVariable("QB_DEADLINES")
         << "privilegedRunEndsWithTheApplication";
    QProcess app;
    app.setWorkingDirectory(dir.path());
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start("runuser", args);
    QVERIFY(app.waitForStarted());
    int stops = 0;
    while (running(app)) {
        if (!waitFor([&] { return QFile::exists(control.filePath("stop")) || !running(app); },
                     300000))
            break;
        if (!running(app))
            break;
        {
            StoppedCupsd cupsd;
            QVERIFY(cupsd.stopped());
            ++stops;
            QFile::remove(control.filePath("stop"));
            writeBytes(control.filePath("stopped"), "");
            // Never longer than a few seconds: other tests share this cupsd.
            waitFor([&] { return QFile::exists(control.filePath("resume")) || !running(app); },
                    15000);
        }
        QFile::remove(control.filePath("stopped"));
        QFile::remove(control.filePath("resume"));
        writeBytes(control.filePath("resumed"), "");
        waitFor([&] { return QFile::exists(control.filePath("stop")) || !running(app); }, 1000);
        QFile::remove(control.filePath("resumed"));
    }
    const QString said = endOfUserSide(app);
    QVERIFY2(app.state() == QProcess::NotRunning && app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0,
             qPrintable(said));
    QCOMPARE(stops, 2);
}

namespace {

// The system's cupsd stopped and started again, as a restart of the service
// does; true once it answers again.
bool restartCupsd()
{
    const pid_t pid = readBytes("/run/cups/cupsd.pid").trimmed().toInt();
    if (pid <= 1 || ::kill(pid, SIGTERM) != 0)
        return false;
    if (!waitFor([pid] { return ::kill(pid, 0) != 0; }, 15000))
        return false;
    QProcess::execute("cupsd", {});
    return waitFor(
        [] {
            QString out;
            TestQueues::run("lpstat", {"-r"}, &out);
            return out.trimmed() == QLatin1String("scheduler is running");
        },
        15000);
}

} // namespace

// The test user's Apply through the real dialog while root restarts cupsd
// at the points it asks for (the other side is tst_cupsanswers'
// droppedConnectionsDuringApplyKeepThePrinter).
void tst_ToolAsRoot::restartDuringApply()
{
    const QByteArray user = qgetenv("QB_TEST_USER").isEmpty() ? QByteArray("qbtest") : qgetenv("QB_TEST_USER");
    const passwd *account = getpwnam(user.constData());
    if (!account)
        QSKIP("no test user (scripts/setup.sh)");
    QTemporaryDir dir;
    QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), account->pw_uid, account->pw_gid) == 0);
    const QDir control(dir.path());
    QStringList args{"-u", user, "--", "env", "HOME=" + QString::fromLocal8Bit(account->pw_dir), "USER=" + user,
                     "QT_QPA_PLATFORM=offscreen", "LC_ALL=C", "QB_CUPS_RESTARTER=" + dir.path()};
    for (const char *name : {"QB_FIXTURES", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "QB_FORWARDER"})
        args << QString::fromLatin1(name) + '=' + qEnvironmentVariable(name);
    args << qEnvironmentVariable("QB_CUPSANSWERS");
    for (int ms : {300, 1000, 2000})
        args << QStringLiteral("droppedConnectionsDuringApplyKeepThePrinter:cupsd restarted %1 ms into Apply").arg(ms);
    QProcess app;
    app.setWorkingDirectory(dir.path());
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start("runuser", args);
    QVERIFY(app.waitForStarted());
    int restarts = 0;
    while (running(app)) {
        if (!waitFor([&] { return QFile::exists(control.filePath("restart")) || !running(app); }, 300000)
            || !running(app))
            break;
        QFile::remove(control.filePath("restart"));
        QVERIFY(restartCupsd());
        ++restarts;
        writeBytes(control.filePath("restarted"), "");
    }
    const QString said = endOfUserSide(app);
    QVERIFY2(app.state() == QProcess::NotRunning && app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0,
             qPrintable(said));
    QCOMPARE(restarts, 3);
}

namespace {

// The pid of the sudo or su that runs the tool for `queue`, 0 when none.
pid_t frontEndOf(const QString &queue)
{
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs)) {
        if (!pid.at(0).isDigit())
            continue;
        const QByteArray cmdline = readBytes("/proc/" + pid + "/cmdline");
        const QByteArray program = cmdline.left(cmdline.indexOf('\0')).split('/').last();
        if (cmdline.contains('\0' + queue.toUtf8() + '\0') && (program == "sudo" || program == "su"))
            return pid.toInt();
    }
    return 0;
}

} // namespace

void tst_ToolAsRoot::toolEndedWhileWriting_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the tool, SIGTERM") << "signal";
    QTest::newRow("the tool, its input closed") << "input";
    QTest::newRow("SIGTERM to sudo, through the window") << "sudo";
    QTest::newRow("SIGTERM to su, through the window") << "su";
}

// lpadmin's change reached CUPS and its answer is held back; then the run is
// ended: the tool says CUPS may hold the change (never "before writing"), and
// the window reads back what CUPS holds (the other side is tst_installable's
// privilegedRunEndedWhileWriting).
void tst_ToolAsRoot::toolEndedWhileWriting()
{
    QFETCH(QString, how);
    const bool window = how == "sudo" || how == "su";
    const QByteArray user = qgetenv("QB_TEST_USER").isEmpty() ? QByteArray("qbtest") : qgetenv("QB_TEST_USER");
    const passwd *account = getpwnam(user.constData());
    if (window
        && (!account || !QFile::exists("/usr/local/bin/velPPDWrite_F")
            || !QFile::exists("/var/lib/quillboard-test/" + (how == "sudo" ? user : QByteArray("root")) + ".password")))
        QSKIP("no test password or no installed helper tool (scripts/setup.sh, scripts/test.sh)");
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_ended");
    QVERIFY(queues.add(queue, DialogTestEnv::fixture("installable.ppd")));
    CupsForwarder cups;
    QVERIFY2(cups.isRunning(), qPrintable(cups.problem()));
    QVERIFY(cups.command("stall-final POST /admin/ 1"));
    QTemporaryDir dir;
    if (window)
        QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), account->pw_uid, account->pw_gid) == 0);
    // sudo and su start the tool in this mount namespace, so it and its
    // lpadmin reach CUPS through the forwarder.
    ToolBehindForwarder run(qEnvironmentVariable("CUPS_SERVER"));
    if (window) {
        QStringList args{"-u", user, "--", "env", "HOME=" + QString::fromLocal8Bit(account->pw_dir), "USER=" + user,
                         "QT_QPA_PLATFORM=offscreen", "LC_ALL=C", "QB_ENDED_QUEUE=" + queue,
                         "QB_PRIVILEGED_METHOD=" + how};
        for (const char *name : {"QB_FIXTURES", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            args << QString::fromLatin1(name) + '=' + qEnvironmentVariable(name);
        args << qEnvironmentVariable("QB_INSTALLABLE") << "privilegedRunEndedWhileWriting";
        run.setWorkingDirectory(dir.path());
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start("runuser", args);
    } else {
        run.start(qEnvironmentVariable("QB_TOOL"), {queue, "Option17=True"});
    }
    QVERIFY(run.waitForStarted());
    QByteArray out;
    // CUPS took the change; lpadmin waits for the answer.
    const bool held = waitFor(
        [&] {
            if (!window)
                out += run.readAllStandardOutput();
            return (queuePpd(queue).contains("*DefaultOption17: True") && (window || out.contains("writing")))
                || !running(run);
        },
        window ? 60000 : 8000);
    QVERIFY2(held && running(run), out.constData());
    QElapsedTimer sinceEnd;
    sinceEnd.start();
    if (how == "signal") {
        QVERIFY(::kill(run.processId(), SIGTERM) == 0);
    } else if (how == "input") {
        run.closeWriteChannel();
    } else {
        const pid_t frontEnd = frontEndOf(queue);
        QVERIFY2(frontEnd > 0, qPrintable(processesNaming(queue).join('\n')));
        QVERIFY(::kill(frontEnd, SIGTERM) == 0);
    }
    if (window) {
        const QString said = endOfUserSide(run);
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(said));
        QVERIFY2(said.contains("PASS   : tst_Installable::privilegedRunEndedWhileWriting()"), qPrintable(said));
    } else {
        QVERIFY(run.waitForFinished(5000));
        const QString err = QString::fromLocal8Bit(run.readAllStandardError());
        qInfo("%s: exit %d %lld ms after the end: %s", qPrintable(how), run.exitCode(), sinceEnd.elapsed(),
              qPrintable(err.trimmed()));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QVERIFY2(run.exitCode() == 8, qPrintable(err));
        QVERIFY2(err.contains("may hold the change") && !err.contains("before writing"), qPrintable(err));
        // lpadmin's SIGTERM, or its SIGKILL a second later.
        QVERIFY(sinceEnd.elapsed() < 2500);
    }
    QCOMPARE(processesNaming(queue), QStringList());
    QVERIFY(queuePpd(queue).contains("*DefaultOption17: True"));
}

void tst_ToolAsRoot::toolsOwnFailureThroughTheWindow_data()
{
    QTest::addColumn<QString>("method");
    QTest::newRow("sudo") << "sudo";
    QTest::newRow("su") << "su";
}

// The test user's privileged Apply through the real sudo or su, with the
// tool's /tmp full in a mount namespace of the run's own (the window's
// temporary folder elsewhere): the box names the tool's own failure, not
// CUPS (the other side is tst_installable's toolsOwnFailureIsNamedSo).
void tst_ToolAsRoot::toolsOwnFailureThroughTheWindow()
{
    QFETCH(QString, method);
    const QByteArray user = qgetenv("QB_TEST_USER").isEmpty() ? QByteArray("qbtest") : qgetenv("QB_TEST_USER");
    const passwd *account = getpwnam(user.constData());
    if (!account || !QFile::exists("/usr/local/bin/velPPDWrite_F")
        || !QFile::exists("/var/lib/quillboard-test/" + (method == "sudo" ? user : QByteArray("root")) + ".password"))
        QSKIP("no test password or no installed helper tool (scripts/setup.sh, scripts/test.sh)");
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_ours");
    QVERIFY(queues.add(queue, DialogTestEnv::fixture("installable.ppd")));
    CupsForwarder cups;
    QVERIFY2(cups.isRunning(), qPrintable(cups.problem()));
    // Outside /tmp, which the namespace covers.
    QTemporaryDir dir("/var/tmp/qb-ours-XXXXXX");
    QVERIFY(dir.isValid());
    QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), account->pw_uid, account->pw_gid) == 0);
    ToolBehindForwarder run(qEnvironmentVariable("CUPS_SERVER"), QByteArray(), QByteArray(),
                            ToolBehindForwarder::Tmp::Full);
    QStringList args{"-u", user, "--", "env", "HOME=" + QString::fromLocal8Bit(account->pw_dir), "USER=" + user,
                     "QT_QPA_PLATFORM=offscreen", "LC_ALL=C", "TMPDIR=" + dir.path(), "QB_OURS_QUEUE=" + queue,
                     "QB_PRIVILEGED_METHOD=" + method};
    for (const char *name : {"QB_FIXTURES", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        args << QString::fromLatin1(name) + '=' + qEnvironmentVariable(name);
    args << qEnvironmentVariable("QB_INSTALLABLE") << "toolsOwnFailureIsNamedSo";
    run.setWorkingDirectory(dir.path());
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start("runuser", args);
    QVERIFY(run.waitForStarted());
    const QString said = endOfUserSide(run);
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(said));
    QVERIFY2(said.contains("PASS   : tst_Installable::toolsOwnFailureIsNamedSo()"), qPrintable(said));
    QCOMPARE(processesNaming(queue), QStringList());
    QVERIFY(queuePpd(queue).contains("*DefaultOption17: False\n"));
}

// The test user's first visit with a temporary folder that has no room left:
// a small tmpfs root mounts and fills (the other side is tst_cupsanswers'
// ownFailureAtFirstVisitIsOurs).
void tst_ToolAsRoot::fullTemporaryFolderAtFirstVisit()
{
    const QByteArray user = qgetenv("QB_TEST_USER").isEmpty() ? QByteArray("qbtest") : qgetenv("QB_TEST_USER");
    const passwd *account = getpwnam(user.constData());
    if (!account)
        QSKIP("no test user (scripts/setup.sh)");
    const uid_t uid = account->pw_uid;
    const gid_t gid = account->pw_gid;
    const QString home = QString::fromLocal8Bit(account->pw_dir);
    QTemporaryDir dir;
    QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), uid, gid) == 0);
    const QString full = dir.filePath("full");
    QVERIFY(QDir().mkdir(full));
    if (::mount("tmpfs", QFile::encodeName(full).constData(), "tmpfs", 0, "size=16k,mode=0700") != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here: %1").arg(strerror(errno))));
    const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(full).constData()); });
    QFile filler(full + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(512, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    for (const QString &path : {full, full + "/filler"})
        QVERIFY(::chown(QFile::encodeName(path).constData(), uid, gid) == 0);
    QStringList args{"-u", user, "--", "env", "HOME=" + home, "USER=" + user, "QT_QPA_PLATFORM=offscreen", "LC_ALL=C",
                     "QB_FULL_TMPDIR=" + full};
    for (const char *name : {"QB_FIXTURES", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "QB_FORWARDER"})
        args << QString::fromLatin1(name) + '=' + qEnvironmentVariable(name);
    args << qEnvironmentVariable("QB_CUPSANSWERS") << "ownFailureAtFirstVisitIsOurs";
    QProcess app;
    app.setWorkingDirectory(dir.path());
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start("runuser", args);
    QVERIFY(app.waitForStarted());
    const QString said = endOfUserSide(app);
    QVERIFY2(app.state() == QProcess::NotRunning && app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0,
             qPrintable(said));
    QVERIFY2(!said.contains("SKIP"), qPrintable(said));
}

namespace {

// This thread, and what it starts meanwhile, in a network namespace of its
// own: 127.0.0.1:443 is free there and any user may listen on it, and cupsd
// is reached through its local socket, which no network namespace hides.
class OwnNetwork
{
public:
    OwnNetwork()
        : m_home(::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC))
    {
        if (m_home < 0 || ::unshare(CLONE_NEWNET) != 0)
            return;
        m_inside = true;
        const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq loopback = {};
        std::strcpy(loopback.ifr_name, "lo");
        bool up = probe >= 0 && ::ioctl(probe, SIOCGIFFLAGS, &loopback) == 0;
        loopback.ifr_flags |= IFF_UP;
        up = up && ::ioctl(probe, SIOCSIFFLAGS, &loopback) == 0;
        if (probe >= 0)
            ::close(probe);
        const int ports = ::open("/proc/sys/net/ipv4/ip_unprivileged_port_start", O_WRONLY | O_CLOEXEC);
        m_ready = up && ports >= 0 && ::write(ports, "0\n", 2) == 2;
        if (ports >= 0)
            ::close(ports);
    }
    ~OwnNetwork()
    {
        if (m_inside)
            ::setns(m_home, CLONE_NEWNET);
        if (m_home >= 0)
            ::close(m_home);
    }
    OwnNetwork(const OwnNetwork &) = delete;
    OwnNetwork &operator=(const OwnNetwork &) = delete;
    bool ready() const { return m_ready; }

private:
    int m_home;
    bool m_inside = false;
    bool m_ready = false;
};

const char *const kCupsSocket = "/run/cups/cups.sock";

} // namespace

void tst_ToolAsRoot::toolOnPort443_data()
{
    QTest::addColumn<QByteArray>("conf"); // client.conf's lines after ServerName
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("signalMs"); // SIGTERM to the tool this long after its start; 0 for none
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("atMostMs");
    const struct
    {
        const char *name;
        QByteArray conf;
    } asked[] = {{"Encryption Always", "Encryption Always\n"}, {"no encryption asked", ""}};
    for (const auto &encryption : asked) {
        // Listed, checked, written and read back, all on 443.
        QTest::addRow("%s, applied", encryption.name) << encryption.conf << false << 0 << 0 << 20000;
        // A handshake never answered: one request's bound, or the signal.
        QTest::addRow("%s, a handshake never answered", encryption.name) << encryption.conf << true << 0 << 6 << 4500;
        QTest::addRow("%s, a handshake never answered, SIGTERM at 1.5 s", encryption.name)
            << encryption.conf << true << 1500 << 7 << 2500;
    }
}

// The tool with CUPS at 127.0.0.1:443, where libcups speaks TLS at once
// whatever is asked: one handshake, on the tool's own connection, under its
// bound and its signal.
void tst_ToolAsRoot::toolOnPort443()
{
    QFETCH(QByteArray, conf);
    QFETCH(bool, silent);
    QFETCH(int, signalMs);
    QFETCH(int, status);
    QFETCH(int, atMostMs);
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_https");
    QVERIFY(queues.add(queue, DialogTestEnv::fixture("installable.ppd")));
    qint64 tookMs = 0;
    {
        OwnNetwork network;
        QVERIFY(network.ready());
        CupsForwarder cups(443, kCupsSocket);
        QVERIFY2(cups.isRunning(), qPrintable(cups.problem()));
        if (silent)
            QVERIFY(cups.silent());
        ToolBehindForwarder tool("127.0.0.1:443", conf);
        QElapsedTimer clock;
        clock.start();
        tool.start(qEnvironmentVariable("QB_TOOL"), {queue, "Option17=True"});
        QVERIFY(tool.waitForStarted(5000));
        if (signalMs > 0 && !tool.waitForFinished(signalMs))
            ::kill(pid_t(tool.processId()), SIGTERM);
        QVERIFY(tool.waitForFinished(30000));
        tookMs = clock.elapsed();
        const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
        qInfo("exit %d after %lld ms: %s", tool.exitCode(), tookMs, qPrintable(err.trimmed()));
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool.exitCode() == status, qPrintable(err));
        QVERIFY2(tookMs >= signalMs && tookMs <= atMostMs, qPrintable(QString::number(tookMs)));
        QCOMPARE(processesNaming(queue), QStringList());
        QVERIFY(cups.normal());
    }
    if (status != 0)
        QTest::qWait(1000);
    // Asked of cupsd itself, on its local socket.
    const QString held = status == 0 ? "True" : "False";
    QVERIFY(queuePpd(queue).contains("*DefaultOption17: " + held.toUtf8() + "\n"));
    QCOMPARE(listedDefaults(queue).value("Option17"), held);
}

void tst_ToolAsRoot::windowOnPort443_data()
{
    QTest::addColumn<QString>("program"); // the variable naming the test user's side
    QTest::addColumn<QStringList>("functions");
    QTest::addColumn<bool>("front"); // root's front at 443, and client.conf naming it with Encryption Always
    QTest::newRow("Apply through sudo, Encryption Always")
        << "QB_INSTALLABLE" << QStringList{"privilegedApplyOnPort443"} << true;
    // The test user's own forwarder listens on 443 there.
    QStringList hangs;
    for (const char *asked : {"Encryption Always", "Port 443, no encryption asked"}) {
        for (const char *when : {"start-up listing", "printer change", "apply"})
            hangs << QStringLiteral("hangingEncryptionHoldsNothingPastTheBound:%1, a server that says nothing, at the %2")
                         .arg(QLatin1String(asked), QLatin1String(when));
    }
    hangs << "signalEndsAHangingEncryptionAtOnce:Encryption Always, a server that says nothing, SIGTERM during the "
             "start-up listing"
          << "signalEndsAHangingEncryptionAtOnce:Port 443, no encryption asked, a server that says nothing, SIGTERM "
             "during the printer change";
    QTest::newRow("a handshake never answered") << "QB_DEADLINES" << hangs << false;
}

// The real window as the test user, with CUPS at 127.0.0.1:443 in a network
// namespace of its own (the other side is tst_installable's
// privilegedApplyOnPort443 and tst_deadlines' encryption hangs).
void tst_ToolAsRoot::windowOnPort443()
{
    QFETCH(QString, program);
    QFETCH(QStringList, functions);
    QFETCH(bool, front);
    const QByteArray user = qgetenv("QB_TEST_USER").isEmpty() ? QByteArray("qbtest") : qgetenv("QB_TEST_USER");
    const passwd *account = getpwnam(user.constData());
    if (!account || !QFile::exists("/usr/local/bin/velPPDWrite_F")
        || !QFile::exists("/var/lib/quillboard-test/" + user + ".password"))
        QSKIP("no test password or no installed helper tool (scripts/setup.sh, scripts/test.sh)");
    const bool xsession = program == "QB_DEADLINES";
    if (xsession
        && (QStandardPaths::findExecutable("xdotool").isEmpty() || QStandardPaths::findExecutable("Xvfb").isEmpty()))
        QSKIP("no real window session");
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_https");
    if (front)
        QVERIFY(queues.add(queue, DialogTestEnv::fixture("installable.ppd")));
    QTemporaryDir dir;
    QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), account->pw_uid, account->pw_gid) == 0);
    QString said;
    {
        OwnNetwork network;
        QVERIFY(network.ready());
        std::unique_ptr<CupsForwarder> cups;
        if (front) {
            cups.reset(new CupsForwarder(443, kCupsSocket));
            QVERIFY2(cups->isRunning(), qPrintable(cups->problem()));
        }
        QStringList args{"-u", user, "--", "env", "HOME=" + QString::fromLocal8Bit(account->pw_dir), "USER=" + user,
                         "QT_QPA_PLATFORM=offscreen", "LC_ALL=C", "QB_PORT443_QUEUE=" + (front ? queue : QString())};
        for (const char *name : {"QB_FIXTURES", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "QB_APP", "QB_FORWARDER"})
            args << QString::fromLatin1(name) + '=' + qEnvironmentVariable(name);
        if (front)
            args << "CUPS_SERVER=127.0.0.1:443" << "CUPS_ENCRYPTION=Always";
        else
            args << "QB_FORWARDER_PORT=443" << QStringLiteral("QB_FORWARDER_UPSTREAM=") + kCupsSocket;
        if (xsession)
            args << "bash" << qEnvironmentVariable("QB_XSESSION");
        args << qEnvironmentVariable(qPrintable(program)) << functions;
        // sudo starts the tool in this mount namespace: its client.conf names 443.
        ToolBehindForwarder app(front ? "127.0.0.1:443" : "", "Encryption Always\n");
        app.setWorkingDirectory(dir.path());
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start("runuser", args);
        QVERIFY(app.waitForStarted());
        said = endOfUserSide(app);
        QVERIFY2(app.state() == QProcess::NotRunning && app.exitStatus() == QProcess::NormalExit
                     && app.exitCode() == 0,
                 qPrintable(said));
    }
    QVERIFY2(!said.contains("SKIP"), qPrintable(said));
    QCOMPARE(said.count("PASS   : "), functions.size() + 2);
    if (front) {
        // Asked of cupsd itself, on its local socket.
        const QHash<QString, QString> defaults = listedDefaults(queue);
        QCOMPARE(defaults.value("Option17"), QStringLiteral("True"));
        QCOMPARE(defaults.value("Option18"), QStringLiteral("HardDisk"));
    }
}

namespace {

// The test user's own call of the installed tool through the real sudo, as a
// hostile caller makes it: under a file-size limit (prlimit) with SIGXFSZ
// ignored or not, in a mount namespace whose /tmp is `tmp`, so that every
// temporary file root leaves there shows.
class CallerThroughSudo : public QProcess
{
public:
    CallerThroughSudo(const QString &tmp, bool ignoreFileSizeSignal)
        : m_tmp(QFile::encodeName(tmp)), m_ignore(ignoreFileSizeSignal)
    {
    }

protected:
    void setupChildProcess() override
    {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(m_tmp.constData(), "/tmp", nullptr, MS_BIND, nullptr) != 0)
            ::_exit(120);
        // Passes through runuser, prlimit and sudo, as the shell's `trap '' XFSZ` does.
        ::signal(SIGXFSZ, m_ignore ? SIG_IGN : SIG_DFL);
    }

private:
    QByteArray m_tmp;
    bool m_ignore;
};

} // namespace

void tst_ToolAsRoot::callersLimitsDoNotReachTheWrite_data()
{
    // prlimit's --fsize, "%1" the size of the PPD CUPS serves.
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("ignoreFileSizeSignal");
    // Whether root may keep the limit, being unable to lift it: a root
    // without CAP_SYS_RESOURCE (a container) cannot raise a hard limit.
    QTest::addColumn<bool>("mayRefuse");
    QTest::newRow("hard limit, SIGXFSZ ignored") << "%1" << true << true;
    QTest::newRow("hard limit, SIGXFSZ by default") << "%1" << false << true;
    QTest::newRow("a hard limit with room to spare") << "200000" << false << false;
}

// A caller's file-size limit as large as the PPD CUPS serves, as `trap ''
// XFSZ; prlimit --fsize=N sudo ...` sets it: each change (the first one
// makes the PPD 4 bytes longer) is made whole, or, where root cannot lift
// the limit, refused with the PPD untouched; root leaves no temporary file.
void tst_ToolAsRoot::callersLimitsDoNotReachTheWrite()
{
    QFETCH(QString, limit);
    QFETCH(bool, ignoreFileSizeSignal);
    QFETCH(bool, mayRefuse);
    const QByteArray user = qgetenv("QB_TEST_USER").isEmpty() ? QByteArray("qbtest") : qgetenv("QB_TEST_USER");
    const QString password = testPassword(QString::fromLocal8Bit(user));
    if (!getpwnam(user.constData()) || !privilegedToolInstalled() || password.isNull())
        QSKIP("no test password or no installed helper tool (scripts/setup.sh, scripts/test.sh)");
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_limits");
    QVERIFY(queues.add(queue, DialogTestEnv::fixture("installable.ppd")));
    const QByteArray before = queuePpd(queue);
    QVERIFY(before.endsWith("*UIConstraints: *PageSize Letter *Option8 False\n"));
    QByteArray changed = before;
    changed.replace("*DefaultOption18: None\n", "*DefaultOption18: HardDisk\n");
    QVERIFY(changed.size() == before.size() + 4);
    QTemporaryDir tmp;
    QVERIFY(::chmod(QFile::encodeName(tmp.path()).constData(), 01777) == 0);
    const struct
    {
        const char *word;
        QByteArray held;
    } steps[] = {{"Option18=HardDisk", changed}, {"Option18=None", before}, {"Option18=HardDisk", changed}};
    for (const auto &step : steps) {
        const QByteArray was = queuePpd(queue);
        CallerThroughSudo caller(tmp.path(), ignoreFileSizeSignal);
        caller.start("runuser", {"-u", user, "--", "prlimit", "--fsize=" + limit.arg(before.size()), "--", "sudo",
                                 "-S", "-p", "", "-k", "velPPDWrite_F", queue, step.word});
        QVERIFY(caller.waitForStarted());
        // Standard input stays open: its end would be the application's.
        caller.write(password.toUtf8() + '\n');
        QVERIFY(caller.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(caller.readAllStandardError());
        qInfo("%s: exit %d %s", step.word, caller.exitCode(), qPrintable(err.trimmed()));
        QCOMPARE(caller.exitStatus(), QProcess::NormalExit);
        if (mayRefuse && caller.exitCode() == 10) {
            QVERIFY2(err.contains("cannot be lifted"), qPrintable(err));
            QCOMPARE(queuePpd(queue), was);
        } else {
            QVERIFY2(caller.exitCode() == 0, qPrintable(QString::number(caller.exitCode()) + ": " + err));
            QCOMPARE(queuePpd(queue), step.held);
        }
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }
}

// The window never lists a class, so the tool changes none, though CUPS
// serves a member's PPD for it: lpadmin never starts.
void tst_ToolAsRoot::classIsRefused()
{
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_member");
    const QString className = TestQueues::uniqueName("qb_class");
    QVERIFY(queues.add(queue, DialogTestEnv::fixture("installable.ppd")));
    QVERIFY(queues.addToClass(queue, className));
    const QByteArray member = queuePpd(queue);
    QString classOptions;
    QVERIFY(TestQueues::run("lpoptions", {"-p", className}, &classOptions));
    QString err, out;
    QCOMPARE(runTool(className, {"Option17=True"}, &err, &out), 3);
    QVERIFY2(err.contains("a class, not a queue of the maker's driver: " + className), qPrintable(err));
    QVERIFY2(!out.contains("writing"), qPrintable(out));
    QCOMPARE(queuePpd(queue), member);
    QString nowOptions;
    QVERIFY(TestQueues::run("lpoptions", {"-p", className}, &nowOptions));
    QCOMPARE(nowOptions, classOptions);
}

void tst_ToolAsRoot::readBackCatchesWhatCupsHolds_data()
{
    // What happens to the queue's PPD around the real lpadmin, as root.
    QTest::addColumn<QByteArray>("around");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    const QByteArray write = "\"$real\" \"$@\" || exit 4\n";
    QTest::newRow("another maker's PPD put in after the check")
        << "\"$real\" -p \"$2\" -P \"$other\" || exit 4\n" + write << 12
        << "the PPD CUPS holds now is not one of the maker's driver";
    QTest::newRow("cut by 4 bytes after the write")
        << write + "truncate -s -4 \"$ppd\"\n" << 11
        << "the PPD CUPS holds now is not whole: it ends with \"*UIConstraints: *PageSize Letter *Option8 Fa\"";
    QTest::newRow("cut at a line's end after the write")
        << write + "truncate -s -$(tail -n 1 \"$ppd\" | wc -c) \"$ppd\"\n" << 11
        << "the PPD CUPS holds now is not whole: it ends with \"*UIConstraints: *Option8 False *PageSize Letter\"";
    QTest::newRow("its first line spoilt after the write")
        << write + "printf XX | dd of=\"$ppd\" conv=notrunc 2>/dev/null\n" << 11
        << "the PPD CUPS holds now does not open: ";
}

// The tool reads back the PPD CUPS holds after lpadmin: it must open, be the
// maker's still, and end as the PPD it changed.
void tst_ToolAsRoot::readBackCatchesWhatCupsHolds()
{
    QFETCH(QByteArray, around);
    QFETCH(int, status);
    QFETCH(QString, said);
    TestQueues queues;
    const QString queue = TestQueues::uniqueName("qb_readback");
    QVERIFY(queues.add(queue, DialogTestEnv::fixture("installable.ppd")));
    // lpadmin itself, where the stand-in that takes its place can reach it.
    QTemporaryDir bin;
    const QString real = bin.filePath("lpadmin-real");
    QVERIFY(QFile::copy("/usr/sbin/lpadmin", real));
    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::ExeOwner));
    // The stand-in sees the /etc/cups of the tool's mount namespace; CUPS's
    // copy of the PPD is reached through this process's root.
    const QByteArray script = "real='" + QFile::encodeName(real) + "'\nother='"
                              + QFile::encodeName(DialogTestEnv::fixture("installable-othermaker.ppd"))
                              + "'\nppd=/proc/" + QByteArray::number(QCoreApplication::applicationPid())
                              + "/root/etc/cups/ppd/\"$2\".ppd\n" + around + "exit 0";
    ToolBehindForwarder tool("/run/cups/cups.sock", QByteArray(), script);
    tool.start(qEnvironmentVariable("QB_TOOL"), {queue, "Option17=True"});
    QVERIFY(tool.waitForFinished(30000));
    const QString err = QString::fromLocal8Bit(tool.readAllStandardError());
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    qInfo("exit %d: %s", tool.exitCode(), qPrintable(err.trimmed()));
    QVERIFY2(tool.exitCode() == status, qPrintable(QString::number(tool.exitCode()) + ": " + err));
    QVERIFY2(err.contains(said), qPrintable(err));
}

QTEST_GUILESS_MAIN(tst_ToolAsRoot)

#include "tst_toolasroot.moc"
