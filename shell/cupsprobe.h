#pragma once

#include <QDeadlineTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class CupsConnection;
class QProcess;

// Asks CUPS something cheap, again and again, on a connection of our own while
// a program of ours (lpstat, lpoptions) waits for CUPS on connections of its
// own, which none of our bounds reach. A program gets as long as its requests
// may take, each at the bound of one request; a server that leaves our own
// request unanswered for that bound is silent for the program's too, so the
// program need not wait out the rest. The probe keeps apart from the current
// CupsWaitLimit, whose silence ends its wait: the action is marked silent
// when the program is given up. Time the process could not run is not
// counted against the probe's bound.
class CupsProbe
{
public:
    CupsProbe();
    // Ends a request still running at once.
    ~CupsProbe();
    CupsProbe(const CupsProbe &) = delete;
    CupsProbe &operator=(const CupsProbe &) = delete;

    // A probe went unanswered for a request's bound, or CUPS could not be reached.
    bool silent() const { return m_silent; }

    // Waits until the started program ends, the deadline passes, or the probe
    // finds CUPS silent; true when it ended on its own (false too when it could
    // not start). `unanswered` tells that it was still running, kept waiting by
    // CUPS: it is then ended, and the current CupsWaitLimit marked silent.
    // A program that failed because CUPS asks for a password marks the
    // current CupsWaitLimit refused, in CupsPassword's words.
    static bool waitFor(QProcess &program, const QDeadlineTimer &deadline, bool *unanswered = nullptr);

    // The pause after an answer before the next probe: a server that falls
    // silent is found at most this plus a request's bound later.
    static constexpr int kPauseMs = 250;

private:
    void run();
    // A program that failed because CUPS asks for a password marks the
    // current limit refused.
    static void tellPasswordDemand(const QProcess &program, const QDeadlineTimer &deadline);

    std::atomic<bool> m_silent{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    // The probe's connection while it runs, so the destructor can end its
    // question at once.
    CupsConnection *m_connection = nullptr;
    std::thread m_thread;
};
