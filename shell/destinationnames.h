#pragma once

#include "cupsconnection.h"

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

    // What CUPS answered. Only an answer lists anything: "not found" is how
    // CUPS says it has no destinations, while any other error status, a
    // connection closed before the answer (tried once more) or silence is no
    // answer at all, and the current action is told so (CupsWaitLimit).
    struct Listing
    {
        CupsReply reply = CupsReply::Unanswered;
        // In the server's order; empty unless answered.
        std::vector<Destination> destinations;
        // CUPS's words when it refused.
        QString refusal;

        bool answered() const { return reply == CupsReply::Answered; }
        QSet<QString> names() const;
    };

    static Listing fetch(bool withUris = false);
};
