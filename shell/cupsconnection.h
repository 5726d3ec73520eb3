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

    // Null when the server could not be reached: callers then find nothing
    // (never fall back on libcups' default connection, which waits minutes).
    http_t *http() const { return m_http; }
    // Starts the time allowed for the next operation.
    void beginOperation();
    bool deadlinePassed() const;

    static const int kOperationMs = 4000;

private:
    http_t *m_http = nullptr;
    long long m_deadlineMs = 0;
};
