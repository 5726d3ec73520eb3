// velPPDWrite_F QUEUE KEYWORD=CHOICE...
//
// Makes the given choices the defaults of a CUPS queue's installable options.
// It runs as root (through sudo or su), so it trusts nothing it is handed: the
// queue must exist and be one the Printer page lists, and every word must
// name an installable option of that queue's PPD and one of its choices, in
// a form lpadmin passes on unchanged. Nothing is written unless all of that
// holds. The change goes through lpadmin, started from an argument list, and
// is read back from CUPS before the tool reports success, also when lpadmin
// failed (its answer may be lost after CUPS stored the change). Exit status 0
// only when CUPS holds the change; anything else is non-zero with a message
// on standard error. Every request ends answered, refused or unanswered:
// only an answered "not found" is "no such queue", no answer is Unanswered.
//
// The run is bounded whatever CUPS does: every request has a deadline that
// the process's watch (cups/) enforces by shutting the socket down (a server
// that trickles never lets libcups' own timeout fire), lpadmin is ended at
// the run's deadline, and once the tool has given up it starts no write.
// The caller's resource limits and signal dispositions pass through sudo
// and su: the tool sets them back first, so lpadmin writes as it would from
// root's own shell (a file-size limit with SIGXFSZ ignored cut its copy of
// the PPD, and CUPS stored the cut copy). What CUPS holds afterwards is read
// back whole: it must open, still be the maker's, and end as the PPD the
// tool changed.
// sudo and su clear a parent-death signal set before them, so the tool
// learns of the application's end from its standard input instead: the
// application keeps the write end of that pipe open for the run, and the
// pipe hangs up when the application goes, however it goes. Such an end
// after the writing line leaves the change open (EndedWhileWriting):
// lpadmin may have reached CUPS.
#include "cupsclock.h"
#include "cupsexchange.h"
#include "cupswatch.h"
#include "ppdrequest.h"
#include "toolstatus.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef QB_LPADMIN
#define QB_LPADMIN "/usr/sbin/lpadmin"
#endif

