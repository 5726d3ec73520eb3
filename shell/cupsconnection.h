#pragma once

typedef struct _http_s http_t;

// A connection of our own to the CUPS server, so no wait on it can freeze the
// window: libcups' default connection waits minutes for a server that accepts
// and never answers. Every operation gets a few seconds; then libcups gives up
// and the call reports no result. One per thread: connections are not shared.
class CupsConnection
{
public:
    CupsConnection();
    ~CupsConnection();
    CupsConnection(const CupsConnection &) = delete;
    CupsConnection &operator=(const CupsConnection &) = delete;

    // Null when the server could not be reached, or had already let a wait of
    // the current CupsWaitLimit run out: callers then find nothing (never
    // fall back on libcups' default connection, which waits minutes).
    http_t *http() const { return m_http; }
    // Starts the time allowed for the next operation.
    void beginOperation();
    bool deadlinePassed() const;

    static const int kOperationMs = 3500;
    // How long a pause in the server's answer lasts before libcups asks
    // whether to wait on: also what each further request costs once the
    // server has been found silent.
    static constexpr double kPauseSeconds = 0.2;

private:
    http_t *m_http = nullptr;
    long long m_deadlineMs = 0;
};

// The libcups waits of one user action taken together: once the server has
// let one of them run out (or could not be reached), every later one gives up
// at once instead of waiting its own time again, so a server that accepts and
// never answers costs the action one wait. Limits nest and share the finding
// of the outermost; without one, every operation waits its own time.
class CupsWaitLimit
{
public:
    CupsWaitLimit();
    ~CupsWaitLimit();
    CupsWaitLimit(const CupsWaitLimit &) = delete;
    CupsWaitLimit &operator=(const CupsWaitLimit &) = delete;

    // Whether the server failed to answer within the current limit.
    static bool serverSilent();
    // The server failed to answer in an earlier part of the same action.
    static void markSilent();
    // True the first time it is asked within the outermost limit: the user
    // hears once per action that the server does not answer.
    static bool firstReport();
};
