#include "hostlookup.h"

#include <QMetaObject>

#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

// What the thread and the object share; the thread may outlive the object,
// and the application too, so it holds nothing of Qt but the receiver.
struct HostLookup::Shared
{
    std::mutex mutex;
    // Cleared when the object goes; nothing reaches it afterwards.
    HostLookup *receiver = nullptr;
};

namespace {

// Plain socket addresses: the thread may still run while the process tears
// Qt down at exit, so Qt values are made on the receiver's thread only.
std::vector<sockaddr_storage> resolve(const std::string &host)
{
    std::vector<sockaddr_storage> found;
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    addrinfo *list = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0)
        return found;
    for (const addrinfo *at = list; at; at = at->ai_next) {
        if ((at->ai_family != AF_INET && at->ai_family != AF_INET6) || at->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        sockaddr_storage address = {};
        memcpy(&address, at->ai_addr, at->ai_addrlen);
        found.push_back(address);
    }
    freeaddrinfo(list);
    return found;
}

} // namespace

HostLookup::HostLookup(QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->receiver = this;
}

HostLookup::~HostLookup()
{
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->receiver = nullptr;
}

void HostLookup::start(const QString &host)
{
    try {
        startThread(host);
    } catch (const std::system_error &) {
        // No thread to be had: the name is as good as not found.
        QMetaObject::invokeMethod(this, [this] { emit resolved({}); }, Qt::QueuedConnection);
    }
}

void HostLookup::startThread(const QString &host)
{
    std::thread([shared = m_shared, name = host.toStdString()] {
        const std::vector<sockaddr_storage> found = resolve(name);
        const std::lock_guard<std::mutex> lock(shared->mutex);
        HostLookup *receiver = shared->receiver;
        if (!receiver)
            return;
        // Posted under the lock: the receiver cannot go before the event is
        // queued, and an event queued for an object that goes is dropped.
        QMetaObject::invokeMethod(
            receiver,
            [receiver, found] {
                QList<QHostAddress> addresses;
                for (const sockaddr_storage &address : found) {
                    const QHostAddress one(reinterpret_cast<const sockaddr *>(&address));
                    if (!one.isNull() && !addresses.contains(one))
                        addresses.append(one);
                }
                emit receiver->resolved(addresses);
            },
            Qt::QueuedConnection);
    }).detach();
}
