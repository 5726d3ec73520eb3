#include "cupsexchange.h"

#include "cupsclock.h"

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

// libcups 2.4's own start of TLS on a connected socket (exported, and in the
// symbols its package tracks): the public calls start it only inside a
// connect of their own.
extern "C" int _httpTLSStart(http_t *http);

namespace {

// A name that needs no resolver: a local socket's path or a numeric address.
bool needsNoLookup(const std::string &host)
{
    if (host.empty() || host[0] == '/')
        return true;
    unsigned char address[16];
    std::string bare = host;
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']')
        bare = bare.substr(1, bare.size() - 2);
    return inet_pton(AF_INET, bare.c_str(), address) == 1 || inet_pton(AF_INET6, bare.c_str(), address) == 1;
}

// The resolver knows no deadline: it runs on a thread of its own, which
// frees its finding itself when nobody waits for it any more.
struct Lookup
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    http_addrlist_t *addresses = nullptr;
};

std::string statusWords(int status)
{
    // libcups names no redirect but a few, and no status a gateway or a
    // front answers with ("502 Unknown").
    static const struct
    {
        int status;
        const char *name;
    } unnamed[] = {{300, "Multiple Choices"}, {301, "Moved Permanently"}, {302, "Found"},
                   {303, "See Other"},        {305, "Use Proxy"},         {307, "Temporary Redirect"},
                   {308, "Permanent Redirect"}, {408, "Request Timeout"}, {429, "Too Many Requests"},
                   {502, "Bad Gateway"},      {504, "Gateway Timeout"}};
    for (const auto &named : unnamed) {
        if (named.status == status)
            return std::to_string(status) + " " + named.name;
    }
    return std::to_string(status) + " " + httpStatus(http_status_t(status));
}

const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

