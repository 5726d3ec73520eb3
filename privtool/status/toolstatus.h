#pragma once

// What the privileged helper tool's exit status means, and how long a run of
// it may last. Shared by the tool and the application that starts it.
namespace ToolStatus {

enum Code {
    Success = 0,
    // sudo and su exit with 1 when they refuse the password; the tool never does.
    Refused = 1,
    BadRequest = 2,
    NoQueue = 3,
    // CUPS refused a request, or lpadmin failed: the change was not made.
    WriteFailed = 4,
    NotStored = 5,
    // A request of the tool got no answer (none in time, or its connection
    // closed before the whole answer); nothing was written after that.
    // Only an answered "not found" is NoQueue. After the writing line it
    // means CUPS may hold the change.
    Unanswered = 6,
    // A termination signal, or the application that started the run went
    // away, before the writing line: nothing was written.
    Ended = 7,
    // The same after the writing line: lpadmin may have reached CUPS, so
    // CUPS may hold the change; only what it holds now tells.
    EndedWhileWriting = 8,
    // lpadmin was still running at the run's deadline and was ended: CUPS
    // may hold the change or not, whether it answered all along or not.
    LpadminUnfinished = 9,
    // The tool's own failure before the writing line: the run could not be
    // watched, the PPD could not be taken in on this computer, or what CUPS
    // sent does not open as a PPD. Nothing was written; CUPS refused nothing.
    FailedBeforeWriting = 10,
    // lpadmin ran, and the PPD CUPS holds afterwards is not whole: it does
    // not open, or it does not end as the PPD it changed. CUPS may hold a
    // damaged PPD for the queue.
    NotWhole = 11,
    // lpadmin ran, and the PPD CUPS holds afterwards is not one of the
    // maker's driver: it was replaced between the check and the write.
    OtherDriver = 12,
};

// The tool's first line on standard output: sudo or su let it start, so
// whatever keeps the run from ending is no longer the password.
constexpr const char *kStartedLine = "velPPDWrite_F: started\n";

// The tool's line on standard output right before it starts lpadmin: from
// then on CUPS may hold the change whatever the run's end says.
constexpr const char *kWritingLine = "velPPDWrite_F: writing\n";

// The whole run of the tool, from its start to its exit, lpadmin included.
constexpr int kRunMs = 10000;
// One request to CUPS within it.
constexpr int kRequestMs = 3500;

} // namespace ToolStatus
