#pragma once

#include <QSet>
#include <QString>

#include <vector>

// The CUPS destinations (queues and classes) from one CUPS-Get-Printers
// request that asks only for the attributes wanted: the printer-list check
// runs after every constraint pass, and the whole destination list with every
// attribute costs many times more. The user's instances add no name of their
// own (CUPS drops an instance of a queue it does not have), so the names equal
// those of cupsGetDests. One request also means one cut at the deadline ends
// it, whatever the server sends.
class DestinationNames
{
public:
    struct Destination
    {
        QString name;
        QString deviceUri;
    };

    // The names alone. Empty when the server does not answer in time
    // (CupsConnection); `answered` tells that case from a server without
    // destinations.
    static QSet<QString> fetch(bool *answered = nullptr);
    // Names and device URIs, in the server's order; the same request as
    // fetch() with one attribute more.
    static std::vector<Destination> fetchWithUris(bool *answered = nullptr);
};
