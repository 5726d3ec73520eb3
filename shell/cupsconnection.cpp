#include "cupsconnection.h"

#include <cups/cups.h>

#include <QDeadlineTimer>

namespace {

long long nowMs()
{
    return QDeadlineTimer::current().deadline();
}

// libcups asks again at every pause in the server's answer; waiting on is
// allowed only until the operation's deadline.
int keepWaiting(http_t *, void *data)
{
    return static_cast<const CupsConnection *>(data)->deadlinePassed() ? 0 : 1;
}

} // namespace

CupsConnection::CupsConnection()
{
    beginOperation();
    m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kOperationMs, nullptr);
    if (m_http)
        httpSetTimeout(m_http, 0.5, keepWaiting, this);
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
