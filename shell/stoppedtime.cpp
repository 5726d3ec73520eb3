/*
 * Counts the time the process could not run, so that deadlines can leave it out. One Watch, made
 * on first use, owns a thread that ticks only while some Hold lives and records each late tick as
 * a gap, all under one mutex. lostSince sums the gaps that overlap a span, and RunningDeadline
 * adds that sum once its deadline lapses.
 */
#include "stoppedtime.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

class Watch
{
public:
    static Watch &instance()
    {
        static Watch watch;
        return watch;
    }
    // Runs at static destruction; the flag and the wake let tick() leave its loop before the join.
    ~Watch()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }
    void hold()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            // Only the first hold starts ticking; if the thread still ticks from a hold just
            // released, its last tick time stays.
            if (m_holds++ > 0)
                return;
            if (!m_ticking) {
                // The time it slept is nobody's wait: counting starts now.
                m_lastTickMs = StoppedTime::nowMs();
                m_ticking = true;
            }
        }
        m_wake.notify_one();
    }
    // No wake: the thread sees no holds at its next tick, notes that tick and stops.
    void release()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        --m_holds;
    }
    qint64 lostSince(qint64 sinceMs)
    {
        const qint64 now = StoppedTime::nowMs();
        const std::lock_guard<std::mutex> lock(m_mutex);
        qint64 lost = 0;
        for (const Gap &gap : m_gaps)
            lost += overlap(gap, sinceMs, now);
        // A stop the ticking thread has not seen yet: it resumed with us.
        const qint64 last = m_lastTickMs;
        // This is the same test as tick(), so once the thread records this gap and moves the last
        // tick, the gap is not counted twice.
        if (m_running && m_ticking && now - last > StoppedTime::kTickMs + StoppedTime::kLateMs)
            lost += overlap(Gap{last + StoppedTime::kTickMs, now}, sinceMs, now);
        return lost;
    }

private:
    struct Gap
    {
        qint64 fromMs;
        qint64 toMs;
    };
    // Length shared by the gap and the span, 0 when they are apart: gap 1050..1400 with a span
    // from 1200 gives 200.
    static qint64 overlap(const Gap &gap, qint64 fromMs, qint64 toMs)
    {
        return qMax<qint64>(0, qMin(gap.toMs, toMs) - qMax(gap.fromMs, fromMs));
    }

    Watch()
    {
        try {
            m_thread = std::thread([this] { tick(); });
            m_running = true;
        } catch (const std::system_error &) {
            // No thread to spare: deadlines count stopped time, as before.
        }
    }
    void tick()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stopping) {
            if (m_ticking)
                m_wake.wait_for(lock, std::chrono::milliseconds(StoppedTime::kTickMs));
            else
                m_wake.wait(lock, [this] { return m_stopping || m_ticking; });
            if (m_stopping || !m_ticking)
                continue;
            const qint64 now = StoppedTime::nowMs();
            if (now - m_lastTickMs > StoppedTime::kTickMs + StoppedTime::kLateMs) {
                // With the last tick at 1000 and now 1400, 400 exceeds 50 + 250, so 1050..1400 is
                // lost; this gap ends now, so the pruning below never empties the deque before
                // front() is read.
                m_gaps.push_back(Gap{m_lastTickMs + StoppedTime::kTickMs, now});
                // Waits are bounded by seconds: older stops no longer matter.
                while (m_gaps.size() > kKeptGaps || now - m_gaps.front().toMs > kKeptMs)
                    m_gaps.pop_front();
            }
            m_lastTickMs = now;
            // The last wait has ended, and a stop during it is noted.
            if (m_holds == 0)
                m_ticking = false;
        }
    }

    static constexpr size_t kKeptGaps = 64;
    static constexpr qint64 kKeptMs = 10 * 60 * 1000;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Gap> m_gaps;
    qint64 m_lastTickMs = 0;
    int m_holds = 0;
    bool m_ticking = false;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace

StoppedTime::Hold::Hold()
{
    Watch::instance().hold();
}

StoppedTime::Hold::~Hold()
{
    Watch::instance().release();
}

qint64 StoppedTime::nowMs()
{
    return QDeadlineTimer::current().deadline();
}

qint64 StoppedTime::lostSince(qint64 sinceMs)
{
    return Watch::instance().lostSince(sinceMs);
}

// m_hold is declared first, so ticking starts before the start time is taken.
RunningDeadline::RunningDeadline(const QDeadlineTimer &deadline)
    : m_deadline(deadline), m_startMs(StoppedTime::nowMs())
{
}

bool RunningDeadline::hasExpired()
{
    if (!m_deadline.hasExpired())
        return false;
    const qint64 lost = StoppedTime::lostSince(m_startMs);
    // Only lost time not yet added extends the deadline: with 350 ms lost and none credited it
    // moves 350 ms later; if it is still expired with 350 lost, it stays expired.
    if (lost <= m_creditedMs)
        return true;
    m_deadline += lost - m_creditedMs;
    m_creditedMs = lost;
    return m_deadline.hasExpired();
}

qint64 RunningDeadline::remainingTime()
{
    // Checking expiry first gives a lapse its credit; a forever deadline never expires, so this
    // yields -1.
    return hasExpired() ? 0 : m_deadline.remainingTime();
}
