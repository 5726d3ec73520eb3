#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// Where one login request went. The page compares these with its fields to
// drop answers to values it no longer shows.
struct LoginOrigin
{
    QString server;
    QString port;
    QString user;
    // "<" + base URL + " " + user + ">": the start of every text the client emits.
    QString prefix;
    // Why the peer's certificate did not prove the server's identity; empty
    // when it did, or when the request failed before or after that point.
    // Such a request was stopped before a byte of the login left.
    QList<QSslError> sslErrors;
    // The certificate the peer presented (null when it presented none).
    QSslCertificate certificate;
};

// The HTTPS client of the network-manager service: one POST per check, whose
// outcome comes back once, as text that starts with the request's prefix.
// The login goes only to a peer whose certificate verifies with the system's
// trust settings or is the one certificate the caller pinned for it; any
// other peer gets nothing. An answer is read only up to MaxAnswerSize bytes.
// While requests run the application shows the wait cursor.
class zcurl : public QObject
{
    Q_OBJECT

public:
    static const int DefaultTimeLimit = 15000;
    static const qint64 MaxAnswerSize = 64 * 1024;
    static const char *const ServicePath;

    explicit zcurl(QObject *parent = nullptr);
    ~zcurl() override;

    // "https://" + server + ":" + port; a literal IPv6 address is bracketed.
    static QString baseUrl(const QString &server, const QString &port);
    // The SHA-256 digest of the certificate, the form a pin takes.
    static QByteArray fingerprint(const QSslCertificate &certificate);
    // Sends the request and returns at once. `pinnedSha256` (raw digest, may
    // be empty) names a certificate accepted for this server even though it
    // does not verify.
    void loginPost(const QString &server, const QString &port, const QString &userID, const QString &userPWD,
                   const QByteArray &pinnedSha256 = QByteArray());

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
    struct Pending
    {
        LoginOrigin origin;
        QByteArray pin;
        QByteArray body;
        bool tooLarge = false;
    };

    void checkPeer(QNetworkReply *reply, const QList<QSslError> &errors);
    void checkAnnouncedSize(QNetworkReply *reply);
    void readSome(QNetworkReply *reply);

    QNetworkAccessManager *m_manager = nullptr;
    QHash<QNetworkReply *, Pending> m_pending;
    // Made with the first answer: an empty certificate already starts the
    // TLS library, which a page that never logs in need not pay for.
    std::unique_ptr<LoginOrigin> m_origin;
    int m_timeLimit = DefaultTimeLimit;
};
