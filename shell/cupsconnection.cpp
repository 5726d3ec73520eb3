/*
 * Wraps a CupsExchange so each IPP question or GET runs inside an Operation scope, and maps the
 * exchange's outcome to an IppAnswer or CupsReply plus refusal text. CupsWaitLimit keeps a
 * per-thread CupsWaitState for the current action. It records whether the server was silent,
 * unreadable, unreachable or refused, and keeps the first refusal text. Worker threads adopt that
 * state through Join. Only a connection made with Silence::EndsAction feeds the state or lets it
 * stop its waits. Redirect and not-TLS texts come from translated templates and are recognised
 * again by splitting the template at its %1.
 */
#include "cupsconnection.h"

#include "cupspassword.h"

#include "cupsclock.h"
#include "cupsexchange.h"
#include "terminationsignals.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>

#include <atomic>
#include <mutex>


// The flags are atomic because workers joined through Join and the exchange's watch thread (via
// cut) write them while other threads read them. The mutex guards only the refusal string.
struct CupsWaitState
{
    // Set by cut, markRefused, markUnreachable and noteSilence; serverSilent reads it, and usable
    // and the keep-waiting callback consult serverSilent.
    std::atomic<bool> silent{false};
    // exchange(true) makes firstReport answer true to the first caller only.
    std::atomic<bool> reported{false};
    std::atomic<bool> unreadable{false};
    std::atomic<bool> unreachable{false};
    std::mutex mutex;
    QString refusal;
};

namespace {

// Each thread has its own action; workers join the one they work for.
thread_local CupsWaitLimit::Shared limitState;
// Counts nested CupsWaitLimit scopes on this thread; Join overrides it with 1 or 0.
thread_local int limitDepth = 0;

// Outside any limit scope this does nothing.
void noteSilence()
{
    if (limitDepth > 0 && limitState)
        limitState->silent = true;
}

} // namespace

// One question: the exchange's interrupt from an earlier question is
// lifted, unless the connection was stopped for good.
class CupsConnection::Operation
{
public:
    // The order matters: resume lifts an earlier interrupt, and the interrupt after it keeps a
    // stopped connection cut for this question too. m_limit stays empty unless the silence mode is
    // EndsAction, so cut then marks no action.
    explicit Operation(CupsConnection &connection)
        : m_connection(connection)
    {
        connection.m_timedOut = false;
        connection.m_limit = connection.m_silence == Silence::EndsAction ? CupsWaitLimit::current()
                                                                          : CupsWaitLimit::Shared();
        connection.m_exchange->resume();
        if (connection.m_stopped)
            connection.m_exchange->interrupt();
    }
    // The exchange's watch cuts the question no more once it returned.
    ~Operation() { m_connection.m_limit.reset(); }
    Operation(const Operation &) = delete;
    Operation &operator=(const Operation &) = delete;

private:
    CupsConnection &m_connection;
};

// The exchange's callbacks capture this, so they rely on the exchange living no longer than the
// connection that owns it.
CupsConnection::CupsConnection(Silence silence)
    : m_exchange(new CupsExchange), m_silence(silence)
{
    // libcups keeps the callback per thread; none of ours asks on a terminal.
    CupsPassword::answerNone();
    m_exchange->setRetry(kRestartMs, kRetryPauseMs);
    m_exchange->setCreditStops(true);
    // At the deadline or a termination signal, from the watch's thread.
    m_exchange->setOnCut([this] { cut(); });
    // An action that found the server silent waits for it no more.
    if (m_silence == Silence::EndsAction)
        m_exchange->setKeepWaiting([] { return !CupsWaitLimit::serverSilent(); });
}

CupsConnection::~CupsConnection() = default;

// False after interrupt(), while a termination signal is pending, or when an EndsAction
// connection's action already found the server silent.
bool CupsConnection::usable() const
{
    if (m_stopped || TerminationSignals::pending())
        return false;
    return !(m_silence == Silence::EndsAction && CupsWaitLimit::serverSilent());
}

// m_stopped is never cleared, so every later question is refused by usable.
void CupsConnection::interrupt()
{
    m_stopped = true;
    m_exchange->interrupt();
}

// Takes the earlier of now plus kOperationMs and the caller's deadline; a Forever deadline leaves
// now plus kOperationMs.
long long CupsConnection::boundMs(const QDeadlineTimer &deadline) const
{
    long long bound = CupsClock::nowMs() + kOperationMs;
    if (!deadline.isForever())
        bound = qMin(bound, deadline.deadline());
    return bound;
}

// Runs on the exchange's watch thread, not the caller's; m_limit is only set while an Operation
// lives.
void CupsConnection::cut()
{
    // Told before the wait ends, so the question reads as timed out, and the
    // action's other questions give up at their next pause.
    m_timedOut = true;
    if (m_limit)
        m_limit->silent = true;
}