namespace {

using namespace ToolStatus;

// lpadmin gets this long to go after a SIGTERM before its group is killed.
constexpr int kEndGraceMs = 1000;
// lpadmin does not start with less than this left of the run.
constexpr int kLpadminLeastMs = 2000;
// How long a refused or closed connection is tried again: as long as a stop
// and start of cupsd takes, as the application does.
constexpr int kRestartMs = 2000;
constexpr int kRetryPauseMs = 50;
// What the tool keeps of lpadmin's words for its own message.
constexpr size_t kLpadminWordsMax = 2000;
const int kStopSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The limits that decide whether a writer finishes, as a root shell of this
// system has them. Raising a hard limit takes CAP_SYS_RESOURCE, which root
// may lack (a container): then the soft limit goes up to the caller's hard
// one, and a hard one below `least` ends the run before anything is written.
// Limits not listed here do not bear on a write.
struct WriterLimit
{
    int resource;
    const char *name;
    rlim_t soft;
    rlim_t hard;
    rlim_t least;
};
constexpr rlim_t kMiB = 1024 * 1024;
const WriterLimit kWriterLimits[] = {
    // A cut copy of the PPD is a damaged PPD in CUPS; what a write needs is
    // known only with the PPD (fileSizeNeeded).
    {RLIMIT_FSIZE, "file size", RLIM_INFINITY, RLIM_INFINITY, 0},
    // A process of the run lives 10 s at most; SIGXCPU would end lpadmin.
    {RLIMIT_CPU, "CPU time", RLIM_INFINITY, RLIM_INFINITY, 30},
    // lpadmin and libcups take a few MiB and a few descriptors.
    {RLIMIT_AS, "address space", RLIM_INFINITY, RLIM_INFINITY, 256 * kMiB},
    {RLIMIT_DATA, "data size", RLIM_INFINITY, RLIM_INFINITY, 256 * kMiB},
    {RLIMIT_STACK, "stack size", 8 * kMiB, RLIM_INFINITY, 1 * kMiB},
    {RLIMIT_NOFILE, "open files", 1024, 4096, 64},
    // No root core dump, with whatever it held, in the caller's folder.
    {RLIMIT_CORE, "core size", 0, 0, 0},
};

// The file-size limit the run ended up with.
rlim_t fileSizeLimit = RLIM_INFINITY;

// The largest file a write of the PPD makes: lpadmin's edited copy (every
// *Default line written anew, long lines split) and our copies of what CUPS
// serves are never near twice its size.
rlim_t fileSizeNeeded(size_t ppdSize)
{
    return rlim_t(ppdSize) * 2 + 64 * 1024;
}

// Every signal's disposition back to its default and none blocked (an
// ignored signal survives exec, so lpadmin would inherit it too), and the
// writer's limits set. False and the cause when a limit the write needs
// stays too low.
bool resetInherited(std::string *cause)
{
    struct sigaction byDefault{};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    // SIGKILL, SIGSTOP and the C library's own signals refuse; they cannot be ignored anyway.
    for (int signal = 1; signal < NSIG; ++signal)
        sigaction(signal, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const WriterLimit &limit : kWriterLimits) {
        rlimit value{limit.soft, limit.hard};
        if (setrlimit(limit.resource, &value) != 0) {
            rlimit caller{};
            if (getrlimit(limit.resource, &caller) != 0) {
                *cause = std::string("cannot read the ") + limit.name + " limit: " + std::strerror(errno);
                return false;
            }
            value.rlim_max = caller.rlim_max;
            value.rlim_cur = limit.soft == RLIM_INFINITY ? caller.rlim_max : std::min(limit.soft, caller.rlim_max);
            if (setrlimit(limit.resource, &value) != 0 || (limit.least && value.rlim_max < limit.least)) {
                *cause = std::string("the ") + limit.name + " limit it was started with, "
                         + std::to_string(caller.rlim_max) + ", cannot be lifted";
                return false;
            }
        }
        if (limit.resource == RLIMIT_FSIZE)
            fileSizeLimit = value.rlim_max;
    }
    return true;
}

int fail(int code, const std::string &message)
{
    std::fprintf(stderr, "velPPDWrite_F: %s\n", message.c_str());
    return code;
}

// What failed here is named as ours, never as something CUPS did.
int failedHere(const std::string &cause)
{
    return fail(FailedBeforeWriting, "failed on this computer before writing anything: " + cause);
}

// The tool's one way to ask CUPS: requests that never reopen a connection
// on libcups' own, which no deadline or signal of ours would reach. Made on
// the main thread at its first request, after the environment was cleared.
CupsExchange &exchange()
{
    static CupsExchange *const instance = [] {
        CupsExchange::refusePasswords();
        auto *made = new CupsExchange;
        made->setRetry(kRestartMs, kRetryPauseMs);
        return made;
    }();
    return *instance;
}

long long runDeadline = 0;
// The last request ran out of its time.
bool requestTimedOut = false;

// Why the run gave up, or 0 while it goes on.
int gaveUp()
{
    if (const int reason = CupsWatch::endReason())
        return reason;
    return requestTimedOut ? Unanswered : 0;
}

// How CUPS met one request, as the application tells it: answered (the queue
// or its PPD found or not), refused in CUPS's words, or no answer; or our own
// side failed to take the answer in (Failed, its cause in `words`).
struct Answer
{
    enum Reply { Answered, Refused, Unanswered, Failed };
    Reply reply = Unanswered;
    bool found = false;
    // Found, and CUPS says it is a class or does not say it is a printer.
    bool notAPrinter = false;
    std::string words;
};

// How the exchange's reply reads for the tool. A connection closed before
// the whole answer was asked again within the request's bound already.
Answer answerOf(const CupsExchange::Reply &reply)
{
    Answer answer;
    requestTimedOut = reply.timedOut;
    if (gaveUp())
        return answer;
    switch (reply.outcome) {
    case CupsExchange::Outcome::Answered:
        answer.reply = Answer::Answered;
        answer.found = !reply.notFound();
        break;
    case CupsExchange::Outcome::Refused:
    case CupsExchange::Outcome::Unreadable:
        answer.reply = Answer::Refused;
        answer.words = reply.words;
        break;
    case CupsExchange::Outcome::Failed:
        answer.reply = Answer::Failed;
        answer.words = reply.words;
        break;
    case CupsExchange::Outcome::Unanswered:
        break;
    }
    return answer;
}

long long requestDeadline()
{
    return std::min(CupsClock::nowMs() + kRequestMs, runDeadline);
}

// One Get-Printer-Attributes for the queue: found, not found (the only
// answer that means "no such queue"), refused, or none.
Answer checkQueue(const std::string &queue)
{
    char uri[HTTP_MAX_URI];
    if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                         queue.c_str())
        != HTTP_URI_STATUS_OK) {
        Answer answer;
        answer.reply = Answer::Answered;
        return answer;
    }
    static const char *const attributes[] = {"printer-name", "printer-type"};
    const CupsExchange::Reply reply = exchange().ipp(
        [&] {
            ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
            ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
            ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr,
                          attributes);
            return request;
        },
        "/", requestDeadline());
    Answer answer = answerOf(reply);
    if (answer.found) {
        // CUPS answers for a class under /printers/ too, and serves a member's
        // PPD as the class's; lpadmin would then change the class.
        ipp_attribute_t *type = reply.ipp ? ippFindAttribute(reply.ipp, "printer-type", IPP_TAG_ENUM) : nullptr;
        answer.notAPrinter = !type || (ippGetInteger(type, 0) & (CUPS_PRINTER_CLASS | CUPS_PRINTER_IMPLICIT)) != 0;
    }
    return answer;
}

