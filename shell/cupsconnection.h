#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

typedef struct _http_s http_t;
typedef struct _ipp_s ipp_t;

class QDeadlineTimer;
struct CupsWaitState;

// How one question put to CUPS ended. Only an answer tells what CUPS holds
// ("not found" is an answer too); a refusal or no answer at all says nothing
// about it, and is never read as "nothing there".
enum class CupsReply { Answered, Refused, Unanswered };

// CUPS's answer to one IPP request, owned.
class IppAnswer
{
public:
    IppAnswer() = default;
    IppAnswer(ipp_t *response, CupsReply reply, const QString &refusal);
    ~IppAnswer();
    IppAnswer(IppAnswer &&other) noexcept;
    IppAnswer &operator=(IppAnswer &&other) noexcept;
    IppAnswer(const IppAnswer &) = delete;
    IppAnswer &operator=(const IppAnswer &) = delete;

    CupsReply reply() const { return m_reply; }
    bool answered() const { return m_reply == CupsReply::Answered; }
    // CUPS answered that what was asked about does not exist.
    bool notFound() const;
    // The answer; null unless answered.
    ipp_t *ipp() const { return m_response; }
    // What CUPS said when it refused, in its words.
    QString refusal() const { return m_refusal; }

private:
    ipp_t *m_response = nullptr;
    CupsReply m_reply = CupsReply::Unanswered;
    QString m_refusal;
};

// A connection of our own to the CUPS server, so no wait on it can freeze the
// window for long: libcups' default connection waits minutes for a server that
// accepts and never answers. Every operation gets a few seconds, whatever the
// server sends meanwhile; then the call reports no result. One per thread:
// connections are not shared.
class CupsConnection
{
public:
    // What an operation that runs out of time says about the server. A whole
    // action gives up on a server that let one of its waits run out; a
    // listing only gives up on the one queue that was slow.
    enum class Silence { EndsAction, EndsRequest };

    explicit CupsConnection(Silence silence = Silence::EndsAction);
    ~CupsConnection();
    CupsConnection(const CupsConnection &) = delete;
    CupsConnection &operator=(const CupsConnection &) = delete;

    // Null when the server could not be reached, or had already let a wait of
    // the current CupsWaitLimit run out: callers then find nothing (never
    // fall back on libcups' default connection, which waits minutes).
    http_t *http() const { return m_http; }
    // The time allowed for one request on the connection, from construction
    // to destruction: the usual few seconds, or up to `deadline` when that
    // comes sooner. libcups gives up at a pause in the answer once the time
    // is over; a server that sends on without pausing has the connection cut
    // at the deadline. One request only: for a further one libcups would open
    // a socket the cut does not reach.
    class Operation
    {
    public:
        explicit Operation(CupsConnection &connection);
        Operation(CupsConnection &connection, const QDeadlineTimer &deadline);
        ~Operation();
        Operation(const Operation &) = delete;
        Operation &operator=(const Operation &) = delete;

    private:
        CupsConnection &m_connection;
    };
    bool deadlinePassed() const;
    // The last operation ran out of time: whatever it read is incomplete.
    bool timedOut() const { return m_timedOut; }
    // A connection left in the middle of an answer is of no further use.
    // A server that refuses the connection is asked again for a moment, as
    // a restart refuses it; then the connection counts as unanswered.
    bool reconnect();

    // Sends the request `build` makes and tells how CUPS answered, within
    // one request's bound or `deadline` when that comes sooner. A connection
    // closed before its answer (a restart closes every one) is asked again
    // on a new connection within the same bound, as long as a restart may
    // take. A refusal or no
    // answer marks the action (CupsWaitLimit) as one acting on no answer.
    IppAnswer ask(const std::function<ipp_t *()> &build, const char *resource, const QDeadlineTimer &deadline);
    IppAnswer ask(const std::function<ipp_t *()> &build, const char *resource = "/");
    // Tells the action that a question of its own got no usable answer: a
    // refusal with CUPS's words, silence without.
    void noteUnusable(CupsReply reply, const QString &refusal = QString());
    // After a connection closed before its answer: a new connection for
    // asking again, while the server may still be restarting (it then
    // refuses or closes new connections for a moment) and `bound` allows.
    // `restart` runs from the first close. False: ask no more.
    bool reconnectAfterClose(const QDeadlineTimer &bound, QDeadlineTimer *restart);

    static const int kOperationMs = 3500;
    // How long a refused or closed connection is tried again: a restart
    // refuses connections for well under a second (measured 50-500 ms), a
    // stop and start of cupsd for 1.5 s (its stop takes 1.4 s here).
    static const int kRestartMs = 2000;
    // Between two tries while the server may be restarting.
    static const int kRetryPauseMs = 50;
    // How long a pause in the server's answer lasts before libcups asks
    // whether to wait on: also what each further request costs once the
    // server has been found silent.
    static constexpr double kPauseSeconds = 0.2;

private:
    friend int cupsKeepWaiting(http_t *, void *);
    class Watch;
    void open(const QDeadlineTimer &deadline);
    void startOperation(long long deadlineMs);
    // At the deadline, from the watch's thread, while the request still runs:
    // shuts down the watch's own descriptor of the socket.
    void cut(int socket);

    http_t *m_http = nullptr;
    long long m_deadlineMs = 0;
    std::atomic<bool> m_timedOut{false};
    const Silence m_silence;
    // The action the running operation works for.
    std::shared_ptr<CupsWaitState> m_limit;
};

// The libcups waits of one user action taken together: once the server has
// let one of them run out (or could not be reached), every later one gives up
// at once instead of waiting its own time again, so a server that accepts and
// never answers costs the action one wait. Limits nest and share the finding
// of the outermost; without one, every operation waits its own time. The
// finding belongs to the thread that opened the limit and to the threads that
// join it for the action's work; the background printer check keeps its own.
class CupsWaitLimit
{
public:
    CupsWaitLimit();
    ~CupsWaitLimit();
    CupsWaitLimit(const CupsWaitLimit &) = delete;
    CupsWaitLimit &operator=(const CupsWaitLimit &) = delete;

    // Whether the server gave no usable answer within the current limit:
    // silence, a dropped connection, or a refusal.
    static bool serverSilent();
    // The server failed to answer in an earlier part of the same action.
    static void markSilent();
    // The server refused a request of the action: like silence, and the
    // user hears CUPS's words.
    static void markRefused(const QString &refusal);
    // What the server said when it refused, if it refused; empty otherwise.
    static QString refusal();
    // True the first time it is asked within the outermost limit: the user
    // hears once per action that the server does not answer.
    static bool firstReport();

    using Shared = std::shared_ptr<CupsWaitState>;
    // The current thread's limit, for a thread that works for the same action.
    static Shared current();
    // Makes a worker thread share the given limit while it lives.
    class Join
    {
    public:
        explicit Join(const Shared &limit);
        ~Join();
        Join(const Join &) = delete;
        Join &operator=(const Join &) = delete;

    private:
        Shared m_saved;
        int m_savedDepth;
    };
};
