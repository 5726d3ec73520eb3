#include "cupsprobe.h"

#include "busywait.h"
#include "cupsconnection.h"

#include <QProcess>

#include <chrono>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

CupsProbe::CupsProbe()
{
    const CupsWaitLimit::Shared limit = CupsWaitLimit::current();
    try {
        m_thread = std::thread([this, limit] {
            const CupsWaitLimit::Join joined(limit);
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
        const CupsReply reply = sink >= 0 ? connection.get("/", sink, QDeadlineTimer(CupsConnection::kOperationMs),
                                                           &refusal, &notFound)
                                          : CupsReply::Answered;
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stopping)
            break;
        if (reply == CupsReply::Unanswered || CupsWaitLimit::serverSilent()) {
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

bool CupsProbe::waitFor(QProcess &program, const QDeadlineTimer &deadline, bool *unanswered)
{
    if (unanswered)
        *unanswered = false;
    if (program.state() == QProcess::NotRunning)
        return program.error() != QProcess::FailedToStart;
    const CupsProbe probe;
    if (BusyWait::finished(program, deadline, [&probe] { return probe.silent(); }))
        return true;
    if (program.state() == QProcess::NotRunning)
        return false;
    if (unanswered)
        *unanswered = true;
    CupsWaitLimit::markSilent();
    return false;
}
