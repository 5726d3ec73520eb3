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
// The run is bounded whatever CUPS does: every request has a deadline that a
// watch thread enforces by shutting the socket down (a server that trickles
// never lets libcups' own timeout fire), lpadmin is ended at the run's
// deadline, and once the tool has given up it starts no write. sudo and su
// clear a parent-death signal set before them, so the tool learns of the
// application's end from its standard input instead: the application keeps
// the write end of that pipe open for the run, and the pipe hangs up when the
// application goes, however it goes. Such an end after the writing line
// leaves the change open (EndedWhileWriting): lpadmin may have reached CUPS.
#include "cupsexchange.h"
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
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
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

int fail(int code, const std::string &message)
{
    std::fprintf(stderr, "velPPDWrite_F: %s\n", message.c_str());
    return code;
}

long long nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

CupsExchange &exchange();

// Ends the run at its deadline, on SIGTERM, SIGHUP or SIGINT, and when the
// application's end of standard input goes: cuts the running request and
// ends lpadmin. The main thread asks stopReason() before it starts anything.
class Watch
{
public:
    bool start(long long runDeadlineMs)
    {
        m_runDeadline = runDeadlineMs;
        sigset_t stops;
        sigemptyset(&stops);
        for (const int signal : kStopSignals)
            sigaddset(&stops, signal);
        // Blocked before the thread exists, so every thread has them blocked
        // and only the signalfd takes them.
        if (pthread_sigmask(SIG_BLOCK, &stops, nullptr) != 0)
            return false;
        m_signals = signalfd(-1, &stops, SFD_CLOEXEC | SFD_NONBLOCK);
        if (m_signals < 0 || pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        // Only a pipe tells of its writer's end; a terminal or /dev/null
        // (the tool started by hand) does not.
        struct stat in{};
        if (fstat(STDIN_FILENO, &in) == 0 && S_ISFIFO(in.st_mode))
            m_input = STDIN_FILENO;
        try {
            std::thread([this] { watch(); }).detach();
        } catch (...) {
            return false;
        }
        return true;
    }

    int stopReason() const { return m_reason; }

    // The request about to be sent is cut at `deadlineMs` (or the run's
    // deadline, when sooner): the exchange is interrupted, which shuts down a
    // descriptor of its own for the socket and ends a connect under way.
    void armRequest(long long deadlineMs)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_requestTimedOut = false;
        m_requestDeadline = deadlineMs < m_runDeadline ? deadlineMs : m_runDeadline;
        m_armed = true;
        exchange().resume();
        if (m_reason != 0)
            cutLocked();
        wake();
    }
    void disarmRequest()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
        m_requestDeadline = 0;
    }
    // For libcups' timeout callback: whether the running request may wait on.
    bool requestMayWait()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_reason != 0 || (m_requestDeadline != 0 && nowMs() >= m_requestDeadline))
            m_requestTimedOut = true;
        return !m_requestTimedOut;
    }
    bool requestTimedOut()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_requestTimedOut;
    }
    long long runLeftMs() const { return m_runDeadline - nowMs(); }
    long long runDeadline() const { return m_runDeadline; }

    // Forks lpadmin's process in a group of its own unless the run has
    // stopped; -1 then, or when fork failed. In the child `child` runs.
    template<typename Child>
    pid_t startChild(const Child &child)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_reason != 0)
            return -1;
        const pid_t pid = fork();
        if (pid == 0)
            child();
        if (pid > 0) {
            setpgid(pid, pid);
            m_child = pid;
            m_childEnded = false;
        }
        return pid;
    }
    // The run's stop ended the child before it exited by itself.
    bool childWasEnded()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_childEnded;
    }
    // The child has ended (not yet reaped): it is signalled no more.
    void childEnded()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_child = 0;
        m_killAt = 0;
    }

