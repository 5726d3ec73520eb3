#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <vector>

#include <sys/socket.h>

// Resolves one host name on a thread that nobody waits for. Qt's own
// lookups run on a pool the application joins on exit, so a name server
// that never answers would hold a closed application alive; these threads
// are left to the process's end instead, and once the object is gone its
// result is dropped unseen. A name server that never answers holds its
// thread until the resolver gives up, and nothing can stop it earlier: the
// cap is on threads, hung or not, and high enough that a person trying
// name after name never meets it before the resolver frees one. Lookups of
// one name share one thread until one of them gives up on it: its answer
// may then be older than the name server's state, so a later start asks
// again. Beyond the cap names wait for a free thread, the latest asked
// first.
class HostLookup : public QObject
{
    Q_OBJECT

public:
    static const int MaxThreads = 32;

    enum Failure {
        NoFailure,
        NotFound,  // the name server says the name has no address
        NoAnswer,  // the name server did not answer before the resolver gave up
    };

    explicit HostLookup(QObject *parent = nullptr);
    ~HostLookup() override;

    // Starts the lookup; `resolved` follows once, from the event loop.
    void start(const QString &host);

    // No result follows; a lookup of the name under way is joined by no
    // later start.
    void abandon();

    // Started, and still waiting for a thread of its own.
    bool waitsForThread() const;

    // Lookup threads of the process still running, heard or not.
    static int threadsRunning();

signals:
    // The host's addresses in the system's order; empty on a failure.
    void resolved(QList<QHostAddress> addresses, HostLookup::Failure failure);

private:
    struct Flight;
    struct Registry;
    static void serve(Flight *flight);
    // Tells the flight's receivers; returns the next flight for the same
    // thread, or null when the thread is to end.
    static Flight *finished(Flight *flight, const std::vector<sockaddr_storage> &found, Failure failure);

    // The name this object waits for; null before the start and once told.
    Flight *m_flight = nullptr;
};