// The queue's PPD as CUPS serves it now; closed and its copy deleted on scope exit.
class QueuePPD
{
public:
    explicit QueuePPD(const std::string &queue)
    {
        char name[1024];
        const int fd = cupsTempFd(name, sizeof name);
        if (fd < 0) {
            failOurs(std::string("no temporary file: ") + std::strerror(errno));
            return;
        }
        m_path = name;
        // The body counts only when it arrived whole.
        const std::string resource = "/printers/" + queue + ".ppd";
        m_answer = answerOf(exchange().get(resource.c_str(), fd, requestDeadline()));
        if (m_answer.found && !readWhole(fd)) {
            close(fd);
            failOurs(std::string("the copy of the PPD could not be read: ") + std::strerror(errno));
            return;
        }
        if (close(fd) != 0 && m_answer.found) {
            failOurs(std::string("the copy of the PPD was not kept: ") + std::strerror(errno));
            return;
        }
        if (!m_answer.found)
            return;
        m_ppd = ppdOpenFile(name);
        if (m_ppd)
            return;
        const int error = errno;
        int line = 0;
        const ppd_status_t status = ppdLastError(&line);
        // Our copy that would not open is ours; what it holds is what CUPS sent.
        if (status == PPD_FILE_OPEN_ERROR)
            failOurs(std::string("the copy of the PPD did not open: ") + std::strerror(error));
        else
            m_unopened = std::string(ppdErrorString(status)) + " on line " + std::to_string(line);
    }
    ~QueuePPD()
    {
        if (m_ppd)
            ppdClose(m_ppd);
        if (!m_path.empty())
            unlink(m_path.c_str());
    }
    QueuePPD(const QueuePPD &) = delete;
    QueuePPD &operator=(const QueuePPD &) = delete;
    const Answer &answer() const { return m_answer; }
    ppd_file_t *ppd() const { return m_ppd; }
    // Why a PPD that arrived whole does not open, as libcups says it; empty
    // when it opened or none arrived.
    const std::string &unopened() const { return m_unopened; }
    // The PPD's bytes as they arrived; empty unless found.
    const std::string &text() const { return m_text; }

private:
    bool readWhole(int fd)
    {
        char buffer[16384];
        for (off_t at = 0;;) {
            const ssize_t got = pread(fd, buffer, sizeof buffer, at);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return got == 0;
            m_text.append(buffer, size_t(got));
            at += got;
        }
    }

