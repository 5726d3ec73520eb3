#include "cupsclock.h"
#include "runningdeadline.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

// The watch over time the process could not run: a stop during a wait is
// given back to it, the time between waits is nobody's, and between waits
// the watch sleeps instead of waking the process 20 times a second.
class tst_StoppedTime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void idleWatchSleeps();
    void timeBetweenWaitsIsNotLost();
    void stopDuringAWaitIsGivenBack();

private:
    // Context switches of every thread but the calling one.
    static qint64 otherThreadsSwitches()
    {
        qint64 total = 0;
        const QString self = QString::number(::gettid());
        for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (task == self)
                continue;
            QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
            if (!status.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                    total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
        }
        return total;
    }
    // Stops this process after `afterMs` for `forMs`, from a child of its own.
    static pid_t stopLater(int afterMs, int forMs)
    {
        const QByteArray pid = QByteArray::number(::getpid());
        QByteArray script = "sleep " + QByteArray::number(afterMs / 1000.0) + "; kill -STOP " + pid + "; sleep "
                            + QByteArray::number(forMs / 1000.0) + "; kill -CONT " + pid;
        char shell[] = "/bin/sh", dashC[] = "-c";
        char *argv[] = {shell, dashC, script.data(), nullptr};
        pid_t child = -1;
        return ::posix_spawn(&child, shell, nullptr, nullptr, argv, environ) == 0 ? child : -1;
    }
};

void tst_StoppedTime::initTestCase()
{
    // A session of its own: a group stopped beside other suites' processes
    // may be sent a hangup (an orphaned group) or their signals.
    QVERIFY(::setsid() > 0);
}

void tst_StoppedTime::idleWatchSleeps()
{
    {
        // A wait starts the watch.
        RunningDeadline wait{QDeadlineTimer(100)};
        while (!wait.hasExpired())
            QThread::msleep(10);
    }
    // The last tick of the wait that ended.
    QThread::msleep(2 * CupsWatch::kTickMs);
    const qint64 before = otherThreadsSwitches();
    QThread::msleep(1000);
    const qint64 woken = otherThreadsSwitches() - before;
    qInfo("threads other than this one were switched to %lld times in 1 s without a wait", woken);
    QVERIFY2(woken <= 2, qPrintable(QString::number(woken)));
}

void tst_StoppedTime::timeBetweenWaitsIsNotLost()
{
    {
        RunningDeadline first{QDeadlineTimer(50)};
        while (!first.hasExpired())
            QThread::msleep(10);
    }
    // Idle far longer than a tick: the watch slept, nothing was stopped.
    const qint64 idleFromMs = CupsClock::nowMs();
    QThread::msleep(1200);
    RunningDeadline second{QDeadlineTimer(300)};
    QElapsedTimer clock;
    clock.start();
    while (!second.hasExpired())
        QThread::msleep(10);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(CupsWatch::lostSince(idleFromMs) < 1000, qPrintable(QString::number(CupsWatch::lostSince(idleFromMs))));
}

void tst_StoppedTime::stopDuringAWaitIsGivenBack()
{
    // After a time without waits, so the watch starts from sleep.
    QThread::msleep(500);
    RunningDeadline wait{QDeadlineTimer(1000)};
    QElapsedTimer clock;
    clock.start();
    const pid_t stopper = stopLater(200, 2000);
    QVERIFY(stopper > 0);
    int status = 0;
    QCOMPARE(::waitpid(stopper, &status, 0), stopper);
    const qint64 waitedMs = clock.elapsed();
    QVERIFY2(waitedMs >= 2000, "the process was not stopped");
    // 2 s of its 1 s bound went by stopped: that time is given back.
    QVERIFY(!wait.hasExpired());
    QVERIFY2(wait.remainingTime() > 300, qPrintable(QString::number(wait.remainingTime())));
    while (!wait.hasExpired())
        QThread::msleep(10);
    const qint64 endedMs = clock.elapsed();
    qInfo("a 1 s wait stopped for 2 s ended after %lld ms", endedMs);
    QVERIFY2(endedMs >= 2800 && endedMs < 4500, qPrintable(QString::number(endedMs)));
}

QTEST_GUILESS_MAIN(tst_StoppedTime)
#include "tst_stoppedtime.moc"
