#include "cupsforwarder.h"
#include "dialogtestenv.h"
#include "fakeprogram.h"
#include "globals.h"
#include "modalcloser.h"
#include "optionmodel.h"
#include "velbuttongroup.h"
#include "veldialog.h"
#include "widgetfinder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct Child
{
    QString name;
    char state;
};

// The processes whose parent is this one, as the kernel has them now.
QList<Child> children()
{
    QList<Child> found;
    const QByteArray self = QByteArray::number(::getpid());
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // "pid (name) state ppid ...": the name may hold blanks and brackets.
        const int open = line.indexOf('('), close = line.lastIndexOf(')');
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        if (open < 0 || close < open || rest.size() < 2 || rest.at(1) != self)
            continue;
        found.append(Child{QString::fromUtf8(line.mid(open + 1, close - open - 1)), rest.at(0).at(0)});
    }
    return found;
}

// Watches this process's children from a thread of its own while the
// window's thread is held by an action.
class ChildWatch
{
public:
    // `onSeen` runs on the watch's thread, once, when a child named `name`
    // first shows.
    explicit ChildWatch(const QString &name = QString(), std::function<void()> onSeen = nullptr)
        : m_thread([this, name, onSeen] {
              bool told = false;
              while (!m_stop) {
                  for (const Child &child : children()) {
                      // Stopped by a terminal (T), not traced.
                      if (child.state == 'T')
                          m_stopped.append(child.name);
                      if (!told && child.name == name && onSeen) {
                          told = true;
                          onSeen();
                      }
                  }
                  QThread::msleep(5);
              }
          })
    {
    }
    ~ChildWatch() { finish(); }
    QStringList finish()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        m_stopped.removeDuplicates();
        return m_stopped;
    }

private:
    std::atomic<bool> m_stop{false};
    QStringList m_stopped;
    std::thread m_thread;
};

} // namespace

// Started from a terminal, as a user starts the application from a shell
// (the test runs on a pseudo-terminal of its own): no program of ours asks
// there for a password, which would stop it; and time the whole process
// spent stopped is not taken for CUPS's silence. The real cupsd behind the
// forwarder.
class tst_Terminal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void passwordPolicyIsToldAtOnce();
    void stopDuringApplyIsNoSilence_data();
    void stopDuringApplyIsNoSilence();
    void stopDuringOwnRequestIsNoSilence();

private:
    QString addQueue(const QString &base)
    {
        return CupsForwarder::addQueue(*env.queues, base, DialogTestEnv::fixture("maker.ppd"));
    }
    static bool chosenQuietly(VelDialog &dialog, ModalCloser &closer, const QString &queue)
    {
        return DialogTestEnv::choose(dialog, queue) && DialogTestEnv::settle(dialog) && closer.seen.isEmpty();
    }

    DialogTestEnv env;
    std::unique_ptr<CupsForwarder> cups;
};

void tst_Terminal::initTestCase()
{
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    QVERIFY2(tty >= 0, "no controlling terminal: run through on-terminal.py");
    ::close(tty);
}

void tst_Terminal::init()
{
    env.start("qbterminal");
    cups.reset(new CupsForwarder);
    QVERIFY2(cups->isRunning(), qPrintable(cups->problem()));
}

void tst_Terminal::cleanup()
{
    cups.reset();
    env.finish();
}

// CUPS's policy asks for a password once the printers are listed (cupsd
// answers 401 to every IPP request). A printer change, whose lpstat meets
// it, says so at once in words, and stops no child on the terminal.
void tst_Terminal::passwordPolicyIsToldAtOnce()
{
    const QString first = addQueue("qb_pw_a");
    const QString second = addQueue("qb_pw_b");
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    // Both visited before: the change writes nothing.
    QVERIFY2(chosenQuietly(dialog, closer, first), qPrintable(closer.seen.join("; ")));
    QVERIFY2(chosenQuietly(dialog, closer, second), qPrintable(closer.seen.join("; ")));
    QVERIFY(cups->unauthorized(CupsForwarder::ippRequest()));
    ChildWatch watch;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(DialogTestEnv::choose(dialog, first));
    const qint64 heldMs = clock.elapsed();
    QVERIFY(DialogTestEnv::settle(dialog));
    const QStringList stopped = watch.finish();
    qInfo("the printer change held the window %lld ms; boxes: %s", heldMs, qPrintable(closer.seen.join("; ")));
    QVERIFY2(stopped.isEmpty(), qPrintable("stopped on the terminal: " + stopped.join(", ")));
    QCOMPARE(closer.seen, QStringList{"Error|The printing system (CUPS) refused the request: CUPS asks for a user "
                                      "name and password that this application does not send."});
    QVERIFY2(heldMs < 2000, qPrintable(QString::number(heldMs)));
}

void tst_Terminal::stopDuringApplyIsNoSilence_data()
{
    QTest::addColumn<int>("answerMs");
    // lpoptions first waits this long, as for a busy machine.
    QTest::addColumn<int>("lpoptionsLateS");
    QTest::newRow("answers 300 ms late: lpoptions ends while we are stopped") << 300 << 0;
    QTest::newRow("answers 1.5 s late: lpoptions outlasts the stop") << 1500 << 4;
}