// The checks run in order. Unreadable text passes through untouched. 401 becomes the password
// text. A status such as 302 becomes the redirect sentence carrying 302. Anything else keeps
// libcups' words.
QString CupsConnection::refusalWords(int httpStatus, const std::string &words, bool unreadable)
{
    if (unreadable)
        return QString::fromStdString(words);
    // libcups would name this "1000" once it gave up asking for a password.
    if (httpStatus == 401)
        return CupsPassword::demandedText();
    if (httpStatus >= 300 && httpStatus < 400)
        return redirectWords(httpStatus);
    return QString::fromStdString(words);
}

namespace {
// The status keeps the word before it (a no-break space), so it never
// stands alone on a box's last line.
const char *const kRedirect = QT_TRANSLATE_NOOP("CupsConnection",
                                                "The printing system (CUPS) redirects the request to another address, "
                                                "which this application does not follow (HTTP %1).");
// No CUPS was reached, so no refusal of CUPS's: a sentence of its own.
const char *const kNotTls = QT_TRANSLATE_NOOP("CupsConnection", "The server does not speak TLS (encryption) on port %1.");
} // namespace

QString CupsConnection::redirectWords(int httpStatus)
{
    // The request would go to another server, on a connection no bound of
    // ours covers.
    return QCoreApplication::translate("CupsConnection", kRedirect).arg(httpStatus);
}

// The template must split into exactly a prefix and suffix. The text between them must parse as an
// integer from 300 to 399: "(HTTP 302)." matches, "(HTTP 200)." does not.
bool CupsConnection::isRedirect(const QString &refusal)
{
    const QStringList around = QCoreApplication::translate("CupsConnection", kRedirect).split(QLatin1String("%1"));
    if (around.size() != 2 || !refusal.startsWith(around.first()) || !refusal.endsWith(around.last()))
        return false;
    const QStringRef status = refusal.midRef(around.first().size(),
                                             refusal.size() - around.first().size() - around.last().size());
    bool number = false;
    const int code = status.toInt(&number);
    return number && code >= 300 && code < 400;
}

QString CupsConnection::notTlsWords(int port)
{
    return QCoreApplication::translate("CupsConnection", kNotTls).arg(port);
}

// Unlike isRedirect, the port between prefix and suffix is only required to be non-empty, not
// numeric.
bool CupsConnection::isNotTls(const QString &refusal)
{
    const QStringList around = QCoreApplication::translate("CupsConnection", kNotTls).split(QLatin1String("%1"));
    return around.size() == 2 && refusal.startsWith(around.first()) && refusal.endsWith(around.last())
           && refusal.size() > around.first().size() + around.last().size();
}

// Only EndsAction connections mark the action. Answered and Failed leave it alone. Refused records
// the text, where the first refusal wins, and marks silence. Anything else only marks silence.
void CupsConnection::noteUnusable(CupsReply reply, const QString &refusal)
{
    if (reply == CupsReply::Answered || reply == CupsReply::Failed || m_silence != Silence::EndsAction)
        return;
    if (reply == CupsReply::Refused)
        CupsWaitLimit::markRefused(refusal);
    else
        noteSilence();
}

// A reply that did not time out, or whose last connect failed, counts as unreachable, which also
// marks the action silent.
void CupsConnection::noteUnanswered(bool timedOut)
{
    if (timedOut)
        m_timedOut = true;
    // Not slow but gone: no connection, or every one closed or cut short.
    m_unreachable = m_exchange->lastConnectFailed() || !timedOut;
    if (m_unreachable && m_silence == Silence::EndsAction)
        CupsWaitLimit::markUnreachable();
}

IppAnswer CupsConnection::ask(const std::function<ipp_t *()> &build, const char *resource)
{
    return ask(build, resource, QDeadlineTimer(QDeadlineTimer::Forever));
}

IppAnswer CupsConnection::ask(const std::function<ipp_t *()> &build, const char *resource,
                              const QDeadlineTimer &deadline)
{
    // Reset per question so a stale flag from an earlier call cannot leak.
    m_unreachable = false;
    if (!usable()) {
        noteUnusable(CupsReply::Unanswered);
        return IppAnswer();
    }
    const long long bound = boundMs(deadline);
    CupsExchange::Reply reply;
    {
        // The inner scope ends the Operation before the reply is read, so a late cut can no longer
        // mark this action.
        const Operation operation(*this);
        reply = m_exchange->ipp(build, resource, bound);
    }
    switch (reply.outcome) {
    case CupsExchange::Outcome::Answered: {
        // The response's ownership moves to the IppAnswer; reply keeps no pointer to it.
        ipp_t *response = reply.ipp;
        reply.ipp = nullptr;
        return IppAnswer(response, CupsReply::Answered, QString());
    }
    case CupsExchange::Outcome::Refused: {
        const QString words = reply.notTls ? notTlsWords(m_exchange->port())
                                           : refusalWords(reply.httpStatus, reply.words, false);
        noteUnusable(CupsReply::Refused, words);
        return IppAnswer(nullptr, CupsReply::Refused, words);
    }
    // Marks the action unreadable and refused, hence silent, yet the caller sees an ordinary
    // Refused.
    case CupsExchange::Outcome::Unreadable: {
        // Told once as what it is; asking again would get the same.
        const QString words = refusalWords(reply.httpStatus, reply.words, true);
        if (m_silence == Silence::EndsAction)
            CupsWaitLimit::markUnreadable(words);
        return IppAnswer(nullptr, CupsReply::Refused, words);
    }
    // A failure of ours leaves the action's limit untouched.
    case CupsExchange::Outcome::Failed:
        return IppAnswer(nullptr, CupsReply::Failed, QString::fromStdString(reply.words));
    case CupsExchange::Outcome::Unanswered:
        break;
    }
    // Records timeout or unreachability first, then marks the action silent.
    noteUnanswered(reply.timedOut);
    noteUnusable(CupsReply::Unanswered);
    return IppAnswer();
}

