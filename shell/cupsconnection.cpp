#include "cupsconnection.h"

#include "terminationsignals.h"

#include <cups/cups.h>

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

struct CupsWaitState
{
    std::atomic<bool> silent{false};
    std::atomic<bool> reported{false};
    std::mutex mutex;
    QString refusal;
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

// libcups bounds an answer only by its pauses: a server that sends a byte
// every 100 ms is never asked about. One thread for the whole process cuts
// each connection whose request outlives its deadline; the request then ends
// as a cut connection does. The watch holds a descriptor of its own for the
// socket, taken when the operation starts: libcups may close and reopen the
// connection's descriptor meanwhile, and its number could then be another's.
class CupsConnection::Watch
{
public:
    static Watch &instance()
    {
        static Watch watch;
        return watch;
    }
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
    // Takes over `socket`, a descriptor of the connection's own socket.
    void arm(CupsConnection *connection, long long deadlineMs, int socket)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            const auto old = m_armed.find(connection);
            if (old != m_armed.end() && old->second.socket >= 0)
                ::close(old->second.socket);
            m_armed[connection] = Armed{deadlineMs, socket};
        }
        m_wake.notify_one();
    }
    // Once it returns, the connection is cut no more.
    void disarm(CupsConnection *connection)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_armed.find(connection);
        if (found == m_armed.end())
            return;
        if (found->second.socket >= 0)
            ::close(found->second.socket);
        m_armed.erase(found);
    }

private:
    Watch()
    {
        try {
            m_thread = std::thread([this] { watch(); });
        } catch (const std::system_error &) {
            // No thread to spare: requests are bounded by the pauses alone.
        }
    }
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stopping) {
            if (m_armed.empty()) {
                m_wake.wait(lock);
                continue;
            }
            // At a termination signal every request under way ends at once:
            // the window's thread may be waiting for one (BusyWait::run),
            // and the application ends only after it.
            const bool ending = TerminationSignals::pending();
            long long earliest = m_armed.begin()->second.deadlineMs;
            for (const auto &entry : m_armed)
                earliest = qMin(earliest, entry.second.deadlineMs);
            const long long now = nowMs();
            if (earliest > now && !ending) {
                // The handler cannot wake us: the signal is looked for meanwhile.
                m_wake.wait_for(lock, std::chrono::milliseconds(qMin(earliest - now, kSignalLookMs)));
                continue;
            }
            for (auto it = m_armed.begin(); it != m_armed.end();) {
                if (it->second.deadlineMs > now && !ending) {
                    ++it;
                    continue;
                }
                it->first->cut(it->second.socket);
                if (it->second.socket >= 0)
                    ::close(it->second.socket);
                it = m_armed.erase(it);
            }
        }
    }

    static constexpr long long kSignalLookMs = 20;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    struct Armed
    {
        long long deadlineMs;
        int socket;
    };
    std::map<CupsConnection *, Armed> m_armed;
    bool m_stopping = false;
    std::thread m_thread;
};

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
    // The application is ending: no new request.
    if (TerminationSignals::pending())
        return;
    cupsSetPasswordCB2(noPassword, nullptr);
    m_deadlineMs = nowMs() + kOperationMs;
    open(QDeadlineTimer(kRestartMs));
}

CupsConnection::~CupsConnection()
{
    Watch::instance().disarm(this);
    if (m_http)
        httpClose(m_http);
}

void CupsConnection::open(const QDeadlineTimer &deadline)
{
    for (;;) {
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kOperationMs,
                              nullptr);
        if (m_http) {
            httpSetTimeout(m_http, kPauseSeconds, cupsKeepWaiting, this);
            return;
        }
        // A server that refuses at once may be restarting; one that is not
        // there keeps refusing until the moment is over.
        if (deadline.hasExpired() || TerminationSignals::pending())
            break;
        QThread::msleep(quint64(qBound<qint64>(1, deadline.remainingTime(), kRetryPauseMs)));
    }
    if (m_silence == Silence::EndsAction)
        noteSilence();
}

bool CupsConnection::reconnect()
{
    if (m_http)
        httpClose(m_http);
    m_http = nullptr;
    m_timedOut = false;
    if (TerminationSignals::pending())
        return false;
    open(QDeadlineTimer(kRestartMs));
    return m_http != nullptr;
}

void CupsConnection::noteUnusable(CupsReply reply, const QString &refusal)
{
    if (reply == CupsReply::Answered || m_silence != Silence::EndsAction)
        return;
    if (reply == CupsReply::Refused)
        CupsWaitLimit::markRefused(refusal);
    else
        noteSilence();
}

IppAnswer CupsConnection::ask(const std::function<ipp_t *()> &build, const char *resource)
{
    return ask(build, resource, QDeadlineTimer(QDeadlineTimer::Forever));
}

