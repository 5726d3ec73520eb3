#pragma once

#include "cupswatch.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

typedef struct _http_s http_t;
typedef struct _ipp_s ipp_t;
typedef union _http_addr_u http_addr_t;
typedef struct http_addrlist_s http_addrlist_t;

// Requests to CUPS on connections this object opens itself, with calls that
// never open or wait on a connection of libcups' own: cupsDoRequest and
// cupsGetFd reconnect for up to 30 s, with no cancel, after any answer that
// closed the connection, an error status or an upgrade request. Every wait
// here (the name lookup, the connect, the upgrade to encryption and its
// handshake, the request, its retries) ends at once once interrupt() is
// called from any thread, or the process is ending (CupsWatch::end), and
// by the deadline given: at the server's next pause, or by the process's
// watch when the server sends a little at a time or a handshake hangs
// (libcups puts its own 10 s there).
// Plain C++ and libcups: the privileged tool uses it as the window does.
// Where a GET's body goes, as it arrives. begin() comes before each try: what
// an earlier try wrote was cut short and is to be forgotten. false from
// either ends the question with error()'s words: our own side failed, and
// asking CUPS again would not mend it.
class CupsBodySink
{
public:
    virtual ~CupsBodySink() = default;
    virtual bool begin() = 0;
    virtual bool write(const char *data, size_t size) = 0;
    virtual std::string error() const = 0;
};

// A descriptor, rewound and truncated for each try when it is a file.
class CupsFdSink : public CupsBodySink
{
public:
    explicit CupsFdSink(int fd)
        : m_fd(fd)
    {
    }
    bool begin() override;
    bool write(const char *data, size_t size) override;
    std::string error() const override { return m_error; }

private:
    int m_fd;
    std::string m_error;
};

class CupsExchange
{
public:
    enum class Outcome {
        // CUPS answered whole; an IPP not-found or HTTP 404 is an answer too.
        Answered,
        // CUPS refused: an IPP or HTTP error status, in its words.
        Refused,
        // The answer arrived whole but is not IPP that can be read.
        Unreadable,
        // Silence, a connection closed or cut before the whole answer, the
        // deadline, or an interrupt.
        Unanswered,
        // Our own side failed to take the answer in (the sink, in its words):
        // it says nothing of CUPS, and asking again would not mend it.
        Failed,
    };

    struct Reply
    {
        Outcome outcome = Outcome::Unanswered;
        // The HTTP status of the answer; 0 when none came.
        int httpStatus = 0;
        // The IPP answer, owned by the reply; null unless answered.
        ipp_t *ipp = nullptr;
        // CUPS's words for a refusal, what could not be read, or why our side failed.
        std::string words;
        // The deadline or an interrupt ended the wait.
        bool timedOut = false;
        // Refused: the server answered the TLS handshake with something that
        // is not TLS or closed at once, or answered the upgrade to TLS in
        // full without it.
        bool notTls = false;

        Reply() = default;
        ~Reply();
        Reply(Reply &&other) noexcept;
        Reply &operator=(Reply &&other) noexcept;
        Reply(const Reply &) = delete;
        Reply &operator=(const Reply &) = delete;
        // The IPP answer's status is not-found (or the GET's is 404).
        bool notFound() const;
    };

    // Asks the server libcups is set to (cupsServer, ippPort, cupsEncryption).
    CupsExchange();
    CupsExchange(const std::string &host, int port, int encryption);
    ~CupsExchange();
    CupsExchange(const CupsExchange &) = delete;
    CupsExchange &operator=(const CupsExchange &) = delete;

    // libcups asks this thread's callback for a password when a server wants
    // one: ours never answers (nobody may be at a terminal). Per thread.
    static void refusePasswords();

