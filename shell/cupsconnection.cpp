#include "cupsconnection.h"

#include <cups/cups.h>

#include <QDeadlineTimer>

#include <atomic>

namespace {

// Shared by the threads of one action: the window's thread opens the limits,
// fetch threads read and note silence.
std::atomic<int> limitDepth(0);
std::atomic<bool> silent(false);
std::atomic<bool> reported(false);

void noteSilence()
{
    if (limitDepth > 0)
        silent = true;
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

// libcups asks again at every pause in the server's answer; waiting on is
// allowed only until the operation's deadline.
int keepWaiting(http_t *, void *data)
{
    if (CupsWaitLimit::serverSilent())
        return 0;
    if (!static_cast<const CupsConnection *>(data)->deadlinePassed())
        return 1;
    noteSilence();
    return 0;
}

} // namespace

CupsConnection::CupsConnection()
{
    if (CupsWaitLimit::serverSilent())
        return;
    cupsSetPasswordCB2(noPassword, nullptr);
    beginOperation();
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kOperationMs, nullptr);
    if (m_http)
        httpSetTimeout(m_http, kPauseSeconds, keepWaiting, this);
    else
        noteSilence();
}

CupsConnection::~CupsConnection()
{
    if (m_http)
        httpClose(m_http);
}

void CupsConnection::beginOperation()
{
    m_deadlineMs = nowMs() + kOperationMs;
}

bool CupsConnection::deadlinePassed() const
{
    return nowMs() >= m_deadlineMs;
}

CupsWaitLimit::CupsWaitLimit()
{
    if (limitDepth++ == 0) {
        silent = false;
        reported = false;
    }
}

CupsWaitLimit::~CupsWaitLimit()
{
    if (--limitDepth == 0)
        silent = false;
}

bool CupsWaitLimit::serverSilent()
{
    return limitDepth > 0 && silent;
}

void CupsWaitLimit::markSilent()
{
    noteSilence();
}

bool CupsWaitLimit::firstReport()
{
    return limitDepth == 0 || !reported.exchange(true);
}
