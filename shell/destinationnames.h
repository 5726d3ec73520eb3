#pragma once

#include <QSet>
#include <QString>

// The names of all CUPS destinations (queues and classes), each once, from
// one CUPS-Get-Printers request that asks for nothing but the names: the
// printer-list check runs after every constraint pass, and the whole
// destination list with every attribute costs many times more. The user's
// instances add no name of their own (CUPS drops an instance of a queue it
// does not have), so the set equals the names of cupsGetDests.
class DestinationNames
{
public:
    // Empty when the server does not answer in time (CupsConnection);
    // `answered` tells that case from a server without destinations.
    static QSet<QString> fetch(bool *answered = nullptr);
};