CupsReply CupsConnection::get(const char *resource, int fd, const QDeadlineTimer &deadline, QString *refusal,
                              bool *notFound)
{
    CupsFdSink sink(fd);
    return get(resource, sink, deadline, refusal, notFound);
}

// Unlike ask, this path never records a refusal in the action's limit, and an unusable connection
// returns without marking anything.
CupsReply CupsConnection::get(const char *resource, CupsBodySink &sink, const QDeadlineTimer &deadline,
                              QString *refusal, bool *notFound)
{
    // Cleared first so every return leaves it defined; refusal is written only on Refused,
    // Unreadable or Failed.
    m_unreachable = false;
    *notFound = false;
    if (!usable())
        return CupsReply::Unanswered;
    const long long bound = boundMs(deadline);
    CupsExchange::Reply reply;
    {
        const Operation operation(*this);
        reply = m_exchange->get(resource, sink, bound);
    }
    switch (reply.outcome) {
    case CupsExchange::Outcome::Answered:
        *notFound = reply.notFound();
        return CupsReply::Answered;
    case CupsExchange::Outcome::Refused:
    case CupsExchange::Outcome::Unreadable:
        *refusal = reply.notTls ? notTlsWords(m_exchange->port())
                                : refusalWords(reply.httpStatus, reply.words, false);
        return CupsReply::Refused;
    case CupsExchange::Outcome::Failed:
        // Ours: CUPS is neither silent nor gone.
        *refusal = QString::fromStdString(reply.words);
        return CupsReply::Failed;
    case CupsExchange::Outcome::Unanswered:
        break;
    }
    noteUnanswered(reply.timedOut);
    return CupsReply::Unanswered;
}

// Only the outermost scope makes a fresh state; nested scopes on the thread share it.
CupsWaitLimit::CupsWaitLimit()
{
    if (limitDepth++ == 0)
        limitState = std::make_shared<CupsWaitState>();
}

// The last scope drops this thread's reference; workers holding the Shared pointer keep the state
// alive.
CupsWaitLimit::~CupsWaitLimit()
{
    if (--limitDepth == 0)
        limitState.reset();
}

bool CupsWaitLimit::serverSilent()
{
    return limitDepth > 0 && limitState && limitState->silent;
}

void CupsWaitLimit::markUnreadable(const QString &words)
{
    if (limitDepth == 0 || !limitState)
        return;
    limitState->unreadable = true;
    markRefused(words);
}

bool CupsWaitLimit::unreadable()
{
    return limitDepth > 0 && limitState && limitState->unreadable;
}

void CupsWaitLimit::markUnreachable()
{
    if (limitDepth == 0 || !limitState)
        return;
    limitState->unreachable = true;
    limitState->silent = true;
}

bool CupsWaitLimit::unreachable()
{
    return limitDepth > 0 && limitState && limitState->unreachable;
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

// Outside a scope it always answers true; inside one, true once per state.
bool CupsWaitLimit::firstReport()
{
    return limitDepth == 0 || !limitState || !limitState->reported.exchange(true);
}

// Empty outside a scope, so a worker joining it sees no limit.
CupsWaitLimit::Shared CupsWaitLimit::current()
{
    return limitDepth > 0 ? limitState : Shared();
}

// Saves the thread's own state and depth and adopts the given one; an empty limit sets depth 0, so
// every query answers as outside a scope.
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

// The source's pointer is nulled so only one object frees the response.
IppAnswer::IppAnswer(IppAnswer &&other) noexcept
    : m_response(other.m_response), m_reply(other.m_reply), m_refusal(std::move(other.m_refusal))
{
    other.m_response = nullptr;
}

// The self-check keeps a self-move from deleting the response it would keep.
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

// False when there is no response.
bool IppAnswer::notFound() const
{
    return m_response && ippGetStatusCode(m_response) == IPP_STATUS_ERROR_NOT_FOUND;
}
