#pragma once

#include "childprocess.h"
#include "cupsconnection.h"

#include <QList>
#include <QPair>
#include <QString>

// Runs lpoptions, never through a shell.
class LpOptionsRunner
{
public:
    // lpoptions asks CUPS on a connection of its own: it gets what any CUPS
    // request gets, and the time to start and end.
    static const int kTimeoutMs = CupsConnection::kOperationMs + ChildProcess::kMarginMs;

    // Sets the printer's user defaults: "-p", the printer, then "-o" and
    // "key=value" for each option, every one its own argument, the value
    // escaped for lpoptions' own option syntax, so no value can spill into
    // the next; a value that is already one whole double-quoted string of that
    // syntax goes unchanged. True only when lpoptions started and ended within
    // the time limit, for both together, and exited 0; `timedOut` tells
    // whether it was still running at the limit (and was ended then).
    static bool setDefaults(const QString &printer, const QList<QPair<QString, QString>> &options,
                            int timeoutMs = kTimeoutMs, bool *timedOut = nullptr);
};
