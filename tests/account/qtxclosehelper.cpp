// The network-manager page in a window of its own, where a name server
// takes every query and answers none (run it in a private network whose
// resolver configuration names 127.0.0.1).
//
//   qtxclosehelper verify|silent|crowd HOST PORT
// The window is closed while the check waits for the name server: the
// process must end as the application does, not when the lookup returns.
// "crowd" clicks Verify for more names under HOST than the process has
// lookup threads. Prints "closed N running" (N: checks reported by then;
// "idle" when none runs) as the window closes.
//
//   qtxclosehelper follow COUNT TARGET
// Verify is clicked COUNT times, each time for a server name of its own
// that the name server keeps waiting, then once for a working server of its
// own: TARGET "address" gives it as 127.0.0.1, "name" as peer.quorvane.test
// (which the private hosts file must map to 127.0.0.1). Prints "answered MS
// requests R lookups L threads T boxes B" once that server's check has been
// reported (MS after its click; L lookup threads running then, T threads of
// the process before the first click and then; B the boxes shown, joined by
// ";", line ends written as "\n"), or "unanswered ..." after 12 s.
//
//   qtxclosehelper again LIMIT NAME
// With the checks' time limit at LIMIT ms, Verify on NAME (a working server
// the name server knows) while the name server keeps silent; once that
// check is reported the name server answers, and Verify is clicked on NAME
// again with another password, then on missing.quorvane.test, a name the
// name server says does not exist. Prints, tab-separated, "first MS BOX",
// "again MS BOX", "missing MS BOX" (MS after each click, BOX the box's
// "title|text|details", line ends as "\n") and "requests R".
//
//   qtxclosehelper queue LIMIT -
// With the time limit at LIMIT ms, Verify on as many hung names as there
// are lookup threads, then on first.quorvane.test, second.quorvane.test
// and first.quorvane.test again. Once the name server has been asked for
// every hung name it answers the first of them, freeing one thread. Prints
// "next NAME" (the name it is asked next) and, tab-separated, "first
// REASON" and "second REASON" (what each check reported), or "unanswered"
// after 20 s.
#include "globals.h"
#include "hostlookup.h"
#include "modalcloser.h"
#include "nameserver.h"
#include "pageharness.h"
#include "pagemodel.h"
#include "ppdfixtures.h"
#include "credentialcipher.h"
#include "qtxtab.h"
#include "tempsettings.h"
#include "tlspeer.h"
#include "velbuttongroup.h"
#include "widgetfinder.h"
#include "zcurl.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The boxes' "title|text", joined by ";", on one line: line ends as "\\n".
QString shownBoxes(const ModalCloser &closer)
{
    return closer.seen.join(QLatin1Char(';')).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

int processThreads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

void fillAndVerify(QTXTab *page, PageHarness &window, const QString &server, const QString &port,
                   const QString &password = QStringLiteral("secret"))
{
    findByAccessibleName<QLineEdit>(page, "lnEditQTXServer")->setText(server);
    findByAccessibleName<QLineEdit>(page, "lnEditQTXPort")->setText(port);
    findByAccessibleName<QLineEdit>(page, "lnEditQTXUser")->setText("jdoe");
    findByAccessibleName<QLineEdit>(page, "lnEditQTXPassword")->setText(password);
    // As typing would: the pass that lets Verify be clicked.
    window.setConstraints();
    findByAccessibleName<QPushButton>(page, "butQTXVerify")->click();
}

int follow(int count, const QString &target)
{
    QString problem;
    NameServer nameServer;
    if (!nameServer.listen(&problem)) {
        std::fprintf(stderr, "no name server port: %s\n", qPrintable(problem));
        return 2;
    }
    TlsPeer peer;
    if (!TlsPeer::trustAuthority(&problem) || !peer.start()) {
        std::fprintf(stderr, "no peer: %s%s\n", qPrintable(problem), qPrintable(peer.problem));
        return 2;
    }
    peer.setDefaultReply(TlsPeer::Reply::body(R"({"Policies":{"JE.FullColorPrint":"ON"}})"));
    const QString server = target == "name" ? QStringLiteral("peer.quorvane.test") : QStringLiteral("127.0.0.1");

    ScopedCurrentModel model;
    if (!loadPpdFile(qEnvironmentVariable("QB_FIXTURES") + "/queues/qtxpolicy.ppd", model.get()))
        return 2;
    TempSettings settings;
    ModalCloser closer;
    PageHarness window;
    auto *page = new QTXTab(&window);
    window.addPage(page);
    page->reloadPage();
    window.show();
    findByAccessibleName<VelButtonGroup>(page, "butGroupQTX")->buttonAt(1)->click();

    const int threadsBefore = processThreads();
    for (int i = 1; i <= count; ++i)
        fillAndVerify(page, window, QStringLiteral("hung%1.quorvane.test").arg(i), QStringLiteral("9094"));
    QElapsedTimer clock;
    int lookups = 0;
    int threads = 0;
    auto report = [&](const char *outcome) {
        std::printf("%s %lld requests %d lookups %d threads %d/%d boxes %s\n", outcome,
                    clock.isValid() ? clock.elapsed() : -1LL, int(peer.requests.size()), lookups, threadsBefore,
                    threads, qPrintable(shownBoxes(closer)));
        std::fflush(stdout);
        QApplication::exit(0);
    };
    auto heard = [&] {
        if (!clock.isValid() || page->loginClient()->replyOrigin().server != server)
            return;
        const qint64 took = clock.elapsed();
        lookups = HostLookup::threadsRunning();
        threads = processThreads();
        // Its box comes from this very report; the closer takes it next.
        QTimer::singleShot(300, &window, [&, took] {
            clock.invalidate();
            std::printf("answered %lld requests %d lookups %d threads %d/%d boxes %s\n", took,
                        int(peer.requests.size()), lookups, threadsBefore, threads, qPrintable(shownBoxes(closer)));
            std::fflush(stdout);
            QApplication::exit(0);
        });
    };
    QObject::connect(page->loginClient(), &zcurl::messageReady, heard);
    QObject::connect(page->loginClient(), &zcurl::errorReady, heard);
    // The lookups of the hung names are under way by now.
    QTimer::singleShot(300, &window, [&] {
        clock.start();
        fillAndVerify(page, window, server, peer.port());
    });
    QTimer::singleShot(12000, &window, [&] {
        lookups = HostLookup::threadsRunning();
        threads = processThreads();
        report("unanswered");
    });
    return QApplication::exec();
}

// Runs `step` once `done` holds, checking every 20 ms; gives up after the deadline.
void whenTrue(QObject *context, std::function<bool()> done, std::function<void()> step, int deadline = 20000)
{
    auto *timer = new QTimer(context);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, context, [=] {
        if (done()) {
            timer->deleteLater();
            step();
        } else if (clock->elapsed() > deadline) {
            timer->deleteLater();
            std::printf("unanswered\n");
            std::fflush(stdout);
            QApplication::exit(1);
        }
    });
    timer->start();
}