    void failOurs(const std::string &cause)
    {
        m_answer.reply = Answer::Failed;
        m_answer.found = false;
        m_answer.words = cause;
    }

    std::string m_path;
    Answer m_answer;
    ppd_file_t *m_ppd = nullptr;
    std::string m_unopened;
    std::string m_text;
};

// lpadmin's process group, ended with the run (its deadline, a signal, the
// application gone): SIGTERM, then SIGKILL a grace later. Set once ended so.
std::atomic<bool> lpadminEnded{false};

template <typename Child>
pid_t startLpadmin(const Child &child)
{
    // Once the run has given up it starts no write.
    if (CupsWatch::endReason() != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0)
        child();
    if (pid <= 0)
        return pid;
    setpgid(pid, pid);
    // An end that came since is acted on as soon as it is armed.
    CupsWatch::arm(&lpadminEnded, CupsDeadline(runDeadline, false), [pid, termed = false]() mutable {
        if (termed) {
            kill(-pid, SIGKILL);
            return 0LL;
        }
        kill(-pid, SIGTERM);
        termed = true;
        lpadminEnded = true;
        return CupsClock::nowMs() + kEndGraceMs;
    });
    return pid;
}

// lpadmin -p QUEUE -o K=V ..., without a shell, with a fixed environment, and
// ended when the run stops. Its words (what it wrote to standard error) go to
// `words` for the tool's own message.
bool runLpadmin(const std::string &queue, const std::vector<std::string> &words, std::string *said)
{
    std::vector<std::string> args{QB_LPADMIN, "-p", queue};
    for (const std::string &word : words) {
        args.push_back("-o");
        args.push_back(word);
    }
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    char path[] = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
    char lang[] = "LC_ALL=C";
    char *envp[] = {path, lang, nullptr};
    // A file, not a pipe: lpadmin never waits for us to read.
    const int errors = memfd_create("lpadmin-errors", MFD_CLOEXEC);
    const pid_t tool = getpid();

    const pid_t pid = startLpadmin([&] {
        setpgid(0, 0);
        // The tool ignores SIGPIPE and blocks its stop signals for itself only.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int signal = 1; signal < NSIG; ++signal) {
            struct sigaction was{};
            if (sigaction(signal, nullptr, &was) == 0 && was.sa_handler == SIG_IGN)
                ::signal(signal, SIG_DFL);
        }
        // The tool may be killed outright at the application's bound, also
        // before the line above took effect.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != tool)
            _exit(127);
        if (errors >= 0)
            dup2(errors, STDERR_FILENO);
        execve(argv[0], argv.data(), envp);
        _exit(127);
    });
    if (pid < 0) {
        if (errors >= 0)
            close(errors);
        return false;
    }
    siginfo_t info{};
    while (waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) < 0) {
        if (errno != EINTR)
            break;
    }
    // Ended, not yet reaped: it is signalled no more.
    CupsWatch::disarm(&lpadminEnded);
    int status = 0;
    bool reaped = true;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            reaped = false;
            break;
        }
    }
    if (errors >= 0) {
        char buffer[kLpadminWordsMax];
        const ssize_t got = pread(errors, buffer, sizeof buffer, 0);
        if (got > 0)
            said->assign(buffer, size_t(got));
        close(errors);
        while (!said->empty() && (said->back() == '\n' || said->back() == ' '))
            said->pop_back();
        std::replace(said->begin(), said->end(), '\n', ' ');
    }
    if (said->empty() && reaped && WIFEXITED(status))
        *said = "lpadmin exited with " + std::to_string(WEXITSTATUS(status));
    return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Why an answer did not come, or 0 when it came (found or not, or refused).
