#pragma once

#include <QObject>
#include <QString>

class QNetworkAccessManager;

// Where one login request went. The page compares these with its fields to
// drop answers to values it no longer shows.
struct LoginOrigin
{
    QString server;
    QString port;
    QString user;
    // "<" + base URL + " " + user + ">": the start of every text the client emits.
    QString prefix;
};

// The HTTPS client of the network-manager service: one POST per check, whose
// outcome comes back once, as text that starts with the request's prefix.
// The service is commonly installed with a self-signed certificate, so no
// certificate error stops a request.
class zcurl : public QObject
{
    Q_OBJECT

public:
    static const int DefaultTimeLimit = 15000;
    static const char *const ServicePath;

    explicit zcurl(QObject *parent = nullptr);

    // "https://" + server + ":" + port; a literal IPv6 address is bracketed.
    static QString baseUrl(const QString &server, const QString &port);
    // Sends the request and returns at once.
    void loginPost(const QString &server, const QString &port, const QString &userID, const QString &userPWD);

    // A request without an answer after this many milliseconds fails.
    void setTimeLimit(int milliseconds) { m_timeLimit = milliseconds; }
    int timeLimit() const { return m_timeLimit; }
    // The origin of the reply being reported: valid in the receivers of
    // messageReady and errorReady.
    const LoginOrigin &replyOrigin() const { return m_origin; }

signals:
    void messageReady(QString text);
    void errorReady(QString text);

private slots:
    void slotFinished();

private:
    QNetworkAccessManager *m_manager;
    LoginOrigin m_origin;
    int m_timeLimit = DefaultTimeLimit;
};
