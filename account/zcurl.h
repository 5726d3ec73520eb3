#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

#include <memory>

class LoginExchange;

// The host and port that a server and port text name, in one spelling: a
// host name in lower case or an address in its canonical form (IPv6 without
// brackets), and a port number. Invalid (port 0) when the texts name none.
// An IPv4 address is four decimal numbers, leading zeros read as decimal; an
// IPv6 address may carry a zone id of letters, digits, ".", "-" and "_"; a
// host name is letters, digits and hyphens between dots, and never one the
// system would read as an address.
struct LoginEndpoint
{
    QString host;
    quint16 port = 0;
    bool isValid() const { return port != 0; }
    // host:port, an IPv6 address bracketed.
    QString display() const;
};

// Where one login request went, and how it ended. The page compares these
// with its fields to drop answers to values it no longer shows.
struct LoginOrigin
{
    enum Failure {
        NoFailure,
        BadServer,    // the server text names no host; nothing was sent
        BadPort,      // the port text names no port; nothing was sent
        Unconfirmed,  // see sslErrors; nothing was sent
        Unreachable,  // the connection failed or broke
        TimeLimit,
        TooLarge,
        Coded,        // a 200 answer in a coding not asked for (gzip): not readable here
        HttpStatus,   // an answer, but not 200
        BadAnswer,    // not HTTP, or cut short
    };

    QString server;
    QString port;
    QString user;
    // Requests of one client count up from 1 in the order they were sent.
    quint64 serial = 0;
    // Started by the user (Verify): only its outcome may ask the user anything.
    bool interactive = false;
    // What the server and port texts named; invalid for BadServer and BadPort.
    LoginEndpoint endpoint;
    // Tells the password that was sent without holding it (zcurl::passwordTag).
    QByteArray passwordTag;
    // "<" + base URL + " " + user + ">": the start of every text the client emits.
    QString prefix;
    Failure failure = NoFailure;
    // Why it failed, for the user (the text errorReady carries after the prefix).
    QString reason;
    // Why the peer's certificate did not prove the server's identity; empty
    // when it did, or when the request failed before or after that point.
    // Such a request was stopped before a byte of the login left.
    QList<QSslError> sslErrors;
    // The certificate the peer presented (null when it presented none).
    QSslCertificate certificate;
};

// The HTTPS client of the network-manager service: one POST per check, whose
// outcome comes back once, as text that starts with the request's prefix.
// Every request has a connection of its own, closed after it: the login goes
// only to a peer whose certificate, on that very connection, verifies with
// the system's trust settings or is the one certificate the caller pinned
// for this request; any other peer gets nothing. The answer is read with
// explicit bounds on its headers with any chunk framing (MaxHeaderSize) and
// body (MaxAnswerSize), and only a 200 answer is the service's; a body
// without a length is whole only when the peer ends it with its TLS close. While requests run the
// application shows the wait cursor.
class zcurl : public QObject
{
    Q_OBJECT

public:
    static const int DefaultTimeLimit = 15000;
    static const qint64 MaxAnswerSize = 64 * 1024;
    static const qint64 MaxHeaderSize = 32 * 1024;
    static const char *const ServicePath;

    explicit zcurl(QObject *parent = nullptr);
    ~zcurl() override;

    // "https://" + server + ":" + port; a literal IPv6 address is bracketed.
    static QString baseUrl(const QString &server, const QString &port);
    // The endpoint the texts name; `problem` (may be null) gets the reason
    // when they name none.
    static LoginEndpoint endpoint(const QString &server, const QString &port, LoginOrigin::Failure *problem = nullptr);
    // The SHA-256 digest of the certificate, the form a pin takes.
    static QByteArray fingerprint(const QSslCertificate &certificate);
    // A keyed digest of the password, with a key made for this process only:
    // equal tags mean equal passwords, and the tag tells nothing else.
    static QByteArray passwordTag(const QString &password);
    // The error's text in the user's language, naming the reason where the
    // TLS library gave none; Qt's text for a kind without a text of ours.
    static QString sslErrorText(const QSslError &error);
    // The same for a connection that failed; `qtText` is Qt's text for it.
    static QString socketErrorText(QAbstractSocket::SocketError error, const QString &qtText);

    // Sends the request and returns at once. `pinnedSha256` (raw digest, may
    // be empty) names a certificate accepted for this request even though
    // it does not verify; `interactive` goes into the request's origin.
    // Returns the request's serial.
    quint64 loginPost(const QString &server, const QString &port, const QString &userID, const QString &userPWD,
                   const QByteArray &pinnedSha256 = QByteArray(), bool interactive = false);

    // A request without an answer after this many milliseconds fails.
    void setTimeLimit(int milliseconds) { m_timeLimit = milliseconds; }
    int timeLimit() const { return m_timeLimit; }
    // The origin of the reply being reported: valid in the receivers of
    // messageReady and errorReady.
    const LoginOrigin &replyOrigin() const;

signals:
    void messageReady(QString text);
    void errorReady(QString text);

private slots:
    void slotFinished();

private:
    // Requests not yet reported.
    QList<LoginExchange *> m_running;
    // Made with the first answer: an empty certificate already starts the
    // TLS library, which a page that never logs in need not pay for.
    std::unique_ptr<LoginOrigin> m_origin;
    int m_timeLimit = DefaultTimeLimit;
    quint64 m_sent = 0;
};
