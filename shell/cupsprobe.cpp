#include "cupsprobe.h"

#include "busywait.h"
#include "cupsconnection.h"
#include "cupspassword.h"
#include "cupsclock.h"
#include "cupswatch.h"

#include <QProcess>

#include <chrono>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

CupsProbe::CupsProbe()
{
    // The action already found the server silent.
    if (CupsWaitLimit::serverSilent()) {
        m_silent = true;
        return;
    }
    try {
        m_thread = std::thread([this] {
            // Apart from the action: a probe cut short by a stop of ours says
            // nothing of CUPS, and is asked again; the waiting thread marks
            // the action when the program is given up.
            const CupsWaitLimit::Join apart{CupsWaitLimit::Shared()};
            CupsPassword::answerNone();
            run();
        });
    } catch (const std::system_error &) {
        // No thread to spare: the program's own deadline still holds.
    }
}

CupsProbe::~CupsProbe()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // The answer is no longer wanted: the question ends at once, its
        // connect included.
        if (m_connection)
            m_connection->interrupt();
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void CupsProbe::run()
{
    CupsConnection connection;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return;
        m_connection = &connection;
    }
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (;;) {
        // Not reached, or the action already found the server silent.
        if (!connection.usable()) {
            m_silent = true;
            break;
        }
        // A GET of the server's root: no body to send, and any answer (CUPS
        // serves no page there, or refuses) is the server's.
        QString refusal;
        bool notFound = false;
        const qint64 askedMs = CupsClock::nowMs();
        const CupsReply reply = sink >= 0 ? connection.get("/", sink, QDeadlineTimer(CupsConnection::kOperationMs),
                                                           &refusal, &notFound)
                                          : CupsReply::Answered;
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stopping)
            break;
        if (reply == CupsReply::Unanswered || CupsWaitLimit::serverSilent()) {
            // A request that ran out while the process could not run had less
            // than its bound, and CUPS may well have answered meanwhile: it is
            // asked again.
            const qint64 ranMs = CupsClock::nowMs() - askedMs - CupsWatch::lostSince(askedMs);
            if (reply == CupsReply::Unanswered && connection.timedOut() && ranMs < CupsConnection::kOperationMs)
                continue;
            m_silent = true;
            break;
        }
        m_wake.wait_for(lock, std::chrono::milliseconds(kPauseMs), [this] { return m_stopping; });
        if (m_stopping)
            break;
    }
    if (sink >= 0)
        ::close(sink);
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_connection = nullptr;
}

void CupsProbe::tellPasswordDemand(const QProcess &program, const QDeadlineTimer &deadline)
{
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() == 0)
        return;
    // lpstat refused for want of a password says "Scheduler is not running":
    // a failed program's refusal is learnt from CUPS itself.
    const QDeadlineTimer ask(deadline.isForever()
                                 ? qint64(CupsConnection::kOperationMs)
                                 : qMin<qint64>(deadline.remainingTime(), CupsConnection::kOperationMs));
    if (CupsPassword::demanded(ask))
        CupsWaitLimit::markRefused(CupsPassword::demandedText());
}

bool CupsProbe::waitFor(QProcess &program, const QDeadlineTimer &deadline, bool *unanswered)
{
    if (unanswered)
        *unanswered = false;
    if (program.state() == QProcess::NotRunning)
        return program.error() != QProcess::FailedToStart;
    // Without an event loop the state above is the one at the start: a
    // program that ended meanwhile (lpstat while a printer change read the
    // PPD) needs no probe, whose connection and request would cost CUPS a
    // round trip for nothing.
    if (program.waitForFinished(0)) {
        tellPasswordDemand(program, deadline);
        return true;
    }
    const CupsProbe probe;
    if (BusyWait::finished(program, deadline,
                           [&probe] { return probe.silent() || CupsWaitLimit::serverSilent(); })) {
        tellPasswordDemand(program, deadline);
        return true;
    }
    if (program.state() == QProcess::NotRunning)
        return false;
    if (unanswered)
        *unanswered = true;
    CupsWaitLimit::markSilent();
    return false;
}
