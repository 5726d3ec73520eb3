#pragma once

#include "childprocess.h"
#include "cupsconnection.h"
#include "cupsoptionsfile.h"
#include "destinationnames.h"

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
        // The user's CUPS options file is there but no regular file (a FIFO,
        // a device): lpoptions was not run, as reading it would wait.
        FileNotRegular,
        // lpoptions wrote the values, yet CUPS no longer lists the printer:
        // what it wrote for it was taken out of the user's file again.
        PrinterGone,
        // lpoptions wrote the printer's line longer than libcups reads, and
        // CUPS lacks values of it (FileReport::unread): another run writes
        // the same.
        LineTooLong,
    };

    // What became of the rest of the user's CUPS options file.
    struct FileReport
    {
        // Entries lpoptions dropped that could not be put back.
        QStringList lost;
        // The file was too large to be checked, even without its entries'
        // options: what lpoptions dropped, if anything, could not be told or
        // put back.
        bool unchecked = false;
        // The printer's values that libcups does not read from its line in
        // the user's file, the line being longer than it reads, as written.
        QStringList unread;
        // CUPS's destinations as listed after the run, when they were asked.
        bool listed = false;
        DestinationNames::Listing listing;
    };


    // Sets the printer's user defaults: "-p", the printer, then "-o" and
    // "key=value" for each option, every one its own argument, the value
    // escaped for lpoptions' own option syntax, so no value can spill into
    // the next; a value that is already one whole double-quoted string of that
    // syntax goes unchanged. lpoptions gets `timeoutMs`, less when our own
    // connection finds CUPS silent meanwhile (CupsProbe). Then the defaults
    // CUPS holds for the printer are read back and compared.
    // What lpoptions dropped of the user's file is put back (see
    // CupsOptionsFile::restored): the file is read right before each run, and
    // the printer keeps every option it held that the run did not set; what
    // another program changed meanwhile stays. Windows of this application
    // take turns: a lock of ours is held around read, run and mend, waited for
    // within a bound. `report` tells what could not be put back, whatever the
    // outcome. With `ownerOnly` (the options carry a credential) the user's
    // file is made owner-only before the write and kept so.
    static Outcome setDefaults(const QString &printer, const QList<QPair<QString, QString>> &options,
                               int timeoutMs = kTimeoutMs, bool ownerOnly = false, FileReport *report = nullptr);
    // Removes what an interrupted write of ours left beside the user's file.
    static void removeLeftovers();

    // lpoptions' arguments for `options` of `printer`, each value escaped
    // for lpoptions' option syntax (see setDefaults), and the one "#" that
    // comes first on the printer's line of the user's file (`held`, what the
    // file gives the printer, values as bytes) escaped once more, so libcups
    // reads it back as itself and not as the start of a comment that cuts
    // the line.
    static QList<QByteArray> arguments(const QString &printer, const QList<QPair<QString, QString>> &options,
                                       const QHash<QString, QByteArray> &held);

    // The option names and values CUPS must hold after setDefaults wrote
    // `options`: each value as lpoptions' option syntax reads it.
    static QHash<QString, QString> storedValues(const QList<QPair<QString, QString>> &options);
    enum class Lookup { Found, NotFound, Unanswered };
    // The printer's defaults as libcups gives them to any program (what
    // `lpoptions -p PRINTER` shows): the server's "-default" attributes as
    // libcups makes them options, then the lpoptions files as libcups reads
    // them; names lower-cased. One request on our own bounded connection:
    // cupsGetNamedDest would fall back on libcups' default connection and
    // browse the network when its request fails, which none of our bounds reach.
    static Lookup heldDefaults(const QString &printer, QHash<QString, QString> *options);
    // Why lpoptions and lpstat cannot be run: the user's options file is
    // there but no regular file (a FIFO, a device, a link to one), which
    // libcups in them would wait on with no bound; a translated sentence
    // naming it, empty when they can.
    static QString optionsFileProblem();
    // The user's own lpoptions file, which lpoptions writes.
    static QString userOptionsFile();

private:
    // One run and its read-back; `again` when a further run may help.
    // `unread` gets the printer's values its line in the user's file holds
    // beyond what libcups reads.
    static Outcome runOnce(const QString &printer, const QList<QByteArray> &args,
                           const QHash<QString, QString> &wanted, int timeoutMs, bool *again, QStringList *unread);
    // Puts back what the run dropped of the user's file; with `outlined`
    // the run's text before is the file's outline (CupsOptionsFile::outline).
    static void mend(const QString &file, CupsOptionsFile::Run run, bool outlined, bool ownerOnly,
                     FileReport *report);
    // Whether CUPS still gives the printer every value of its own that the
    // run dropped (lpoptions leaves out a value equal to the server's
    // default), judged from the run's outlines.
    static bool ownStillGiven(const CupsOptionsFile::Run &run);
};