int unanswered(const Answer &answer)
{
    if (const int reason = gaveUp())
        return reason;
    return answer.reply == Answer::Unanswered ? Unanswered : 0;
}

int gaveUpWith(int reason)
{
    return fail(reason, reason == Unanswered ? "CUPS did not answer in time" : "ended before writing");
}

// Once lpadmin may have reached CUPS, an end says nothing of the change.
int gaveUpWhileWriting(int reason)
{
    if (reason == Unanswered)
        return fail(Unanswered, "CUPS did not answer in time while writing: it may hold the change");
    return fail(EndedWhileWriting, "ended while writing: CUPS may hold the change");
}

} // namespace

int main(int argc, char **argv)
{
    // sudo or su dying (the application ended them) ends the tool as a
    // SIGTERM would; they may already be gone.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1)
        return fail(Ended, "started without a parent");
    runDeadline = CupsClock::nowMs() + kRunMs;
    std::string notReset;
    if (!resetInherited(&notReset))
        return failedHere(notReset);
    // What the caller's environment says (CUPS_SERVER, HOME, locale files...)
    // must not steer a root process; su keeps most of it.
    clearenv();
    setenv("PATH", "/usr/sbin:/usr/bin:/sbin:/bin", 1);
    umask(022);
    // A cut connection must fail the request, not end the tool.
    signal(SIGPIPE, SIG_IGN);
    // A write of ours past a file-size limit fails, and our copy is deleted,
    // where the signal would end the tool and leave it. lpadmin gets the
    // default again.
    signal(SIGXFSZ, SIG_IGN);

    if (argc < 3)
        return fail(BadRequest, "usage: velPPDWrite_F QUEUE KEYWORD=CHOICE...");
    const std::string queue = argv[1];
    const std::vector<std::string> words(argv + 2, argv + argc);
    if (!isValidQueueName(queue))
        return fail(BadRequest, "not a queue name");
    // Blocked before any thread exists, so only the watch takes them.
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : kStopSignals)
        sigaddset(&stops, signal);
    // Only a pipe tells of its writer's end; a terminal or /dev/null (the
    // tool started by hand) does not.
    struct stat in{};
    const bool piped = fstat(STDIN_FILENO, &in) == 0 && S_ISFIFO(in.st_mode);
    if (!CupsWatch::endAtSignals(stops, Ended) || (piped && !CupsWatch::endAtHangUp(STDIN_FILENO, Ended)))
        return failedHere("cannot watch the run");
    CupsWatch::arm(&runDeadline, CupsDeadline(runDeadline, false), [] {
        CupsWatch::end(Unanswered);
        return 0LL;
    });
    std::fputs(kStartedLine, stdout);
    std::fflush(stdout);
    // The PPD the change is made to, to compare what CUPS holds afterwards with.
    std::string beforeText;
    {
        const Answer exists = checkQueue(queue);
        if (gaveUp())
            return gaveUpWith(gaveUp());
        if (exists.reply == Answer::Failed)
            return failedHere("could not take the answer in: " + exists.words);
        if (exists.reply == Answer::Refused)
            return fail(WriteFailed, "CUPS refused the request: " + exists.words);
        if (exists.reply == Answer::Unanswered)
            return gaveUpWith(Unanswered);
        if (!exists.found)
            return fail(NoQueue, "no such queue: " + queue);
        if (exists.notAPrinter)
            return fail(NoQueue, "a class, not a queue of the maker's driver: " + queue);
        const QueuePPD before(queue);
        if (const int reason = unanswered(before.answer()))
            return gaveUpWith(reason);
        if (before.answer().reply == Answer::Failed)
            return failedHere("could not take the PPD in: " + before.answer().words);
        if (before.answer().reply == Answer::Refused)
            return fail(WriteFailed, "CUPS refused the PPD: " + before.answer().words);
        if (!before.unopened().empty())
            return fail(FailedBeforeWriting,
                        "the PPD CUPS sent for queue " + queue + " does not open: " + before.unopened());
        if (!before.ppd())
            return fail(NoQueue, "no PPD for queue " + queue);
        if (!isMakerPpd(before.ppd()))
            return fail(NoQueue, "not a queue of the maker's driver: " + queue);
        const std::string refused = checkWords(before.ppd(), words);
        if (!refused.empty())
            return fail(BadRequest, refused);
        beforeText = before.text();
    }
    if (fileSizeLimit != RLIM_INFINITY && fileSizeLimit < fileSizeNeeded(beforeText.size()))
        return failedHere("the file size limit it was started with, " + std::to_string(fileSizeLimit)
                          + ", cannot be lifted, and lpadmin's copy of the PPD may not fit in it");
    // The last moment to give up without having written anything.
    if (gaveUp())
        return gaveUpWith(gaveUp());
    if (runDeadline - CupsClock::nowMs() < kLpadminLeastMs)
        return gaveUpWith(Unanswered);
    // From here on CUPS may hold the change whatever comes of the run.
    std::fputs(kWritingLine, stdout);
    std::fflush(stdout);
    std::string lpadminWords;
    const bool written = runLpadmin(queue, words, &lpadminWords);
    if (const int reason = CupsWatch::endReason()) {
        // The deadline came with lpadmin still at work: its hang, whether or
        // not CUPS answered meanwhile, which the application finds out.
        if (reason == Unanswered && lpadminEnded)
            return fail(LpadminUnfinished, "lpadmin did not finish in time");
        return gaveUpWhileWriting(reason);
    }
    // What CUPS holds decides, whatever lpadmin said: a restart may have
    // taken its answer after CUPS stored the change.
    const QueuePPD after(queue);
    if (const int reason = unanswered(after.answer()))
        return gaveUpWhileWriting(reason);
    // lpadmin ran but we cannot read back what it did: as unknown an
    // outcome as an end while writing, so the window asks CUPS itself.
    const auto unreadBack = [&](const std::string &why) {
        return fail(written ? EndedWhileWriting : WriteFailed,
                    std::string(written ? "lpadmin ran, but " : "lpadmin failed: " + lpadminWords + "; ") + why);
    };
    if (after.answer().reply == Answer::Failed)
        return unreadBack("the PPD could not be taken in to read the change back: " + after.answer().words);
    const std::string lpadminFailed = written ? std::string() : "lpadmin failed: " + lpadminWords + "; ";
    if (!after.unopened().empty())
        return fail(NotWhole, lpadminFailed + "the PPD CUPS holds now does not open: " + after.unopened());
    if (after.answer().reply == Answer::Refused)
        return fail(written ? NotStored : WriteFailed,
                    (written ? std::string() : "lpadmin failed: " + lpadminWords + "; ")
                        + "CUPS refused the PPD: " + after.answer().words);
    if (after.ppd() && !isMakerPpd(after.ppd()))
        return fail(OtherDriver, lpadminFailed + "the PPD CUPS holds now is not one of the maker's driver: it was "
                                                 "replaced while the change was made");
    if (after.ppd() && !endsAsChanged(beforeText, after.text(), words))
        return fail(NotWhole, lpadminFailed + "the PPD CUPS holds now is not whole: it ends with \""
                                  + lastLine(after.text()) + "\", not as the PPD it changed");
    const std::vector<std::string> missing = wordsNotDefault(after.ppd(), words);
    if (missing.empty())
        return Success;
    if (!written)
        return fail(WriteFailed, "lpadmin failed: " + lpadminWords);
    return fail(NotStored, "not stored: " + missing.front());
}