int again(int limit, const QString &name)
{
    QString problem;
    NameServer nameServer;
    if (!nameServer.listen(&problem)) {
        std::fprintf(stderr, "no name server port: %s\n", qPrintable(problem));
        return 2;
    }
    nameServer.addName(name, QHostAddress::LocalHost);
    TlsPeer peer;
    if (!TlsPeer::trustAuthority(&problem) || !peer.start()) {
        std::fprintf(stderr, "no peer: %s%s\n", qPrintable(problem), qPrintable(peer.problem));
        return 2;
    }
    peer.setDefaultReply(TlsPeer::Reply::body(R"({"Policies":{"JE.FullColorPrint":"ON"}})"));

    ScopedCurrentModel model;
    if (!loadPpdFile(qEnvironmentVariable("QB_FIXTURES") + "/queues/qtxpolicy.ppd", model.get()))
        return 2;
    TempSettings settings;
    ModalCloser closer;
    PageHarness window;
    auto *page = new QTXTab(&window);
    window.addPage(page);
    page->loginClient()->setTimeLimit(limit);
    page->reloadPage();
    window.show();
    findByAccessibleName<VelButtonGroup>(page, "butGroupQTX")->buttonAt(1)->click();

    int reports = 0;
    QObject::connect(page->loginClient(), &zcurl::messageReady, [&reports] { ++reports; });
    QObject::connect(page->loginClient(), &zcurl::errorReady, [&reports] { ++reports; });
    QElapsedTimer clock;
    QStringList lines;
    // Each step's report, then its box: the closer takes it from the report's road.
    auto record = [&](const QString &label, int step, std::function<void()> next) {
        whenTrue(&window, [&, step] { return reports >= step && closer.seen.size() >= step; },
                 [&, label, step, next] {
                     QString box = closer.seen.value(step - 1) + QLatin1Char('|') + closer.details.value(step - 1);
                     lines.append(label + QLatin1Char(' ') + QString::number(clock.elapsed()) + QLatin1Char(' ')
                                  + box.replace(QLatin1Char('\n'), QLatin1String("\\n")));
                     next();
                 });
    };
    clock.start();
    fillAndVerify(page, window, name, peer.port());
    record("first", 1, [&] {
        nameServer.setAnswering(true);
        clock.start();
        fillAndVerify(page, window, name, peer.port(), QStringLiteral("secret2"));
        record("again", 2, [&] {
            clock.start();
            fillAndVerify(page, window, QStringLiteral("missing.quorvane.test"), peer.port());
            record("missing", 3, [&] {
                lines.append(QStringLiteral("requests %1").arg(peer.requests.size()));
                std::printf("%s\n", qPrintable(lines.join(QLatin1Char('\t'))));
                std::fflush(stdout);
                QApplication::exit(0);
            });
        });
    });
    return QApplication::exec();
}