private:
    void wake()
    {
        const char byte = 1;
        (void)!write(m_wake[1], &byte, 1);
    }
    void cutLocked()
    {
        m_requestTimedOut = true;
        if (m_armed)
            exchange().interrupt();
    }
    void stopLocked(int reason)
    {
        if (m_reason == 0)
            m_reason = reason;
        cutLocked();
        if (m_child > 0 && m_killAt == 0) {
            kill(-m_child, SIGTERM);
            m_killAt = nowMs() + kEndGraceMs;
            m_childEnded = true;
        }
    }
    void watch()
    {
        for (;;) {
            int timeoutMs;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                const long long now = nowMs();
                if (now >= m_runDeadline)
                    stopLocked(Unanswered);
                if (m_requestDeadline != 0 && now >= m_requestDeadline)
                    cutLocked();
                if (m_child > 0 && m_killAt != 0 && now >= m_killAt) {
                    kill(-m_child, SIGKILL);
                    m_killAt = -1;
                }
                long long next = m_reason == 0 ? m_runDeadline : now + 60000;
                if (m_requestDeadline != 0 && !m_requestTimedOut && m_requestDeadline < next)
                    next = m_requestDeadline;
                if (m_child > 0 && m_killAt > 0 && m_killAt < next)
                    next = m_killAt;
                timeoutMs = int(next > now ? next - now : 0);
            }
            pollfd fds[3] = {{m_wake[0], POLLIN, 0}, {m_signals, POLLIN, 0}, {m_input, POLLIN, 0}};
            const int count = poll(fds, m_input >= 0 ? 3 : 2, timeoutMs);
            if (count <= 0)
                continue;
            char bytes[64];
            while (read(m_wake[0], bytes, sizeof bytes) > 0) {
            }
            bool stop = false;
            signalfd_siginfo info{};
            while (read(m_signals, &info, sizeof info) == ssize_t(sizeof info))
                stop = true;
            if (m_input >= 0 && fds[2].revents != 0) {
                // Nothing is meant to come down the pipe after the password;
                // its end is the application's. What comes may be the
                // password itself (sudo asked for none): it does not stay in
                // memory, and explicit_bzero is not optimised away.
                char input[64];
                const ssize_t got = read(m_input, input, sizeof input);
                explicit_bzero(input, sizeof input);
                if (got <= 0 && !(got < 0 && (errno == EAGAIN || errno == EINTR))) {
                    stop = true;
                    m_input = -1;
                }
            }
            if (stop) {
                const std::lock_guard<std::mutex> lock(m_mutex);
                stopLocked(Ended);
            }
        }
    }

    std::mutex m_mutex;
    long long m_runDeadline = 0;
    long long m_requestDeadline = 0;
    bool m_requestTimedOut = false;
    bool m_armed = false;
    pid_t m_child = 0;
    long long m_killAt = 0;
    bool m_childEnded = false;
    std::atomic<int> m_reason{0};
    int m_signals = -1;
    int m_wake[2] = {-1, -1};
    int m_input = -1;
};

// Lives as long as the process: its thread may still run at exit.
Watch &watch()
{
    static Watch *const instance = new Watch;
    return *instance;
}

const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

// The tool's one way to ask CUPS: requests that never reopen a connection
// on libcups' own, which no deadline or signal of ours would reach. Made on
// the main thread at its first request, after the environment was cleared.
CupsExchange &exchange()
{
    static CupsExchange *const instance = [] {
        cupsSetPasswordCB2(noPassword, nullptr);
        auto *made = new CupsExchange;
        made->setRetry(kRestartMs, kRetryPauseMs);
        made->setKeepWaiting([] { return watch().requestMayWait(); });
        return made;
    }();
    return *instance;
}

// Why the run gave up, or 0 while it goes on.
int gaveUp()
{
    if (const int reason = watch().stopReason())
        return reason;
    return watch().requestTimedOut() ? Unanswered : 0;
}

class Request
{
public:
    explicit Request(long long deadlineMs) { watch().armRequest(deadlineMs); }
    ~Request() { watch().disarmRequest(); }
    Request(const Request &) = delete;
    Request &operator=(const Request &) = delete;
};

// How CUPS met one request, as the application tells it: answered (the queue
// or its PPD found or not), refused in CUPS's words, or no answer; or our own
// side failed to take the answer in (Failed, its cause in `words`).
struct Answer
{
    enum Reply { Answered, Refused, Unanswered, Failed };
    Reply reply = Unanswered;
    bool found = false;
    std::string words;
};

