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
#include "globals.h"
#include "hostlookup.h"
#include "modalcloser.h"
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
#include <QUdpSocket>

#include <cstdio>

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

void fillAndVerify(QTXTab *page, PageHarness &window, const QString &server, const QString &port)
{
    findByAccessibleName<QLineEdit>(page, "lnEditQTXServer")->setText(server);
    findByAccessibleName<QLineEdit>(page, "lnEditQTXPort")->setText(port);
    findByAccessibleName<QLineEdit>(page, "lnEditQTXUser")->setText("jdoe");
    findByAccessibleName<QLineEdit>(page, "lnEditQTXPassword")->setText("secret");
    // As typing would: the pass that lets Verify be clicked.
    window.setConstraints();
    findByAccessibleName<QPushButton>(page, "butQTXVerify")->click();
}

int follow(int count, const QString &target)
{
    QUdpSocket nameServer;
    if (!nameServer.bind(QHostAddress::LocalHost, 53)) {
        std::fprintf(stderr, "no name server port: %s\n", qPrintable(nameServer.errorString()));
        return 2;
    }
    QString problem;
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: qtxclosehelper verify|silent|crowd HOST PORT | follow COUNT address|name\n", stderr);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    if (mode == "follow")
        return follow(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]));
    const QString host = QString::fromLocal8Bit(argv[2]);
    const QString port = QString::fromLocal8Bit(argv[3]);
    // The name server the private resolver configuration names: it takes
    // every query and answers none.
    QUdpSocket nameServer;
    if (!nameServer.bind(QHostAddress::LocalHost, 53)) {
        std::fprintf(stderr, "no name server port: %s\n", qPrintable(nameServer.errorString()));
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
