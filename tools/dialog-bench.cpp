// Times what a user feels in the main dialog against the real cupsd: choosing a
// printer (model built, pages reloaded, passes settled) and one edit's
// constraint passes, and a first visit (which writes the printer's defaults).
//
//   dialog-bench PPD [queues] [edits]
//
// Each figure is the median of 9 alternating pairs against its yardstick: a
// printer change against `lpoptions -p Q -l` as a whole process, the start-up
// of a whole process to its window shown and exposed against the same for an
// empty QDialog (the bench runs itself with --show-dialog or --show-empty;
// --show-listed waits on until the printers are listed as well), and the
// listing against its floor: the same PPD fetches and ppdOpenFile over the
// same number of connections, without anything else, for 4, 8 and 16
// connections. An edit reports its median and 99th percentile.
// Run as an ordinary user who may administer CUPS (member of lpadmin); it adds
// `queues` queues made from PPD, and removes them again.
#include "benchsupport.h"
#include "printertab.h"
#include "cupsconnection.h"
#include "queueppd.h"
#include "cupsqueues.h"
#include "destinationnames.h"
#include "globals.h"
#include "optionmodel.h"
#include "veldialog.h"

#include <QApplication>
#include <QWindow>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

namespace {

bool lpadmin(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("lpadmin"), args);
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

// Shows the window and waits until the platform has exposed it.
void showAndWait(QWidget &window)
{
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double lpoptionsListMs(const QString &queue)
{
    QElapsedTimer clock;
    clock.start();
    QProcess lpoptions;
    lpoptions.start(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue, QStringLiteral("-l")});
    lpoptions.waitForFinished(30000);
    return clock.nsecsElapsed() / 1e6;
}

// The listing's floor: every destination's PPD fetched and opened over
// `connections` connections side by side, nothing else.
double fetchFloorMs(const QStringList &names, int connections)
{
    QElapsedTimer clock;
    clock.start();
    std::atomic<int> next(0);
    auto work = [&] {
        CupsConnection connection;
        for (int i = next++; i < names.size(); i = next++) {
            // Fetched whole and opened, as the listing does.
            const QueuePpd ppd(names.at(i), &connection);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < qMin(connections, names.size()); ++t)
        pool.emplace_back(work);
    for (std::thread &thread : pool)
        thread.join();
    return clock.nsecsElapsed() / 1e6;
}

double percentile99(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return 0;
    return values[size_t(std::ceil(values.size() * 0.99)) - 1];
}

// A whole run of this program in one of its showing modes.
double processMs(const QString &mode)
{
    QElapsedTimer clock;
    clock.start();
    QProcess run;
    run.start(QCoreApplication::applicationFilePath(), {mode});
    run.waitForFinished(60000);
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray mode = argc == 2 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--show-empty" || mode == "--show-dialog" || mode == "--show-listed") {
        if (mode == "--show-empty") {
            QDialog empty;
            showAndWait(empty);
            return 0;
        }
        // As the application starts: the window first, the listing after.
        VelDialog dialog(nullptr, VelDialog::Listing::AfterShown);
        showAndWait(dialog);
        if (mode == "--show-listed") {
            QLabel *notice = nullptr;
            for (QLabel *label : dialog.findChildren<QLabel *>()) {
                if (label->accessibleName() == QLatin1String("lblReadingPrinters"))
                    notice = label;
            }
            while (notice && !notice->isHidden())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return 0;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: dialog-bench PPD [queues] [edits]\n");
        return 2;
    }
    const QString ppd = QString::fromLocal8Bit(argv[1]);
    const int queueCount = argc > 2 ? atoi(argv[2]) : 12;
    const int edits = argc > 3 ? atoi(argv[3]) : 40;

    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("USER", QByteArray("qbbench-") + QByteArray::number(QCoreApplication::applicationPid()));
    QDir().mkpath(perUserDirectory());
    QFile settings(perUserDirectory() + QLatin1String("Settings"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("Telemetry=False\n") < 0)
        return 1;
    settings.close();

    QStringList queues;
    for (int i = 0; i < queueCount; ++i) {
        const QString name = QStringLiteral("qb_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(i);
        if (!lpadmin({"-p", name, "-E", "-v", "ipp://127.0.0.1:9/x", "-P", ppd})) {
            fprintf(stderr, "lpadmin failed for %s\n", qPrintable(name));
            return 1;
        }
        queues << name;
    }

    int result = 0;
    {
        QTimer closer;
        acceptMessageBoxes(&closer);
        QElapsedTimer clock;
        std::vector<double> starts;
        std::vector<double> listedStarts;
        std::vector<double> emptyStarts;
        for (int pair = 0; pair < 9; ++pair) {
            emptyStarts.push_back(processMs(QStringLiteral("--show-empty")));
            starts.push_back(processMs(QStringLiteral("--show-dialog")));
            listedStarts.push_back(processMs(QStringLiteral("--show-listed")));
        }
        // The listing against its floor, for several connection counts.
        const QSet<QString> allNames = DestinationNames::fetch().names();
        const QStringList everyName(allNames.cbegin(), allNames.cend());
        struct ListingRun
        {
            int connections;
            std::vector<double> listing, floor;
        };
        std::vector<ListingRun> listingRuns{{4, {}, {}}, {8, {}, {}}, {16, {}, {}}};
        for (int pair = 0; pair < 5; ++pair) {
            for (ListingRun &run : listingRuns) {
                CupsQueues::setListingConnections(run.connections);
                clock.restart();
                CupsQueues::listMakerQueues(nullptr);
                run.listing.push_back(clock.nsecsElapsed() / 1e6);
                run.floor.push_back(fetchFloorMs(everyName, run.connections));
            }
        }
        CupsQueues::setListingConnections(CupsQueues::kListingConnections);
        clock.restart();
        const QStringList listed = CupsQueues::listMakerQueues(nullptr);
        const double listingMs = clock.nsecsElapsed() / 1e6;
        clock.restart();
        queryPrinterStates(listed);
        const double statesMs = clock.nsecsElapsed() / 1e6;
        clock.restart();
        VelDialog dialog;
        const double startMs = clock.nsecsElapsed() / 1e6;
        QTableWidget *table = dialog.findChild<PrinterTab *>()->findChild<QTableWidget *>();
        std::vector<double> changes;
        std::vector<double> lpoptionsRuns;
        // First visits, each to a printer not chosen before: the change also
        // writes the printer's defaults.
        std::vector<double> firstVisits;
        std::vector<double> firstLpoptions;
        for (int i = 1; i + 1 < queues.size() && i <= 9; ++i) {
            const QList<QTableWidgetItem *> rows = table->findItems(queues.at(i), Qt::MatchExactly);
            clock.restart();
            table->setCurrentCell(rows.first()->row(), 0);
            firstVisits.push_back(clock.nsecsElapsed() / 1e6);
            firstLpoptions.push_back(lpoptionsListMs(queues.at(i)));
        }
        // The first visit of each printer writes its settings once; not timed.
        for (const QString &queue : {queues.first(), queues.last()})
            table->setCurrentCell(table->findItems(queue, Qt::MatchExactly).first()->row(), 0);
        for (int pair = 0; pair < 9; ++pair) {
            const QString queue = pair % 2 ? queues.last() : queues.first();
            const QList<QTableWidgetItem *> rows = table->findItems(queue, Qt::MatchExactly);
            clock.restart();
            table->setCurrentCell(rows.first()->row(), 0);
            changes.push_back(clock.nsecsElapsed() / 1e6);
            lpoptionsRuns.push_back(lpoptionsListMs(queue));
        }
        QComboBox *size = nullptr;
        for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
            if (box->accessibleName() == QLatin1String("cmbBxPageSize"))
                size = box;
        }
        std::vector<double> editTimes;
        for (int i = 0; size && i < edits; ++i) {
            clock.restart();
            size->setCurrentIndex(i % 2 ? 0 : 1);
            editTimes.push_back(clock.nsecsElapsed() / 1e6);
        }
        printf("queues installed:         %d (PPD %s, %d options in the model)\n", queueCount, qPrintable(ppd),
               currentOptionModel ? currentOptionModel->options().size() : 0);
        printf("dialog construction:      %8.1f ms (listing %.1f ms, lpstat %.1f ms)\n", startMs, listingMs,
               statesMs);
        printf("start-up, shown (median): %8.1f ms; empty QDialog %.1f ms; ratio %.2f\n", median(starts),
               median(emptyStarts), median(starts) / median(emptyStarts));
        printf("start-up, listed (median):%8.1f ms\n", median(listedStarts));
        for (const ListingRun &run : listingRuns) {
            printf("listing, %2d connections:  %8.1f ms; floor %.1f ms; ratio %.2f (%d destinations)\n",
                   run.connections, median(run.listing), median(run.floor), median(run.listing) / median(run.floor),
                   int(everyName.size()));
        }
        printf("printer change (median):  %8.1f ms; lpoptions -p Q -l %.1f ms; ratio %.2f\n", median(changes),
               median(lpoptionsRuns), median(changes) / median(lpoptionsRuns));
        if (!firstVisits.empty())
            printf("first visit (median):     %8.1f ms; lpoptions -p Q -l %.1f ms; ratio %.2f\n", median(firstVisits),
                   median(firstLpoptions), median(firstVisits) / median(firstLpoptions));
        printf("one edit (median):        %8.2f ms; 99th percentile %.2f ms over %zu edits\n", median(editTimes),
               percentile99(editTimes), editTimes.size());
        if (!size)
            result = 1;
    }
    for (const QString &queue : queues)
        lpadmin({"-x", queue});
    QDir(perUserDirectory()).removeRecursively();
    return result;
}
