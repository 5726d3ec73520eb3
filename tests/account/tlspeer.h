#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMetaType>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

class QSslSocket;

// A stand-in for the network-manager service: an HTTPS server on a local
// port. It records every request and answers each with the next scripted
// reply (the default reply once the script is used up). Its certificate is
// made at start: either signed by the test authority for the loopback
// addresses and the name peer.quorvane.test (which a private hosts file may
// map to them), or self-signed for another host name, as installed services
// often have.
class TlsPeer : public QTcpServer
{
    Q_OBJECT

public:
    // ExpiredChain: a chain of `kChainLength` certificates, every one of
    // them expired, ending in a self-signed one nobody trusts.
    enum Identity { Trusted, WrongName, ExpiredChain };
    static const int kChainLength = 40;
    // How an answer's connection ends: with the TLS close (close_notify),
    // with a bare TCP FIN under the TLS layer, or with a TCP reset.
    enum Ending { TlsClose, Fin, Reset };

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
        // After the chunks, this many more body bytes made as the client
        // takes them, never held whole.
        qint64 streamed = 0;
        // Whether the headers give the length; without it the body ends
        // when the connection does.
        bool announced = true;
        // The chunks go out in the chunked transfer coding.
        bool chunkedCoding = false;
        // Further header lines, each ending in CRLF.
        QByteArray extraHeaders;
        // Written as the whole answer instead of a status line, headers and chunks.
        QByteArray raw;
        // Ignored while the peer keeps connections alive.
        Ending ending = TlsClose;
        // Before the blank line that ends the headers, this many more bytes
        // of header lines (one endless line when `floodLine` is 0), made as
        // the client takes them, `floodPause` milliseconds apart.
        qint64 headerFlood = 0;
        int floodLine = 64;
        int floodPause = 1;

        static Reply body(const QByteArray &text, int status = 200);
        static Reply verbatim(const QByteArray &answer);
    };

    explicit TlsPeer(QObject *parent = nullptr);

    // The authority that signs Trusted peers, made once per process; false
    // with `problem` set when it cannot be made.
    static bool makeAuthority(QString *problem);
    // Adds the authority to the process's default TLS configuration, as a
    // system-wide trusted authority would be.
    static bool trustAuthority(QString *problem);

    // Makes the certificate and listens on a free port; false with `problem` set otherwise.
    bool start(const QHostAddress &address = QHostAddress::LocalHost, Identity identity = Trusted);
    // A new key and certificate of the same kind for the next connections.
    bool renewCertificate();
    QSslCertificate certificate() const;
    // The PEM files of the current certificate and its key, for a server of
    // another make that is to present the same identity.
    QString certificateFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString keyFile() const { return m_dir.filePath(QStringLiteral("key.pem")); }
    QString port() const { return QString::number(serverPort()); }
    void script(const Reply &reply) { m_script.append(reply); }
    void clearScript() { m_script.clear(); }
    void setDefaultReply(const Reply &reply) { m_default = reply; }
    // Forgets the requests and the counts.
    void clearRecords();
    // Answers without closing and reads further requests from the same
    // connection, as servers that keep connections alive do.
    void setKeepAlive(bool on) { m_keepAlive = on; }

    QList<Request> requests;
    // Connections accepted, and every decrypted byte any client sent.
    int connections = 0;
    qint64 received = 0;
    // Body bytes of streamed replies, and header bytes of floods, written so far.
    qint64 streamedOut = 0;
    qint64 floodedOut = 0;
    QString problem;

signals:
    void requestReceived();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    bool makeCertificate();
    void readFrom(QSslSocket *socket);
    // Answers the request that stands whole at the start of the connection's buffer, if any.
    void takeRequest(QSslSocket *socket);
    void answer(QSslSocket *socket, const Reply &reply);
    void writeChunk(QSslSocket *socket, const QList<QByteArray> &chunks, int index, int pause, qint64 streamed);
    void stream(QSslSocket *socket);
    void flood(QSslSocket *socket);
    // Ends the answer: closes the connection, or waits for the next request.
    void finishAnswer(QSslSocket *socket);
    // Ends the connection the way its answer asks, once all of it has left.
    void endConnection(QSslSocket *socket);

    QTemporaryDir m_dir;
    Identity m_identity = Trusted;
    QList<Reply> m_script;
    Reply m_default;
    bool m_keepAlive = false;
};

// A local port on which nothing listens.
quint16 closedLocalPort();

Q_DECLARE_METATYPE(TlsPeer::Reply)
