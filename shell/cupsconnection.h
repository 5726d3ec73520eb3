#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

typedef struct _ipp_s ipp_t;

class QDeadlineTimer;
struct CupsWaitState;

// How one question put to CUPS ended. Only an answer tells what CUPS holds
// ("not found" is an answer too); a refusal or no answer at all says nothing
// about it, and is never read as "nothing there". Failed: our own side could
// not take the answer in (no room for it, no pipe): nothing is known of CUPS
// either, but CUPS is not to blame.
enum class CupsReply { Answered, Refused, Unanswered, Failed };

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

class CupsBodySink;
class CupsExchange;

// Requests to the CUPS server on connections of our own, so no wait on them
// can freeze the window for long: libcups' default connection waits minutes
// for a server that accepts and never answers, and its request calls reopen
// a closed connection for 30 s with no cancel. Every question (its connect,
// its retries and its answer) gets a few seconds, whatever the server sends
// meanwhile, and ends at once at a termination signal. One per thread:
// connections are not shared.
class CupsConnection
{
public:
    // What an operation that runs out of time says about the server. A whole
    // action gives up on a server that let one of its waits run out; a
    // listing only gives up on the one queue that was slow.
    enum class Silence { EndsAction, EndsRequest };

    // Opens nothing: the first question connects, within its own bound.
    explicit CupsConnection(Silence silence = Silence::EndsAction);
    ~CupsConnection();
    CupsConnection(const CupsConnection &) = delete;
    CupsConnection &operator=(const CupsConnection &) = delete;

    // False when no question is worth asking: the action already found the
    // server silent, or the application is ending.
    bool usable() const;
    // The last question ran out of time (or was cut at a signal).
    bool timedOut() const { return m_timedOut; }
    // The last question got no answer because no connection could be opened,
    // or every one closed or was cut short, rather than because CUPS was slow.
    bool unreachable() const { return m_unreachable; }
    // Ends the question under way at once, and every later one. Safe from
    // any thread.
    void interrupt();

    // Sends the request `build` makes and tells how CUPS answered, within
    // one request's bound or `deadline` when that comes sooner. A connection
    // closed before the whole answer (a restart closes every one) is asked
    // again on a new connection within the same bound, as long as a restart
    // may take. A refusal or no answer marks the action (CupsWaitLimit) as
    // one acting on no answer.
    IppAnswer ask(const std::function<ipp_t *()> &build, const char *resource, const QDeadlineTimer &deadline);
    IppAnswer ask(const std::function<ipp_t *()> &build, const char *resource = "/");
    // A GET of `resource` into `fd`, bounded as ask() is; only a body that
    // arrived whole is an answer (404 is one too: nothing there). A refusal
    // gives CUPS's words in `refusal`, a failure of ours its cause. The
    // action is not told: see noteUnusable.
    // `notFound` tells a 404 (no body) from a body.
    CupsReply get(const char *resource, int fd, const QDeadlineTimer &deadline, QString *refusal, bool *notFound);
    // The same, into `sink`.
    CupsReply get(const char *resource, CupsBodySink &sink, const QDeadlineTimer &deadline, QString *refusal,
                  bool *notFound);
    // Tells the action that a question of its own got no usable answer: a
    // refusal with CUPS's words, silence without. A failure of ours is not
    // the server's, and is left to the caller to tell.
    void noteUnusable(CupsReply reply, const QString &refusal = QString());
    // A redirect is kept where a refusal is, but it is no refusal: its words
    // are a sentence of their own, told as they are.
    static bool isRedirect(const QString &refusal);
    // Whether `refusal` says the server spoke no TLS where it was expected.
    static bool isNotTls(const QString &refusal);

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
    class Operation;
    long long boundMs(const QDeadlineTimer &deadline) const;
    // At the deadline or the process's end, from the watch's thread, right
    // before the exchange cuts the question.
    void cut();
    // CUPS's words for an answer that was not one, in the user's language.
    static QString refusalWords(int httpStatus, const std::string &words, bool unreadable);
    // What a redirect is told as: we follow none.
    static QString redirectWords(int httpStatus);
    // The server answered the TLS handshake with something that is not TLS.
    static QString notTlsWords(int port);
    // A question that got no answer: slow (it ran out) or gone.
    void noteUnanswered(bool timedOut);

    std::unique_ptr<CupsExchange> m_exchange;
    std::atomic<bool> m_timedOut{false};
    std::atomic<bool> m_stopped{false};
    bool m_unreachable = false;
    const Silence m_silence;
    // The action the running question works for.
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
    // The server sent an answer that arrived whole but cannot be read: like
    // a refusal, told once in those words.
    static void markUnreadable(const QString &words);
    static bool unreadable();
    // A question got no answer because the server could not be reached or
    // closed every connection (not running, gone), rather than being slow.
    static void markUnreachable();
    static bool unreachable();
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
