#include "cupsconnection.h"

#include <cups/cups.h>

#include <QDeadlineTimer>

#include <atomic>

struct CupsWaitState
{
    std::atomic<bool> silent{false};
    std::atomic<bool> reported{false};
};

namespace {

// Each thread has its own action; workers join the one they work for.
thread_local CupsWaitLimit::Shared limitState;
thread_local int limitDepth = 0;

void noteSilence()
{
    if (limitDepth > 0 && limitState)
        limitState->silent = true;
}

// libcups would otherwise ask for a password on the terminal and wait there.
const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

long long nowMs()
{
    return QDeadlineTimer::current().deadline();
}

} // namespace

// libcups asks again at every pause in the server's answer; waiting on is
// allowed only until the operation's deadline.
int cupsKeepWaiting(http_t *, void *data)
{
    auto *connection = static_cast<CupsConnection *>(data);
    if (connection->m_silence == CupsConnection::Silence::EndsAction && CupsWaitLimit::serverSilent()) {
        connection->m_timedOut = true;
        return 0;
    }
    if (!connection->deadlinePassed())
        return 1;
    connection->m_timedOut = true;
    if (connection->m_silence == CupsConnection::Silence::EndsAction)
        noteSilence();
    return 0;
}

CupsConnection::CupsConnection(Silence silence)
    : m_silence(silence)
{
    if (m_silence == Silence::EndsAction && CupsWaitLimit::serverSilent())
        return;
    cupsSetPasswordCB2(noPassword, nullptr);
    beginOperation();
    open();
}

CupsConnection::~CupsConnection()
{
    if (m_http)
        httpClose(m_http);
}

void CupsConnection::open()
{
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kOperationMs, nullptr);
    if (m_http)
        httpSetTimeout(m_http, kPauseSeconds, cupsKeepWaiting, this);
    else if (m_silence == Silence::EndsAction)
        noteSilence();
}

bool CupsConnection::reconnect()
{
    if (m_http)
        httpClose(m_http);
    m_http = nullptr;
    m_timedOut = false;
    open();
    return m_http != nullptr;
}

void CupsConnection::beginOperation()
{
    m_timedOut = false;
    m_deadlineMs = nowMs() + kOperationMs;
}

void CupsConnection::beginOperation(const QDeadlineTimer &deadline)
{
    beginOperation();
    if (!deadline.isForever())
        m_deadlineMs = qMin(m_deadlineMs, deadline.deadline());
}

bool CupsConnection::deadlinePassed() const
{
    return nowMs() >= m_deadlineMs;
}

CupsWaitLimit::CupsWaitLimit()
{
    if (limitDepth++ == 0)
        limitState = std::make_shared<CupsWaitState>();
}

CupsWaitLimit::~CupsWaitLimit()
{
    if (--limitDepth == 0)
        limitState.reset();
}

bool CupsWaitLimit::serverSilent()
{
    return limitDepth > 0 && limitState && limitState->silent;
}

void CupsWaitLimit::markSilent()
{
    noteSilence();
}

bool CupsWaitLimit::firstReport()
{
    return limitDepth == 0 || !limitState || !limitState->reported.exchange(true);
}

CupsWaitLimit::Shared CupsWaitLimit::current()
{
    return limitDepth > 0 ? limitState : Shared();
}

CupsWaitLimit::Join::Join(const Shared &limit)
    : m_saved(limitState), m_savedDepth(limitDepth)
{
    limitState = limit;
    limitDepth = limit ? 1 : 0;
}

CupsWaitLimit::Join::~Join()
{
    limitState = m_saved;
    limitDepth = m_savedDepth;
}
