#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMetaType>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

class QSslSocket;

// A stand-in for the network-manager service: an HTTPS server on a local
// port with a self-signed certificate that names another host, as installed
// services often have. It records every request and answers each with the
// next scripted reply (the default reply once the script is used up).
class TlsPeer : public QTcpServer
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The value of the first header of that name (case-insensitive).
        QByteArray header(const QByteArray &name) const;
    };

    struct Reply
    {
        int status = 200;
        // Written one after the other, `pause` milliseconds apart; the
        // headers go out with the first chunk.
        QList<QByteArray> chunks;
        int pause = 0;
        // Keeps the connection open and never answers.
        bool silent = false;

        static Reply body(const QByteArray &text, int status = 200);
    };

    explicit TlsPeer(QObject *parent = nullptr);

    // Makes the certificate and listens on a free port; false with `problem` set otherwise.
    bool start(const QHostAddress &address = QHostAddress::LocalHost);
    QString port() const { return QString::number(serverPort()); }
    void script(const Reply &reply) { m_script.append(reply); }
    void clearScript() { m_script.clear(); }
    void setDefaultReply(const Reply &reply) { m_default = reply; }

    QList<Request> requests;
    QString problem;

signals:
    void requestReceived();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readFrom(QSslSocket *socket);
    void answer(QSslSocket *socket, const Reply &reply);
    void writeChunk(QSslSocket *socket, const QList<QByteArray> &chunks, int index, int pause);

    QTemporaryDir m_dir;
    QList<Reply> m_script;
    Reply m_default;
};

// A local port on which nothing listens.
quint16 closedLocalPort();

Q_DECLARE_METATYPE(TlsPeer::Reply)
