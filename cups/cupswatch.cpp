#include "cupswatch.h"

#include "cupsclock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Set by end(), in a signal handler too: only lock-free atomics are safe
// there and seen by other threads in time.
std::atomic<int> endingReason{0};
// The watch's wake pipe, once it exists.
std::atomic<int> wakeFd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only use lock-free atomics");

void wakeWatch()
{
    const int fd = wakeFd.load();
    if (fd >= 0) {
        const char byte = 1;
        (void)!::write(fd, &byte, 1);
    }
}

class Watch
{
public:
    // Lives as long as the process: its thread may still run at exit.
    static Watch &instance()
    {
        static Watch *const watch = new Watch;
        return *watch;
    }

    void hold()
    {
        {
            const std::lock_guard<std::mutex> lock(m_timeMutex);
            if (m_holds++ > 0 || m_ticking)
                return;
            // The time it slept is nobody's wait: counting starts now.
            m_lastTickMs = CupsClock::nowMs();
            m_ticking = true;
        }
        wakeWatch();
    }
    void release()
    {
        const std::lock_guard<std::mutex> lock(m_timeMutex);
        --m_holds;
    }
    long long lostSince(long long sinceMs)
    {
        const long long now = CupsClock::nowMs();
        const std::lock_guard<std::mutex> lock(m_timeMutex);
        long long lost = 0;
        for (const Gap &gap : m_gaps)
            lost += overlap(gap, sinceMs, now);
        // A stop the watch has not seen yet: it resumed with us.
        const long long late = CupsWatch::kTickMs + CupsWatch::kLateMs;
        if (m_running && m_ticking && now - m_lastTickMs > late)
            lost += overlap(Gap{m_lastTickMs + CupsWatch::kTickMs, now}, sinceMs, now);
        return lost;
    }

    void arm(const void *key, const CupsDeadline &deadline, std::function<long long()> cut)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_armed[key] = Armed{deadline, std::move(cut), false, false};
        }
        wakeWatch();
    }
    void disarm(const void *key)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_armed.erase(key);
    }

    enum class Kind { Signals, HangUp };
    bool addSource(int fd, Kind kind, int reason, int readFd = -1, bool hangUpOnly = false)
    {
        if (!m_running)
            return false;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_sources.push_back(Source{fd, kind, reason, readFd, hangUpOnly});
        }
        wakeWatch();
        return true;
    }

private:
    struct Gap
    {
        long long fromMs;
        long long toMs;
    };
    struct Armed
    {
        CupsDeadline deadline;
        std::function<long long()> cut;
        // Cut at the end already; run again by its own time only.
        bool endSeen;
        bool rerun;
    };
    struct Source
    {
        int fd;
        Kind kind;
        int reason;
        // Where a hang-up source is read: a description of the pipe of our
        // own that never blocks, or -1 (a socket is read without waiting).
        int readFd;
        // Nothing that can be read without blocking: only its hang-up is
        // looked for, and what comes is left to its other readers.
        bool hangUpOnly;
    };

    static long long overlap(const Gap &gap, long long fromMs, long long toMs)
    {
        return std::max<long long>(0, std::min(gap.toMs, toMs) - std::max(gap.fromMs, fromMs));
    }

    Watch()
    {
        if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        wakeFd = m_wake[1];
        try {
            std::thread([this] { watch(); }).detach();
            m_running = true;
        } catch (const std::system_error &) {
            // No thread to spare: waits are bounded by the pauses alone,
            // and count stopped time.
        }
    }

    // Notes a stop since the last tick; false once no wait holds the watch.
    bool tick(long long now)
    {
        const std::lock_guard<std::mutex> lock(m_timeMutex);
        if (!m_ticking)
            return false;
        if (now - m_lastTickMs > CupsWatch::kTickMs + CupsWatch::kLateMs) {
            m_gaps.push_back(Gap{m_lastTickMs + CupsWatch::kTickMs, now});
            // Waits are bounded by seconds: older stops no longer matter.
            while (m_gaps.size() > kKeptGaps || now - m_gaps.front().toMs > kKeptMs)
                m_gaps.pop_front();
        }
        m_lastTickMs = now;
        // The last wait has ended, and a stop during it is noted.
        if (m_holds == 0)
            m_ticking = false;
        return m_ticking;
    }

    // Cuts what is due; when to look next (-1: when woken).
    int cutDue(std::vector<Source> *sources)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const long long now = CupsClock::nowMs();
        long long next = LLONG_MAX;
        if (tick(now))
            next = now + CupsWatch::kTickMs;
        const bool ending = endingReason.load() != 0;
        for (auto it = m_armed.begin(); it != m_armed.end();) {
            Armed &armed = it->second;
            bool due;
            if (ending && !armed.endSeen) {
                armed.endSeen = true;
                due = true;
            } else {
                due = armed.rerun ? now >= armed.deadline.deadlineMs() : armed.deadline.passed();
            }
            if (due) {
                const long long again = armed.cut();
                if (again == 0) {
                    it = m_armed.erase(it);
                    continue;
                }
                armed.deadline = CupsDeadline(again, false);
                armed.rerun = true;
            }
            next = std::min(next, armed.deadline.deadlineMs());
            ++it;
        }
        *sources = m_sources;
        if (next == LLONG_MAX)
            return -1;
        return int(std::min<long long>(std::max<long long>(next - CupsClock::nowMs(), 0), INT_MAX));
    }

    void watch()
    {
        std::vector<Source> sources;
        std::vector<pollfd> fds;
        for (;;) {
            const int timeoutMs = cutDue(&sources);
            fds.assign(1, pollfd{m_wake[0], POLLIN, 0});
            for (const Source &source : sources)
                fds.push_back(pollfd{source.fd, short(source.hangUpOnly ? 0 : POLLIN), 0});
            if (::poll(fds.data(), fds.size(), timeoutMs) <= 0)
                continue;
            char bytes[64];
            while (::read(m_wake[0], bytes, sizeof bytes) > 0) {
            }
            for (size_t i = 0; i < sources.size(); ++i) {
                if (fds[i + 1].revents != 0 && sourceEnded(sources[i], fds[i + 1].revents))
                    CupsWatch::end(sources[i].reason);
            }
        }
    }

    bool sourceEnded(const Source &source, short revents)
    {
        if (source.kind == Kind::Signals) {
            signalfd_siginfo info;
            bool came = false;
            while (::read(source.fd, &info, sizeof info) == ssize_t(sizeof info))
                came = true;
            return came;
        }
        // Nothing is meant to come down the pipe: what comes may be a
        // password (sudo asked for none). It does not stay in memory, and
        // explicit_bzero is not optimised away.
        // Another reader of the input may take what poll saw first: a
        // blocking read would then hold the watch, and every deadline with it.
        // A count taken by FIONREAD first would not do: the other reader
        // may take the bytes between the count and the read.
        char input[64];
        ssize_t got = 0;
        if (source.hangUpOnly) {
            if ((revents & (POLLHUP | POLLERR | POLLNVAL)) == 0)
                return false;
        } else if (source.readFd >= 0) {
            got = ::read(source.readFd, input, sizeof input);
        } else {
            got = ::recv(source.fd, input, sizeof input, MSG_DONTWAIT);
        }
        explicit_bzero(input, sizeof input);
        if (got > 0 || (got < 0 && (errno == EAGAIN || errno == EINTR)))
            return false;
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_sources.erase(std::remove_if(m_sources.begin(), m_sources.end(),
                                       [&](const Source &kept) { return kept.fd == source.fd; }),
                        m_sources.end());
        if (source.readFd >= 0)
            ::close(source.readFd);
        return true;
    }

    static constexpr size_t kKeptGaps = 64;
    static constexpr long long kKeptMs = 10 * 60 * 1000;

    // Armed waits and sources; taken before m_timeMutex when both are.
    std::mutex m_mutex;
    std::map<const void *, Armed> m_armed;
    std::vector<Source> m_sources;
    int m_wake[2] = {-1, -1};
    bool m_running = false;

    std::mutex m_timeMutex;
    std::deque<Gap> m_gaps;
    long long m_lastTickMs = 0;
    int m_holds = 0;
    bool m_ticking = false;
};

} // namespace