// The whole application is stopped for 5 s (SIGSTOP, then SIGCONT) just
// after lpoptions starts, every answer of CUPS late: lpoptions, CUPS and our
// probe's request went on meanwhile, and the write is told as done, whether
// lpoptions ended while we were stopped or only after.
void tst_Terminal::stopDuringApplyIsNoSilence()
{
    QFETCH(int, answerMs);
    QFETCH(int, lpoptionsLateS);
    const QString queue = addQueue("qb_stopped");
    QVERIFY(!queue.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY2(chosenQuietly(dialog, closer, queue), qPrintable(closer.seen.join("; ")));
    findByAccessibleName<VelButtonGroup>(&dialog, "butGroupDuplex")->buttonAt(1)->click();
    QVERIFY(DialogTestEnv::settle(dialog));
    QVERIFY(cups->delay(answerMs));
    std::unique_ptr<FakeProgram> late;
    if (lpoptionsLateS > 0)
        late.reset(new FakeProgram("lpoptions", "sleep " + QByteArray::number(lpoptionsLateS)
                                                    + "\nexec /usr/bin/lpoptions \"$@\""));
    // A process of its own stops and resumes us: nothing of ours runs meanwhile.
    std::atomic<bool> stopped{false};
    // A moment after it started: our probe's first request is under way.
    const QByteArray script = "sleep 0.3; kill -STOP " + QByteArray::number(::getpid()) + "; sleep 5; kill -CONT "
                              + QByteArray::number(::getpid());
    pid_t stopper = -1;
    ChildWatch watch(QStringLiteral("lpoptions"), [&] {
        char shell[] = "/bin/sh", dashC[] = "-c";
        QByteArray command = script;
        char *argv[] = {shell, dashC, command.data(), nullptr};
        stopped = ::posix_spawn(&stopper, shell, nullptr, nullptr, argv, environ) == 0;
    });
    QElapsedTimer clock;
    clock.start();
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Apply)->click();
    const qint64 heldMs = clock.elapsed();
    QVERIFY(DialogTestEnv::settle(dialog, 30000));
    watch.finish();
    if (stopper > 0)
        ::waitpid(stopper, nullptr, 0);
    QVERIFY(cups->normal());
    qInfo("Apply held the window %lld ms, lpoptions ran %d times; boxes: %s", heldMs, late ? late->runs() : -1,
          qPrintable(closer.seen.join("; ")));
    QVERIFY2(stopped, "lpoptions was not seen, or the stop not sent");
    QVERIFY2(heldMs >= 5000, "the application was not stopped during Apply");
    QCOMPARE(closer.seen, QStringList{"Success|Settings applied."});
    const QMap<QString, QString> held =
        CupsForwarder::bypassed([&] { return DialogTestEnv::listedDefaultsOf(queue); });
    QCOMPARE(held.value("Duplex"), QStringLiteral("DuplexNoTumble"));
}

// The same for a request of our own: the printer change's PPD download, CUPS
// answering 1.5 s late, the application stopped 0.3 s into it for 5 s, past
// the request's bound. The answer came meanwhile and is read.
void tst_Terminal::stopDuringOwnRequestIsNoSilence()
{
    const QString first = addQueue("qb_stopown_a");
    const QString second = addQueue("qb_stopown_b");
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    VelDialog dialog;
    ModalCloser closer;
    QVERIFY2(chosenQuietly(dialog, closer, first), qPrintable(closer.seen.join("; ")));
    QVERIFY2(chosenQuietly(dialog, closer, second), qPrintable(closer.seen.join("; ")));
    QVERIFY(cups->delay(1500));
    const QByteArray script = "sleep 0.3; kill -STOP " + QByteArray::number(::getpid()) + "; sleep 5; kill -CONT "
                              + QByteArray::number(::getpid());
    char shell[] = "/bin/sh", dashC[] = "-c";
    QByteArray command = script;
    char *argv[] = {shell, dashC, command.data(), nullptr};
    pid_t stopper = -1;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(::posix_spawn(&stopper, shell, nullptr, nullptr, argv, environ) == 0);
    const bool chosen = DialogTestEnv::choose(dialog, first);
    const qint64 heldMs = clock.elapsed();
    ::waitpid(stopper, nullptr, 0);
    QVERIFY(DialogTestEnv::settle(dialog, 30000));
    QVERIFY(cups->normal());
    qInfo("the printer change held the window %lld ms; boxes: %s", heldMs, qPrintable(closer.seen.join("; ")));
    QVERIFY2(heldMs >= 5000, "the application was not stopped during the change");
    QVERIFY2(closer.seen.isEmpty(), qPrintable(closer.seen.join("; ")));
    QVERIFY(chosen);
    QVERIFY(currentOptionModel);
    QCOMPARE(currentOptionModel->printerName(), first);
}

QTEST_MAIN(tst_Terminal)
#include "tst_terminal.moc"