void sleepMs(long long ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

int cupsExchangeKeepWaiting(http_t *, void *data)
{
    return static_cast<CupsExchange *>(data)->keepWaiting() ? 1 : 0;
}

CupsExchange::Reply::~Reply()
{
    ippDelete(ipp);
}

CupsExchange::Reply::Reply(Reply &&other) noexcept
    : outcome(other.outcome), httpStatus(other.httpStatus), ipp(other.ipp), words(std::move(other.words)),
      timedOut(other.timedOut), notTls(other.notTls)
{
    other.ipp = nullptr;
}

CupsExchange::Reply &CupsExchange::Reply::operator=(Reply &&other) noexcept
{
    if (this != &other) {
        ippDelete(ipp);
        outcome = other.outcome;
        httpStatus = other.httpStatus;
        ipp = other.ipp;
        words = std::move(other.words);
        timedOut = other.timedOut;
        notTls = other.notTls;
        other.ipp = nullptr;
    }
    return *this;
}

bool CupsExchange::Reply::notFound() const
{
    if (outcome != Outcome::Answered)
        return false;
    if (ipp)
        return ippGetStatusCode(ipp) == IPP_STATUS_ERROR_NOT_FOUND;
    return httpStatus == HTTP_STATUS_NOT_FOUND;
}

CupsExchange::CupsExchange()
    : CupsExchange(cupsServer(), ippPort(), int(cupsEncryption()))
{
}

CupsExchange::CupsExchange(const std::string &host, int port, int encryption)
    : m_host(host), m_port(port), m_encryption(encryption)
{
}

CupsExchange::~CupsExchange()
{
    close();
    httpAddrFreeList(m_addresses);
}

void CupsExchange::refusePasswords()
{
    cupsSetPasswordCB2(noPassword, nullptr);
}

class CupsExchange::Watched
{
public:
    Watched(CupsExchange &exchange, long long deadlineMs)
        : m_exchange(exchange), m_hold(exchange.m_creditStops ? new CupsWatch::Hold : nullptr)
    {
        CupsWatch::arm(&exchange, CupsDeadline(deadlineMs, exchange.m_creditStops), [&exchange] {
            if (exchange.m_onCut)
                exchange.m_onCut();
            exchange.cut();
            return 0LL;
        });
        // An interrupt() holds until resume(), whatever a cut since undid.
        if (exchange.m_stopped)
            exchange.cut();
    }
    ~Watched()
    {
        CupsWatch::disarm(&m_exchange);
        // A cut ends this question only; interrupted() still sees an
        // interrupt() that came meanwhile.
        __atomic_store_n(&m_exchange.m_cancel, 0, __ATOMIC_SEQ_CST);
    }
    Watched(const Watched &) = delete;
    Watched &operator=(const Watched &) = delete;

private:
    CupsExchange &m_exchange;
    // A stop during the question is given back to its bound.
    const std::unique_ptr<CupsWatch::Hold> m_hold;
};

void CupsExchange::interrupt()
{
    m_stopped = true;
    cut();
}

void CupsExchange::cut()
{
    __atomic_store_n(&m_cancel, 1, __ATOMIC_SEQ_CST);
    const std::lock_guard<std::mutex> lock(m_socketMutex);
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

void CupsExchange::resume()
{
    m_stopped = false;
    __atomic_store_n(&m_cancel, 0, __ATOMIC_SEQ_CST);
}

bool CupsExchange::interrupted() const
{
    return m_stopped || __atomic_load_n(&m_cancel, __ATOMIC_SEQ_CST) != 0;
}

bool CupsExchange::keepWaiting()
{
    if (interrupted() || CupsWatch::endReason() != 0 || (m_keepWaiting && !m_keepWaiting()))
        return false;
    return !m_deadline.passed();
}

bool CupsExchange::resolve()
{
    if (m_addresses)
        return true;
    const std::string port = std::to_string(m_port);
    if (needsNoLookup(m_host)) {
        m_addresses = httpAddrGetList(m_host.c_str(), AF_UNSPEC, port.c_str());
        return m_addresses != nullptr;
    }
    const auto lookup = std::make_shared<Lookup>();
    const std::string host = m_host;
    try {
        std::thread([lookup, host, port] {
            http_addrlist_t *found = httpAddrGetList(host.c_str(), AF_UNSPEC, port.c_str());
            const std::lock_guard<std::mutex> lock(lookup->mutex);
            if (lookup->abandoned) {
                httpAddrFreeList(found);
                return;
            }
            lookup->addresses = found;
            lookup->finished = true;
            lookup->done.notify_all();
        }).detach();
    } catch (const std::system_error &) {
        return false;
    }
    std::unique_lock<std::mutex> lock(lookup->mutex);
    while (!lookup->finished) {
        const long long left = m_deadline.remainingMs();
        if (left <= 0 || interrupted()) {
            lookup->abandoned = true;
            return false;
        }
        // An interrupt cannot wake us: it is looked for meanwhile.
        lookup->done.wait_for(lock, std::chrono::milliseconds(std::min(left, 20LL)));
    }
    m_addresses = lookup->addresses;
    return m_addresses != nullptr;
}

bool CupsExchange::connect()
{
    if (m_http)
        return true;
    m_connectFailed = true;
    m_notTls = false;
    if (interrupted() || CupsWatch::endReason() != 0 || !resolve())
        return false;
    const long long left = m_deadline.remainingMs();
    if (left <= 0)
        return false;
    // Plain TCP first, whatever encryption is asked for: libcups would run the
    // upgrade and the handshake inside httpReconnect2, on a socket nobody else
    // holds yet, with a 10 s minimum of its own and no cancel.
    http_t *http = httpConnect2(m_host.c_str(), m_port, m_addresses, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 0,
                                nullptr);
    if (!http)
        return false;
    // httpConnect2 makes a connection to port 443 encrypted whatever it was
    // given; set back before the connect, encrypt() starts that TLS instead.
    httpEncryption(http, HTTP_ENCRYPTION_IF_REQUESTED);
    httpSetTimeout(http, kPauseSeconds, cupsExchangeKeepWaiting, this);
    if (httpReconnect2(http, int(std::min<long long>(left, 1 << 30)), &m_cancel) != 0 || httpGetFd(http) < 0) {
        httpClose(http);
        return false;
    }
    {
        // Held before a byte goes out, so the deadline and interrupt() reach
        // the upgrade and the handshake as they reach a request.
        const std::lock_guard<std::mutex> lock(m_socketMutex);
        m_socket = ::fcntl(httpGetFd(http), F_DUPFD_CLOEXEC, 0);
        if (interrupted() && m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
    }
    m_http = http;
    if (m_socket < 0 || !encrypt()) {
        close();
        return false;
    }
    m_connectFailed = false;
    ++m_opened;
    return true;
}

bool CupsExchange::encrypt()
{
    if (interrupted())
        return false;
    // A second handshake on a TLS connection fails.
    if (httpIsEncrypted(m_http))
        return true;
    // As libcups does: port 443 is HTTPS, TLS from the first byte.
    switch (m_port == 443 ? int(HTTP_ENCRYPTION_ALWAYS) : m_encryption) {
    case HTTP_ENCRYPTION_ALWAYS:
        // TLS at once, on the socket already held: libcups' public calls
        // would open another one for it (httpEncryption reconnects).
        if (_httpTLSStart(m_http) == 0) {
            // The handshake put libcups' own timeout in place of ours.
            httpSetTimeout(m_http, kPauseSeconds, cupsExchangeKeepWaiting, this);
            return true;
        }
        // Ended by the server, not by our bound: what it sent, or its close,
        // is its answer, and asking again would get the same.
        m_notTls = !interrupted() && CupsWatch::endReason() == 0 && !m_deadline.passed();
        return false;
    case HTTP_ENCRYPTION_REQUIRED:
        return upgrade();
    default:
        return true;
    }
}

bool CupsExchange::upgrade()
{
    // OPTIONS * asking for TLS, then the handshake, on this socket, as
    // httpEncryption would do it; but that says yes once TLS is up, even when
    // the answer to OPTIONS never came and the connection is in error, and
    // the next request would then reconnect inside libcups.
    if (!sendable())
        return false;
    httpClearFields(m_http);
    httpSetField(m_http, HTTP_FIELD_CONNECTION, "Upgrade");
    httpSetField(m_http, HTTP_FIELD_UPGRADE, "TLS/1.2,TLS/1.1,TLS/1.0");
    if (httpOptions(m_http, "*") != 0)
        return false;
    http_status_t status;
    bool timeoutSet = false;
    // libcups answers a 101 by starting TLS inside httpUpdate.
    while ((status = httpUpdate(m_http)) == HTTP_STATUS_CONTINUE && keepWaiting()) {
        if (!timeoutSet && httpIsEncrypted(m_http)) {
            httpSetTimeout(m_http, kPauseSeconds, cupsExchangeKeepWaiting, this);
            timeoutSet = true;
        }
    }
    if (status == HTTP_STATUS_ERROR || status == HTTP_STATUS_CONTINUE)
        return false;
    if (!httpIsEncrypted(m_http)) {
        // Answered in full in the clear, and not as a refusal: TLS is not
        // spoken here. A 101 whose headers were cut short is no answer.
        m_notTls = status >= HTTP_STATUS_OK && status < HTTP_STATUS_BAD_REQUEST && !interrupted() && keepWaiting()
            && httpGetState(m_http) == HTTP_STATE_WAITING;
        return false;
    }
    if (!timeoutSet)
        httpSetTimeout(m_http, kPauseSeconds, cupsExchangeKeepWaiting, this);
    // The upgrade is done once its whole answer is read.
    if (httpGetState(m_http) != HTTP_STATE_WAITING && (!drain() || !keepWaiting()))
        return false;
    return sendable();
}

void CupsExchange::close()
{
    {
        const std::lock_guard<std::mutex> lock(m_socketMutex);
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = -1;
    }
    if (m_http)
        httpClose(m_http);
    m_http = nullptr;
}

bool CupsExchange::bodyWhole() const
{
    if (httpGetRemaining(m_http) > 0)
        return false;
    // A chunked body reads the same whether its last chunk came or the
    // connection closed; only the connection's error tells them apart.
    const char *coding = httpGetField(m_http, HTTP_FIELD_TRANSFER_ENCODING);
    if (coding && !strcasecmp(coding, "chunked"))
        return httpError(m_http) == 0;
    return true;
}

bool CupsExchange::drain()
{
    char buffer[8192];
    while (httpGetState(m_http) != HTTP_STATE_WAITING && httpRead2(m_http, buffer, sizeof buffer) > 0) {
    }
    return bodyWhole();
}

bool CupsExchange::sendable() const
{
    // httpGet, httpPost and httpOptions reconnect inside libcups (a socket
    // of its own, 30 s, no cancel) unless the connection is open, idle and
    // not in error; the rest keeps a closing server from being written to.
    const char *connection = httpGetField(m_http, HTTP_FIELD_CONNECTION);
    const http_status_t status = httpGetStatus(m_http);
    return !interrupted() && httpGetFd(m_http) >= 0 && status != HTTP_STATUS_ERROR
        && status < HTTP_STATUS_BAD_REQUEST && httpGetState(m_http) == HTTP_STATE_WAITING
        && httpGetRemaining(m_http) <= 0 && httpGetPending(m_http) <= 0
        && !(connection && strcasestr(connection, "close"));
}

void CupsExchange::settle()
{
    // The next request goes on this connection only when libcups will not
    // reopen it: open, the answer read to its end, no error status, nothing
    // left unsent, and the server did not say it closes.
    if (m_http && !sendable())
        close();
}

CupsExchange::Try CupsExchange::awaitStatus(Reply *reply)
{
    http_status_t status;
    while ((status = httpUpdate(m_http)) == HTTP_STATUS_CONTINUE && keepWaiting()) {
    }
    if (status == HTTP_STATUS_ERROR || status == HTTP_STATUS_CONTINUE)
        return Try::Closed;
    if (status == HTTP_STATUS_UPGRADE_REQUIRED)
        return Try::Upgrade;
    reply->httpStatus = status;
    return Try::Done;
}

CupsExchange::Try CupsExchange::ippOnce(ipp_t *request, const char *resource, Reply *reply)
{
    if (!sendable())
        return Try::Closed;
    httpClearFields(m_http);
    httpSetField(m_http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
    httpSetLength(m_http, ippLength(request));
    if (httpPost(m_http, resource) != 0)
        return Try::Closed;
    ippSetState(request, IPP_STATE_IDLE);
    for (ipp_state_t state; (state = ippWrite(m_http, request)) != IPP_STATE_DATA;) {
        if (state == IPP_STATE_ERROR)
            return Try::Closed;
    }
    if (httpFlushWrite(m_http) < 0)
        return Try::Closed;
    const Try awaited = awaitStatus(reply);
    if (awaited != Try::Done)
        return awaited;
    const http_status_t status = http_status_t(reply->httpStatus);
    if (status != HTTP_STATUS_OK) {
        reply->outcome = Outcome::Refused;
        reply->words = statusWords(status);
        return Try::Done;
    }
    ipp_t *response = ippNew();
    ipp_state_t state;
    while ((state = ippRead(m_http, response)) != IPP_STATE_DATA) {
        if (state == IPP_STATE_ERROR)
            break;
    }
    if (state != IPP_STATE_DATA) {
        ippDelete(response);
        // Whether the server stopped early, or sent all it announced and that
        // is not IPP: only the second is an answer, one that cannot be read.
        if (!keepWaiting() || !drain())
            return Try::Closed;
        reply->outcome = Outcome::Unreadable;
        reply->words = statusWords(status) + ", application/ipp";
        return Try::Done;
    }
    const ipp_status_t code = ippGetStatusCode(response);
    if (code < IPP_STATUS_REDIRECTION_OTHER_SITE || code == IPP_STATUS_ERROR_NOT_FOUND) {
        reply->outcome = Outcome::Answered;
        reply->ipp = response;
        return Try::Done;
    }
    reply->outcome = Outcome::Refused;
    reply->words = ippErrorString(code);
    ipp_attribute_t *message = ippFindAttribute(response, "status-message", IPP_TAG_TEXT);
    if (message && ippGetString(message, 0, nullptr))
        reply->words += std::string(" (") + ippGetString(message, 0, nullptr) + ")";
    ippDelete(response);
    return Try::Done;
}

bool CupsFdSink::begin()
{
    struct stat file;
    if (::fstat(m_fd, &file) == 0 && S_ISREG(file.st_mode) && (::lseek(m_fd, 0, SEEK_SET) < 0 || ::ftruncate(m_fd, 0) < 0)) {
        m_error = std::strerror(errno);
        return false;
    }
    return true;
}

bool CupsFdSink::write(const char *data, size_t size)
{
    for (size_t written = 0; written < size;) {
        const ssize_t now = ::write(m_fd, data + written, size - written);
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0) {
            m_error = std::strerror(errno);
            return false;
        }
        written += size_t(now);
    }
    return true;
}

CupsExchange::Try CupsExchange::getOnce(const char *resource, CupsBodySink &sink, Reply *reply)
{
    if (!sink.begin()) {
        reply->outcome = Outcome::Failed;
        reply->words = sink.error();
        return Try::Done;
    }
    if (!sendable())
        return Try::Closed;
    httpClearFields(m_http);
    if (httpGet(m_http, resource) != 0)
        return Try::Closed;
    const Try awaited = awaitStatus(reply);
    if (awaited != Try::Done)
        return awaited;
    const http_status_t status = http_status_t(reply->httpStatus);
    if (status == HTTP_STATUS_NOT_FOUND) {
        reply->outcome = Outcome::Answered;
        return Try::Done;
    }
    if (status != HTTP_STATUS_OK) {
        reply->outcome = Outcome::Refused;
        reply->words = statusWords(status);
        return Try::Done;
    }
    char buffer[8192];
    for (ssize_t bytes; (bytes = httpRead2(m_http, buffer, sizeof buffer)) > 0;) {
        if (!sink.write(buffer, size_t(bytes))) {
            reply->outcome = Outcome::Failed;
            reply->words = sink.error();
            return Try::Done;
        }
    }
    if (!keepWaiting() || !bodyWhole())
        return Try::Closed;
    reply->outcome = Outcome::Answered;
    return Try::Done;
}

template <typename Once>
CupsExchange::Reply CupsExchange::run(long long deadlineMs, Once once)
{
    m_deadline = CupsDeadline(deadlineMs, m_creditStops);
    const Watched watched(*this, deadlineMs);
    long long restartEnd = -1;
    bool upgraded = false;
    std::string refusal;
    for (;;) {
        Try outcome = Try::Closed;
        Reply reply;
        if (m_http || connect()) {
            outcome = once(&reply);
            if (outcome == Try::Done) {
                settle();
                reply.timedOut = reply.outcome == Outcome::Unanswered && !keepWaiting();
                return reply;
            }
        }
        close();
        if (m_notTls) {
            reply.outcome = Outcome::Refused;
            reply.notTls = true;
            reply.words = "the server does not speak TLS on port " + std::to_string(m_port);
            return reply;
        }
        if (!keepWaiting())
            break;
        // The server wants encryption: a new connection that asks for it,
        // under the same deadline.
        if (outcome == Try::Upgrade) {
            if (upgraded || m_encryption == HTTP_ENCRYPTION_REQUIRED || m_encryption == HTTP_ENCRYPTION_ALWAYS) {
                reply.outcome = Outcome::Refused;
                reply.httpStatus = HTTP_STATUS_UPGRADE_REQUIRED;
                reply.words = statusWords(HTTP_STATUS_UPGRADE_REQUIRED);
                return reply;
            }
            upgraded = true;
            m_encryption = HTTP_ENCRYPTION_REQUIRED;
            continue;
        }
        // Refused or closed before the whole answer: a server restarting does
        // so for a moment, so it is asked again on a new connection.
        const long long now = CupsClock::nowMs();
        if (restartEnd < 0)
            restartEnd = now + m_restartMs;
        if (now >= restartEnd)
            break;
        sleepMs(std::min<long long>(m_pauseMs, m_deadline.deadlineMs() - now));
        if (!keepWaiting())
            break;
    }
    Reply reply;
    reply.timedOut = !keepWaiting();
    return reply;
}

CupsExchange::Reply CupsExchange::ipp(const std::function<ipp_t *()> &build, const char *resource,
                                      long long deadlineMs)
{
    return run(deadlineMs, [&](Reply *reply) {
        ipp_t *request = build();
        const Try outcome = ippOnce(request, resource, reply);
        ippDelete(request);
        return outcome;
    });
}

CupsExchange::Reply CupsExchange::get(const char *resource, int fd, long long deadlineMs)
{
    CupsFdSink sink(fd);
    return get(resource, sink, deadlineMs);
}

CupsExchange::Reply CupsExchange::get(const char *resource, CupsBodySink &sink, long long deadlineMs)
{
    return run(deadlineMs, [&](Reply *reply) { return getOnce(resource, sink, reply); });
}