CupsDeadline::CupsDeadline(long long deadlineMs, bool creditStops)
    : m_deadlineMs(deadlineMs), m_startMs(CupsClock::nowMs()), m_creditStops(creditStops)
{
}

bool CupsDeadline::passed()
{
    if (CupsClock::nowMs() < m_deadlineMs)
        return false;
    if (!m_creditStops)
        return true;
    const long long lost = CupsWatch::lostSince(m_startMs);
    if (lost <= m_creditedMs)
        return true;
    m_deadlineMs += lost - m_creditedMs;
    m_creditedMs = lost;
    return CupsClock::nowMs() >= m_deadlineMs;
}

long long CupsDeadline::remainingMs()
{
    return passed() ? 0 : std::max<long long>(0, m_deadlineMs - CupsClock::nowMs());
}

CupsWatch::Hold::Hold()
{
    Watch::instance().hold();
}

CupsWatch::Hold::~Hold()
{
    Watch::instance().release();
}

long long CupsWatch::lostSince(long long sinceMs)
{
    return Watch::instance().lostSince(sinceMs);
}

void CupsWatch::arm(const void *key, const CupsDeadline &deadline, std::function<long long()> cut)
{
    Watch::instance().arm(key, deadline, std::move(cut));
}

void CupsWatch::disarm(const void *key)
{
    Watch::instance().disarm(key);
}

void CupsWatch::end(int reason)
{
    const int saved = errno;
    int none = 0;
    endingReason.compare_exchange_strong(none, reason);
    wakeWatch();
    errno = saved;
}

int CupsWatch::endReason()
{
    return endingReason.load();
}

bool CupsWatch::endAtSignals(const sigset_t &stops, int reason)
{
    // Blocked before the watch's thread exists, so only the signalfd takes them.
    if (pthread_sigmask(SIG_BLOCK, &stops, nullptr) != 0)
        return false;
    const int fd = signalfd(-1, &stops, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0)
        return false;
    return Watch::instance().addSource(fd, Watch::Kind::Signals, reason);
}

bool CupsWatch::endAtHangUp(int fd, int reason)
{
    // The descriptor given stays blocking (sudo may share its description).
    // A pipe opened again through /proc is a description of its own, which
    // may be non-blocking; it is only read: its poll would miss the hang-up
    // of the writers that were there before it.
    int readFd = -1;
    struct stat given;
    if (::fstat(fd, &given) == 0 && S_ISFIFO(given.st_mode)) {
        const std::string path = "/proc/self/fd/" + std::to_string(fd);
        readFd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat opened;
        if (readFd >= 0
            && (::fstat(readFd, &opened) != 0 || opened.st_dev != given.st_dev || opened.st_ino != given.st_ino)) {
            ::close(readFd);
            readFd = -1;
        }
    }
    // Without a description of its own (no /proc, or not a pipe), a socket
    // is still read without waiting; anything else is not read at all.
    bool hangUpOnly = false;
    if (readFd < 0) {
        int type = 0;
        socklen_t length = sizeof type;
        hangUpOnly = ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0;
    }
    if (Watch::instance().addSource(fd, Watch::Kind::HangUp, reason, readFd, hangUpOnly))
        return true;
    if (readFd >= 0)
        ::close(readFd);
    return false;
}