IppAnswer CupsConnection::ask(const std::function<ipp_t *()> &build, const char *resource,
                              const QDeadlineTimer &deadline)
{
    // Every try shares the one bound.
    QDeadlineTimer bound(kOperationMs);
    if (!deadline.isForever() && deadline.deadline() < bound.deadline())
        bound = deadline;
    QDeadlineTimer restart(QDeadlineTimer::Forever);
    while (m_http) {
        ipp_t *response;
        http_status_t status;
        {
            const Operation operation(*this, bound);
            response = cupsDoRequest(m_http, build(), resource);
            status = httpGetStatus(m_http);
        }
        // Whatever came before the cut may lack what was asked for.
        if (m_timedOut) {
            ippDelete(response);
            break;
        }
        if (response) {
            const ipp_status_t code = ippGetStatusCode(response);
            if (code < IPP_STATUS_REDIRECTION_OTHER_SITE || code == IPP_STATUS_ERROR_NOT_FOUND)
                return IppAnswer(response, CupsReply::Answered, QString());
            ipp_attribute_t *message = ippFindAttribute(response, "status-message", IPP_TAG_TEXT);
            QString words = QString::fromUtf8(ippErrorString(code));
            if (message && ippGetString(message, 0, nullptr))
                words += QLatin1String(" (") + QString::fromUtf8(ippGetString(message, 0, nullptr))
                    + QLatin1Char(')');
            ippDelete(response);
            noteUnusable(CupsReply::Refused, words);
            return IppAnswer(nullptr, CupsReply::Refused, words);
        }
        // An HTTP status of the server's own is its answer; an error is a
        // connection that closed or reset before it.
        if (status >= HTTP_STATUS_BAD_REQUEST) {
            const QString words = QString::number(int(status)) + QLatin1Char(' ') + QString::fromUtf8(httpStatus(status));
            noteUnusable(CupsReply::Refused, words);
            return IppAnswer(nullptr, CupsReply::Refused, words);
        }
        if (!reconnectAfterClose(bound, &restart))
            break;
    }
    noteUnusable(CupsReply::Unanswered);
    return IppAnswer();
}

bool CupsConnection::reconnectAfterClose(const QDeadlineTimer &bound, QDeadlineTimer *restart)
{
    if (restart->isForever())
        *restart = QDeadlineTimer(kRestartMs);
    else if (restart->hasExpired())
        return false;
    if (bound.hasExpired() || TerminationSignals::pending())
        return false;
    // A server coming back closes what it accepts for a moment yet.
    QThread::msleep(quint64(qBound<qint64>(1, bound.remainingTime(), kRetryPauseMs)));
    return reconnect();
}

void CupsConnection::startOperation(long long deadlineMs)
{
    m_timedOut = false;
    m_deadlineMs = deadlineMs;
    m_limit = m_silence == Silence::EndsAction ? CupsWaitLimit::current() : CupsWaitLimit::Shared();
    if (!m_http)
        return;
    const int fd = httpGetFd(m_http);
    Watch::instance().arm(this, m_deadlineMs, fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1);
}

void CupsConnection::cut(int socket)
{
    // Told before the socket goes, so the request reads as timed out.
    m_timedOut = true;
    if (m_limit)
        m_limit->silent = true;
    if (socket >= 0)
        ::shutdown(socket, SHUT_RDWR);
}

CupsConnection::Operation::Operation(CupsConnection &connection)
    : m_connection(connection)
{
    connection.startOperation(nowMs() + kOperationMs);
}

CupsConnection::Operation::Operation(CupsConnection &connection, const QDeadlineTimer &deadline)
    : m_connection(connection)
{
    long long deadlineMs = nowMs() + kOperationMs;
    if (!deadline.isForever())
        deadlineMs = qMin(deadlineMs, deadline.deadline());
    connection.startOperation(deadlineMs);
}

CupsConnection::Operation::~Operation()
{
    Watch::instance().disarm(&m_connection);
    m_connection.m_limit.reset();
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

void CupsWaitLimit::markRefused(const QString &refusal)
{
    if (limitDepth == 0 || !limitState)
        return;
    {
        const std::lock_guard<std::mutex> lock(limitState->mutex);
        if (limitState->refusal.isEmpty())
            limitState->refusal = refusal;
    }
    limitState->silent = true;
}

QString CupsWaitLimit::refusal()
{
    if (limitDepth == 0 || !limitState)
        return QString();
    const std::lock_guard<std::mutex> lock(limitState->mutex);
    return limitState->refusal;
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

IppAnswer::IppAnswer(ipp_t *response, CupsReply reply, const QString &refusal)
    : m_response(response), m_reply(reply), m_refusal(refusal)
{
}

IppAnswer::~IppAnswer()
{
    ippDelete(m_response);
}

IppAnswer::IppAnswer(IppAnswer &&other) noexcept
    : m_response(other.m_response), m_reply(other.m_reply), m_refusal(std::move(other.m_refusal))
{
    other.m_response = nullptr;
}

IppAnswer &IppAnswer::operator=(IppAnswer &&other) noexcept
{
    if (this != &other) {
        ippDelete(m_response);
        m_response = other.m_response;
        m_reply = other.m_reply;
        m_refusal = std::move(other.m_refusal);
        other.m_response = nullptr;
    }
    return *this;
}

bool IppAnswer::notFound() const
{
    return m_response && ippGetStatusCode(m_response) == IPP_STATUS_ERROR_NOT_FOUND;
}
