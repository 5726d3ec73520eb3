#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUdpSocket>

// A name server on 127.0.0.1:53 for a process in a network namespace of its
// own. While silent it keeps every query unanswered; `release` answers the
// ones it keeps for a name, as answering does for every query: the address
// the name was given, or "no such name".
class NameServer : public QObject
{
    Q_OBJECT

public:
    explicit NameServer(QObject *parent = nullptr);

    bool listen(QString *problem);

    // Queries arriving from now on are answered (true) or kept (false).
    void setAnswering(bool answering) { m_answering = answering; }
    // An IPv4 address for `name`; names not given have none.
    void addName(const QString &name, const QHostAddress &address) { m_names.insert(name, address); }
    // Answers the queries kept for `name`.
    void release(const QString &name);

    // Each query's name, in the order they arrived.
    QStringList asked;

signals:
    void queried(const QString &name);

private:
    struct Query
    {
        QByteArray datagram;
        QHostAddress sender;
        quint16 port = 0;
        QString name;
        quint16 type = 0;
        int questionEnd = 0;
    };

    void readQueries();
    void answer(const Query &query);

    QUdpSocket m_socket;
    bool m_answering = false;
    QHash<QString, QHostAddress> m_names;
    QList<Query> m_kept;
};
