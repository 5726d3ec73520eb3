#pragma once

#include "childprocess.h"
#include "cupsconnection.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// Runs lpoptions, never through a shell, and checks what CUPS then holds.
class LpOptionsRunner
{
public:
    // lpoptions asks CUPS one request after another on connections of its own:
    // the current default, the destinations, and the destinations once more
    // before it writes, that last one waiting for CUPS to say "continue"
    // before its body goes (measured through the test forwarder).
    static const int kRoundTrips = 4;
    // Each request as long as one of ours may take, and the time to start and end.
    static const int kTimeoutMs = kRoundTrips * CupsConnection::kOperationMs + ChildProcess::kMarginMs;

    enum class Outcome {
        // lpoptions exited 0 and the printer's user defaults now hold every value given.
        Confirmed,
        // lpoptions exited 0, yet CUPS holds other values (it writes nothing
        // and still exits 0 when CUPS drops its connection).
        NotConfirmed,
        // lpoptions did not start, exited non-zero or was killed.
        Failed,
        // CUPS kept lpoptions or the check waiting: the server counts as silent
        // for the current CupsWaitLimit.
        Unanswered,
        // lpoptions exited 0 without the values, and the user's CUPS options
        // file (userOptionsFile) cannot be written.
        FileNotWritten,
    };

    // Sets the printer's user defaults: "-p", the printer, then "-o" and
    // "key=value" for each option, every one its own argument, the value
    // escaped for lpoptions' own option syntax, so no value can spill into
    // the next; a value that is already one whole double-quoted string of that
    // syntax goes unchanged. lpoptions gets `timeoutMs`, less when our own
    // connection finds CUPS silent meanwhile (CupsProbe). Then the defaults
    // CUPS holds for the printer are read back and compared.
    static Outcome setDefaults(const QString &printer, const QList<QPair<QString, QString>> &options,
                               int timeoutMs = kTimeoutMs);

    // The option names and values lpoptions makes of the arguments setDefaults
    // passes for `options`: what CUPS must hold afterwards.
    static QHash<QString, QString> storedValues(const QList<QPair<QString, QString>> &options);
    // The user's own lpoptions file, which lpoptions writes.
    static QString userOptionsFile();

private:
    // One run and its read-back; `again` when a further run may help.
    static Outcome runOnce(const QString &printer, const QStringList &args, const QHash<QString, QString> &wanted,
                           int timeoutMs, bool *again);
};