    // Sends the request `build` makes (a new one for each try) and reads the
    // answer. A connection closed before the whole answer is asked again on a
    // new one while `restartMs` from the first close and the deadline allow,
    // a pause of `pauseMs` between tries (a restarting server refuses or
    // closes connections for a moment).
    Reply ipp(const std::function<ipp_t *()> &build, const char *resource, long long deadlineMs);
    // GET of `resource` into `fd` (rewound and truncated for each try); the
    // body counts only when every byte its headers announced arrived.
    Reply get(const char *resource, int fd, long long deadlineMs);
    // The same, into `sink`.
    Reply get(const char *resource, CupsBodySink &sink, long long deadlineMs);

    // Ends every wait under way at once, and every later one until resume().
    // Safe from any thread.
    void interrupt();
    void resume();
    bool interrupted() const;

    // Asked at each pause in the server's answer: false ends the wait as the
    // deadline does. Runs on the thread of the request.
    void setKeepWaiting(std::function<bool()> keepWaiting) { m_keepWaiting = std::move(keepWaiting); }
    // A question whose deadline ran out while the process could not run is
    // given that time again (CupsDeadline): CUPS's answer may have come
    // while nothing of ours could read it.
    void setCreditStops(bool credit) { m_creditStops = credit; }
    // Runs on the watch's thread when the deadline or the process's end cuts
    // a question, right before the cut: quick, and without arming anything.
    void setOnCut(std::function<void()> onCut) { m_onCut = std::move(onCut); }
    void setRetry(int restartMs, int pauseMs)
    {
        m_restartMs = restartMs;
        m_pauseMs = pauseMs;
    }
    // Whether a connection is open now (the last answer left it usable).
    bool connected() const { return m_http != nullptr; }
    // The last try to open a connection failed: refused, or no answer to the
    // connect by the deadline (a server that is not running, or gone).
    bool lastConnectFailed() const { return m_connectFailed; }
    int port() const { return m_port; }
    // The number of connections opened so far (for tests and measurements).
    int connectionsOpened() const { return m_opened; }

    static const int kDefaultRestartMs = 2000;
    static const int kDefaultPauseMs = 50;
    // How long a pause in the answer lasts before the deadline is looked at.
    static constexpr double kPauseSeconds = 0.2;

private:
    enum class Try { Done, Closed, Upgrade };
    friend int cupsExchangeKeepWaiting(http_t *, void *);
    // A question's time on the process's watch.
    class Watched;
    // Opens a connection when none is open; false when the server could not
    // be reached by the deadline.
    bool connect();
    bool resolve();
    // Starts the encryption asked for on the connection just opened.
    bool encrypt();
    bool upgrade();
    // Whether a request may go on the open connection without libcups
    // opening another one for it.
    bool sendable() const;
    void close();
    // Ends the question under way (the socket shut down, a connect cancelled).
    void cut();
    bool keepWaiting();
    // Waits for the answer's status line; Done, with its status in `reply`,
    // when there is an answer to read.
    Try awaitStatus(Reply *reply);
    Try ippOnce(ipp_t *request, const char *resource, Reply *reply);
    Try getOnce(const char *resource, CupsBodySink &sink, Reply *reply);
    // Reads the rest of an answer's body; true when every announced byte came.
    bool drain();
    bool bodyWhole() const;
    // After an answer: whether the connection may carry the next request.
    void settle();
    template <typename Once>
    Reply run(long long deadlineMs, Once once);

    std::string m_host;
    int m_port;
    int m_encryption;
    http_addrlist_t *m_addresses = nullptr;
    http_t *m_http = nullptr;
    CupsDeadline m_deadline;
    // libcups' connect looks at this int; interrupt() sets it (atomically).
    int m_cancel = 0;
    // interrupt() was called, and resume() not since.
    std::atomic<bool> m_stopped{false};
    // A descriptor of our own for the open socket, so interrupt() can shut it
    // down from another thread without racing a close.
    std::mutex m_socketMutex;
    int m_socket = -1;
    std::function<bool()> m_keepWaiting;
    std::function<void()> m_onCut;
    bool m_creditStops = false;
    int m_restartMs = kDefaultRestartMs;
    int m_pauseMs = kDefaultPauseMs;
    int m_opened = 0;
    bool m_connectFailed = false;
    bool m_notTls = false;
};
