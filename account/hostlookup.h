#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// Resolves one host name on a thread of its own that nobody waits for.
// Qt's own lookups run on a pool the application joins on exit, so a name
// server that never answers would hold a closed application alive; this
// thread is left to the process's end instead, and once the object is gone
// its result is dropped unseen.
class HostLookup : public QObject
{
    Q_OBJECT

public:
    explicit HostLookup(QObject *parent = nullptr);
    ~HostLookup() override;

    // Starts the lookup; `resolved` follows once, from the event loop.
    void start(const QString &host);

signals:
    // The host's addresses in the system's order; empty when it has none.
    void resolved(QList<QHostAddress> addresses);

private:
    void startThread(const QString &host);

    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