int queue(int limit)
{
    QString problem;
    NameServer nameServer;
    if (!nameServer.listen(&problem)) {
        std::fprintf(stderr, "no name server port: %s\n", qPrintable(problem));
        return 2;
    }
    ScopedCurrentModel model;
    if (!loadPpdFile(qEnvironmentVariable("QB_FIXTURES") + "/queues/qtxpolicy.ppd", model.get()))
        return 2;
    TempSettings settings;
    ModalCloser closer;
    PageHarness window;
    auto *page = new QTXTab(&window);
    window.addPage(page);
    page->loginClient()->setTimeLimit(limit);
    page->reloadPage();
    window.show();
    findByAccessibleName<VelButtonGroup>(page, "butGroupQTX")->buttonAt(1)->click();

    QHash<QString, QString> reasons;
    QObject::connect(page->loginClient(), &zcurl::errorReady, [&] {
        const LoginOrigin &origin = page->loginClient()->replyOrigin();
        reasons.insert(origin.server, origin.reason);
    });
    QStringList hung;
    for (int i = 1; i <= HostLookup::MaxThreads; ++i) {
        hung.append(QStringLiteral("hung%1.quorvane.test").arg(i));
        nameServer.addName(hung.last(), QHostAddress::LocalHost);
        fillAndVerify(page, window, hung.last(), QStringLiteral("9094"));
    }
    const QString first = QStringLiteral("first.quorvane.test");
    const QString second = QStringLiteral("second.quorvane.test");
    fillAndVerify(page, window, first, QStringLiteral("9094"));
    fillAndVerify(page, window, second, QStringLiteral("9094"));
    // Another password: the same values would join the check under way.
    fillAndVerify(page, window, first, QStringLiteral("9094"), QStringLiteral("secret2"));
    QString next;
    auto allHungAsked = [&] {
        return std::all_of(hung.begin(), hung.end(), [&](const QString &one) { return nameServer.asked.contains(one); });
    };
    int before = 0;
    // The first name asked for since the release that is not a hung one.
    auto nextAsked = [&] {
        for (int i = before; i < nameServer.asked.size(); ++i) {
            if (!hung.contains(nameServer.asked.at(i))) {
                next = nameServer.asked.at(i);
                return true;
            }
        }
        return false;
    };
    auto bothReported = [&] { return reasons.contains(first) && reasons.contains(second); };
    whenTrue(&window, allHungAsked, [&] {
        before = nameServer.asked.size();
        nameServer.release(hung.first());
        whenTrue(&window, nextAsked, [&] {
            whenTrue(&window, bothReported, [&] {
                std::printf("next %s\tfirst %s\tsecond %s\n", qPrintable(next), qPrintable(reasons.value(first)),
                            qPrintable(reasons.value(second)));
                std::fflush(stdout);
                QApplication::exit(0);
            });
        });
    });
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: qtxclosehelper verify|silent|crowd HOST PORT | follow COUNT address|name"
                   " | again LIMIT NAME | queue LIMIT -\n",
                   stderr);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    if (mode == "follow")
        return follow(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));
    if (mode == "again")
        return again(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));
    if (mode == "queue")
        return queue(QString::fromLocal8Bit(argv[2]).toInt());
    const QString host = QString::fromLocal8Bit(argv[2]);
    const QString port = QString::fromLocal8Bit(argv[3]);
    // The name server the private resolver configuration names: it takes
    // every query and answers none.
    QString problem;
    NameServer nameServer;
    if (!nameServer.listen(&problem)) {
        std::fprintf(stderr, "no name server port: %s\n", qPrintable(problem));
        return 2;
    }

    int result;
    {
        ScopedCurrentModel model;
        if (!loadPpdFile(qEnvironmentVariable("QB_FIXTURES") + "/queues/qtxpolicy.ppd", model.get()))
            return 2;
        TempSettings settings;
        PageHarness window;
        auto *page = new QTXTab(&window);
        window.addPage(page);
        int reports = 0;
        QObject::connect(page->loginClient(), &zcurl::messageReady, [&reports] { ++reports; });
        QObject::connect(page->loginClient(), &zcurl::errorReady, [&reports] { ++reports; });
        if (mode == "silent") {
            settings.write("QTX_enabled=ON\nQTX_notify=OFF\nQTX_server=" + host.toUtf8() + "\nQTX_blocking=OFF\nQTX_port="
                           + port.toUtf8() + "\nQTX_username=jdoe\nQTX_password=" + storedPageCredential("secret").toUtf8()
                           + "\n");
        }
        page->reloadPage();
        window.show();
        if (mode == "verify") {
            findByAccessibleName<VelButtonGroup>(page, "butGroupQTX")->buttonAt(1)->click();
            fillAndVerify(page, window, host, port);
        } else if (mode == "crowd") {
            findByAccessibleName<VelButtonGroup>(page, "butGroupQTX")->buttonAt(1)->click();
            for (int i = 1; i <= HostLookup::MaxThreads + 8; ++i)
                fillAndVerify(page, window, QStringLiteral("n%1.").arg(i) + host, port);
        }
        QTimer::singleShot(800, &window, [&window, &reports] {
            // A check still running shows the wait cursor.
            const bool running = QGuiApplication::overrideCursor() != nullptr;
            window.close();
            std::printf("closed %d %s\n", reports, running ? "running" : "idle");
            std::fflush(stdout);
        });
        result = QApplication::exec();
    }
    return result;
}
