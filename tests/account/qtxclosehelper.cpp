// The network-manager page in a window of its own, closed while its check
// waits for a name server: the process must end as the application does,
// not when the lookup returns. Runs where the name server never answers;
// prints "closed N running" (N: checks reported by then; "idle" when none
// runs) as the window closes.
//
//   qtxclosehelper verify|silent HOST PORT
#include "globals.h"
#include "pageharness.h"
#include "pagemodel.h"
#include "ppdfixtures.h"
#include "credentialcipher.h"
#include "qtxtab.h"
#include "tempsettings.h"
#include "velbuttongroup.h"
#include "widgetfinder.h"
#include "zcurl.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUdpSocket>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: qtxclosehelper verify|silent HOST PORT\n", stderr);
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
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
            findByAccessibleName<QLineEdit>(page, "lnEditQTXServer")->setText(host);
            findByAccessibleName<QLineEdit>(page, "lnEditQTXPort")->setText(port);
            findByAccessibleName<QLineEdit>(page, "lnEditQTXUser")->setText("jdoe");
            findByAccessibleName<QLineEdit>(page, "lnEditQTXPassword")->setText("secret");
            // As typing would: the pass that lets Verify be clicked.
            window.setConstraints();
            findByAccessibleName<QPushButton>(page, "butQTXVerify")->click();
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