// How the exchange's reply reads for the tool. A connection closed before
// the whole answer was asked again within the request's bound already.
Answer answerOf(const CupsExchange::Reply &reply)
{
    Answer answer;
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
    return std::min(nowMs() + kRequestMs, watch().runDeadline());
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
    const long long deadline = requestDeadline();
    const Request bounded(deadline);
    return answerOf(exchange().ipp(
        [&] {
            ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
            ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
            ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                         "printer-name");
            return request;
        },
        "/", deadline));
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
            m_answer.reply = Answer::Failed;
            m_answer.words = std::string("no temporary file: ") + std::strerror(errno);
            return;
        }
        m_path = name;
        // The body counts only when it arrived whole.
        const std::string resource = "/printers/" + queue + ".ppd";
        const long long deadline = requestDeadline();
        {
            const Request bounded(deadline);
            m_answer = answerOf(exchange().get(resource.c_str(), fd, deadline));
        }
        const bool closed = close(fd) == 0;
        if (m_answer.found && closed)
            m_ppd = ppdOpenFile(name);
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

private:
    std::string m_path;
    Answer m_answer;
    ppd_file_t *m_ppd = nullptr;
};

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

    const pid_t pid = watch().startChild([&] {
        setpgid(0, 0);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(SIGPIPE, SIG_DFL);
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
    watch().childEnded();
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
    const long long runDeadline = nowMs() + kRunMs;
    // What the caller's environment says (CUPS_SERVER, HOME, locale files...)
    // must not steer a root process; su keeps most of it.
    clearenv();
    setenv("PATH", "/usr/sbin:/usr/bin:/sbin:/bin", 1);
    umask(022);
    // A cut connection must fail the request, not end the tool.
    signal(SIGPIPE, SIG_IGN);

    if (argc < 3)
        return fail(BadRequest, "usage: velPPDWrite_F QUEUE KEYWORD=CHOICE...");
    const std::string queue = argv[1];
    const std::vector<std::string> words(argv + 2, argv + argc);
    if (!isValidQueueName(queue))
        return fail(BadRequest, "not a queue name");
    if (!watch().start(runDeadline))
        return fail(WriteFailed, "cannot watch the run");
    std::fputs(kStartedLine, stdout);
    std::fflush(stdout);
    {
        const Answer exists = checkQueue(queue);
        if (gaveUp())
            return gaveUpWith(gaveUp());
        if (exists.reply == Answer::Refused)
            return fail(WriteFailed, "CUPS refused the request: " + exists.words);
        if (exists.reply == Answer::Unanswered)
            return gaveUpWith(Unanswered);
        if (!exists.found)
            return fail(NoQueue, "no such queue: " + queue);
        const QueuePPD before(queue);
        if (const int reason = unanswered(before.answer()))
            return gaveUpWith(reason);
        if (before.answer().reply == Answer::Failed)
            return fail(WriteFailed, "could not take the PPD in: " + before.answer().words);
        if (before.answer().reply == Answer::Refused)
            return fail(WriteFailed, "CUPS refused the PPD: " + before.answer().words);
        if (!before.ppd())
            return fail(NoQueue, "no PPD for queue " + queue);
        if (!isMakerPpd(before.ppd()))
            return fail(NoQueue, "not a queue of the maker's driver: " + queue);
        const std::string refused = checkWords(before.ppd(), words);
        if (!refused.empty())
            return fail(BadRequest, refused);
    }
    // The last moment to give up without having written anything.
    if (gaveUp())
        return gaveUpWith(gaveUp());
    if (watch().runLeftMs() < kLpadminLeastMs)
        return gaveUpWith(Unanswered);
    // From here on CUPS may hold the change whatever comes of the run.
    std::fputs(kWritingLine, stdout);
    std::fflush(stdout);
    std::string lpadminWords;
    const bool written = runLpadmin(queue, words, &lpadminWords);
    if (const int reason = watch().stopReason()) {
        // The deadline came with lpadmin still at work: its hang, whether or
        // not CUPS answered meanwhile, which the application finds out.
        if (reason == Unanswered && watch().childWasEnded())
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
    if (after.answer().reply == Answer::Failed)
        return fail(written ? EndedWhileWriting : WriteFailed,
                    std::string(written ? "lpadmin ran, but " : "lpadmin failed: " + lpadminWords + "; ")
                        + "the PPD could not be taken in to read the change back: " + after.answer().words);
    if (after.answer().reply == Answer::Refused)
        return fail(written ? NotStored : WriteFailed,
                    (written ? std::string() : "lpadmin failed: " + lpadminWords + "; ")
                        + "CUPS refused the PPD: " + after.answer().words);
    const std::vector<std::string> missing = wordsNotDefault(after.ppd(), words);
    if (missing.empty())
        return Success;
    if (!written)
        return fail(WriteFailed, "lpadmin failed: " + lpadminWords);
    return fail(NotStored, "not stored: " + missing.front());
}
