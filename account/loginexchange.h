#pragma once

#include "hostlookup.h"
#include "httpanswer.h"
#include "zcurl.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>

class QSslSocket;

// One login on a TLS connection of its own: the certificate is judged for
// this request alone during the handshake, the request is written only
// after that, and the answer is read within bounds. The connection ends
// with the request; nothing of it is kept for another.
class LoginExchange : public QObject
{
    Q_OBJECT

public:
    // `request` is written whole once the peer is accepted, then wiped.
    LoginExchange(const LoginOrigin &origin, const QByteArray &request, const QByteArray &pin, int timeLimit,
                  QObject *parent);
    ~LoginExchange() override;

    // Starts the connection, or, for an origin that already failed, only the report.
    void start();

    const LoginOrigin &origin() const { return m_origin; }
    // The body of a 200 answer; valid when the origin has no failure.
    const QByteArray &body() const { return m_answer.body(); }

signals:
    // Once, from the event loop, never from inside a socket's signal.
    void finished();

private:
    void lookedUp(const QList<QHostAddress> &addresses, HostLookup::Failure failure);
    void connectTo(const QList<QHostAddress> &addresses);
    void connectToNext();
    void judgePeer(const QList<QSslError> &errors);
    void refusePeer(const QList<QSslError> &errors, const QSslCertificate &certificate);
    void sendRequest();
    void readAnswer();
    void peerClosed();
    void socketFailed();
    void takeAnswerState();
    void fail(LoginOrigin::Failure failure, const QString &reason);
    void finish();
    void wipeRequest();

    LoginOrigin m_origin;
    QByteArray m_request;
    QByteArray m_pin;
    int m_timeLimit;
    QSslSocket *m_socket = nullptr;
    HostLookup *m_lookup = nullptr;
    // The host's addresses not tried yet, when it was given by name.
    QList<QHostAddress> m_addresses;
    // The socket reached its peer: a failure now is not the address's.
    bool m_connected = false;
    QTimer m_timer;
    HttpAnswer m_answer;
    bool m_sent = false;
    bool m_done = false;
    // The peer ended the TLS session itself (close_notify).
    bool m_closeNotified = false;
};
