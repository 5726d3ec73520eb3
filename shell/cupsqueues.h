#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

#include "childprocess.h"
#include "globals.h"
#include "cupsconnection.h"
#include "queueppd.h"

// What the shell asks CUPS about installed queues. Every call waits a few
// seconds at most for the server (CupsConnection).
class CupsQueues
{
public:
    // Names of the maker's queues, in CUPS's order, each once; `allDestinations`
    // receives the name of every destination, the maker's or not, and
    // `deviceUris` the device URI of each listed queue. The PPDs are fetched
    // and read over several connections side by side; a queue whose PPD did
    // not come in time is listed too and named in `unread`.
    static QStringList listMakerQueues(QSet<QString> *allDestinations, QHash<QString, QString> *deviceUris = nullptr,
                                       QSet<QString> *unread = nullptr);
    // Whether the PPD is the maker's, by manufacturer, filter and device ID.
    static bool isMakerPPD(ppd_file_t *ppd);
    static QString deviceUri(const QString &queueName);
    // The names of all destinations, each once (DestinationNames); empty
    // when CUPS gave no usable answer too.
    static QSet<QString> installedPrinterSet();
    // Whether CUPS still has the queue. Unknown when it gave no usable
    // answer (the current action is told so): never read that as absent.
    enum class Presence { Installed, Absent, Unknown };
    static Presence presence(const QString &queueName);

    // Connections a listing fetches PPDs over: cupsd serves them side by
    // side, and 16 beat 4 and 8 (dialog-bench); dialog-bench tries others.
    static const int kListingConnections = 16;
    static void setListingConnections(int connections);
};

// The status texts of queues from one `lpstat -p` run over all of them, which
// may be started ahead of need so that it runs while other work goes on.
class PrinterStates
{
public:
    PrinterStates();
    ~PrinterStates();
    PrinterStates(const PrinterStates &) = delete;
    PrinterStates &operator=(const PrinterStates &) = delete;

    void start();
    bool isStarted() const { return m_run != nullptr; }
    // Ends a run whose answer is no longer wanted.
    void discard();
    // Each queue's text, in the order given, as `lpstat -p NAME` would give it
    // for that queue alone; starts the run first when it was not. The run is
    // used up. A run that outlasts its bound is ended and gives null texts:
    // lpstat waited for CUPS, which counts as silent for the current
    // CupsWaitLimit.
    QStringList statesOf(const QStringList &printers);

    // `lpstat -p` asks CUPS one request after another on connections of its
    // own: the default destination and the destinations twice (measured
    // through the test forwarder; `lpstat -p NAME` makes two). One more for a
    // queue that is printing, whose job it looks up.
    static const int kRoundTrips = 4;
    // Each request as long as one of ours may take, and the time to start and
    // end; less when our own connection finds CUPS silent meanwhile (CupsProbe).
    static const int kTimeoutMs = kRoundTrips * CupsConnection::kOperationMs + ChildProcess::kMarginMs;
    // `lpstat -p NAME`, for a queue the run over all did not tell apart:
    // the queue's attributes and the destinations, one of them waiting for
    // "continue" as above.
    static const int kOneRoundTrips = 3;
    static const int kOneTimeoutMs = kOneRoundTrips * CupsConnection::kOperationMs + ChildProcess::kMarginMs;

private:
    std::unique_ptr<ChildProcess> m_run;
    QDeadlineTimer m_deadline;
};

// Null when lpstat ran out of time (see statesOf).
QString queryPrinterState(const QString &printer);
// The states of several queues, in the order given.
QStringList queryPrinterStates(const QStringList &printers);
QString classifyPrinterState(const QString &output);
