#include "hostlookup.h"

#include <QMetaObject>

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

// Plain socket addresses: the thread may still run while the process tears
// Qt down at exit, so Qt values are made on the receiver's thread only.
std::vector<sockaddr_storage> resolve(const std::string &host, HostLookup::Failure *failure)
{
    std::vector<sockaddr_storage> found;
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo *list = nullptr;
    const int error = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (error != 0) {
        // The resolver's "try again": no name server answered, which says
        // nothing of the name.
        *failure = error == EAI_AGAIN ? HostLookup::NoAnswer : HostLookup::NotFound;
        return found;
    }
    for (const addrinfo *at = list; at; at = at->ai_next) {
        if ((at->ai_family != AF_INET && at->ai_family != AF_INET6) || at->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        sockaddr_storage address = {};
        memcpy(&address, at->ai_addr, at->ai_addrlen);
        found.push_back(address);
    }
    freeaddrinfo(list);
    *failure = found.empty() ? HostLookup::NotFound : HostLookup::NoFailure;
    return found;
}

} // namespace

// One name to look up, and the objects waiting for its addresses.
struct HostLookup::Flight
{
    std::string name;
    std::vector<HostLookup *> receivers;
    // Someone gave up on it while it ran: its answer may be older than the
    // question of a later start, which asks anew.
    bool closed = false;
};

// Every lookup of the process. Never destroyed: a thread may outlive the
// application object and still come here to say it is done.
struct HostLookup::Registry
{
    std::mutex mutex;
    int threads = 0;
    std::vector<Flight *> running;
    // Names waiting for a thread, the latest asked first: a user who tried
    // several servers waits for the one tried last.
    std::deque<Flight *> waiting;

    static Registry &instance()
    {
        static Registry *registry = new Registry;
        return *registry;
    }

    Flight *find(const std::string &name)
    {
        for (Flight *flight : running) {
            if (flight->name == name && !flight->closed)
                return flight;
        }
        for (auto at = waiting.begin(); at != waiting.end(); ++at) {
            if ((*at)->name != name)
                continue;
            // Asked again: it is the latest question now.
            Flight *flight = *at;
            waiting.erase(at);
            waiting.push_front(flight);
            return flight;
        }
        return nullptr;
    }
};

HostLookup::HostLookup(QObject *parent)
    : QObject(parent)
{
}

HostLookup::~HostLookup()
{
    abandon();
}

void HostLookup::abandon()
{
    Registry &registry = Registry::instance();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    if (!m_flight)
        return;
    auto &receivers = m_flight->receivers;
    receivers.erase(std::remove(receivers.begin(), receivers.end(), this), receivers.end());
    auto waiting = std::find(registry.waiting.begin(), registry.waiting.end(), m_flight);
    if (waiting == registry.waiting.end()) {
        // Running: it cannot be stopped and ends in its own time.
        m_flight->closed = true;
    } else if (receivers.empty()) {
        // A name nobody waits for any more needs no thread.
        registry.waiting.erase(waiting);
        delete m_flight;
    }
    m_flight = nullptr;
}

bool HostLookup::waitsForThread() const
{
    Registry &registry = Registry::instance();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    return m_flight && std::find(registry.waiting.begin(), registry.waiting.end(), m_flight) != registry.waiting.end();
}

void HostLookup::start(const QString &host)
{
    Registry &registry = Registry::instance();
    const std::string name = host.toStdString();
    Flight *toRun = nullptr;
    {
        const std::lock_guard<std::mutex> lock(registry.mutex);
        if (m_flight)
            return;
        m_flight = registry.find(name);
        if (!m_flight) {
            m_flight = new Flight;
            m_flight->name = name;
            if (registry.threads < MaxThreads) {
                ++registry.threads;
                registry.running.push_back(m_flight);
                toRun = m_flight;
            } else {
                registry.waiting.push_front(m_flight);
            }
        }
        m_flight->receivers.push_back(this);
    }
    if (!toRun)
        return;
    try {
        std::thread(&HostLookup::serve, toRun).detach();
    } catch (const std::system_error &) {
        // No thread to be had: the names it would have served are as good
        // as not found.
        for (Flight *flight = toRun; flight; flight = finished(flight, {}, NotFound))
            ;
    }
}

// Runs on a lookup thread: its name, then whichever waits, until none does.
void HostLookup::serve(Flight *flight)
{
    while (flight) {
        Failure failure = NotFound;
        const std::vector<sockaddr_storage> found = resolve(flight->name, &failure);
        flight = finished(flight, found, failure);
    }
}

HostLookup::Flight *HostLookup::finished(Flight *flight, const std::vector<sockaddr_storage> &found, Failure failure)
{
    Registry &registry = Registry::instance();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    registry.running.erase(std::remove(registry.running.begin(), registry.running.end(), flight),
                           registry.running.end());
    // Posted under the lock: a receiver cannot go before its event is
    // queued, and an event queued for an object that goes is dropped.
    for (HostLookup *receiver : flight->receivers) {
        receiver->m_flight = nullptr;
        QMetaObject::invokeMethod(
            receiver,
            [receiver, found, failure] {
                QList<QHostAddress> addresses;
                for (const sockaddr_storage &address : found) {
                    const QHostAddress one(reinterpret_cast<const sockaddr *>(&address));
                    if (!one.isNull() && !addresses.contains(one))
                        addresses.append(one);
                }
                emit receiver->resolved(addresses, addresses.isEmpty() && failure == NoFailure ? NotFound : failure);
            },
            Qt::QueuedConnection);
    }
    delete flight;
    if (registry.waiting.empty()) {
        --registry.threads;
        return nullptr;
    }
    Flight *next = registry.waiting.front();
    registry.waiting.pop_front();
    registry.running.push_back(next);
    return next;
}

int HostLookup::threadsRunning()
{
    Registry &registry = Registry::instance();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    return registry.threads;
}
