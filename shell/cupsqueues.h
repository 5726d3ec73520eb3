#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "queueppd.h"

// The names of all CUPS destinations seen by the Printer page's latest listing.
extern QSet<QString> listedPrinters;

// What the shell asks CUPS about installed queues.
class CupsQueues
{
public:
    // Names of the maker's queues, in CUPS's order, each once; `allDestinations`
    // receives the name of every destination, the maker's or not.
    static QStringList listMakerQueues(QSet<QString> *allDestinations);
    // Whether the PPD is the maker's, by manufacturer, filter and device ID.
    static bool isMakerPPD(ppd_file_t *ppd);
    static QString deviceUri(const QString &queueName);
    static QSet<QString> installedPrinterSet();
    static bool isInstalled(const QString &queueName);
};

QString queryPrinterState(const QString &printer);
// The states of several queues, in the order given.
QStringList queryPrinterStates(const QStringList &printers);
QString classifyPrinterState(const QString &output);
