#include "loginexchange.h"

#include "hostlookup.h"

#include <QCoreApplication>
#include <QSslSocket>

namespace {

// What the socket decrypts ahead of the reader; the answer's own limits
// are the parser's.
const qint64 kReadAhead = 16 * 1024;

// Qt's own text (in its QSslSocket context) for the peer's TLS close.
const char *const kQtTlsClosed = "The TLS/SSL connection has been closed";

// The TLS library's reason for the alert of a server that wanted our
// certificate (TLS 1.3 names it; a bad certificate can only be the one we
// never sent). The library gives these in English whatever the language.
bool asksForClientCertificate(const QString &tlsText)
{
    return tlsText.contains(QLatin1String("alert certificate required"), Qt::CaseInsensitive)
           || tlsText.contains(QLatin1String("alert bad certificate"), Qt::CaseInsensitive);
}

} // namespace

LoginExchange::LoginExchange(const LoginOrigin &origin, const QByteArray &request, const QByteArray &pin,
                             int timeLimit, QObject *parent)
    : QObject(parent)
    , m_origin(origin)
    , m_request(request)
    , m_pin(pin)
    , m_timeLimit(timeLimit)
    , m_answer(zcurl::MaxHeaderSize, zcurl::MaxAnswerSize)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Past the lookup threads' cap nothing was asked yet, of the name
        // server or of the server.
        if (m_lookup && m_lookup->waitsForThread())
            fail(LoginOrigin::TimeLimit, zcurl::tr("The server's host name could not be looked up in time."));
        else
            fail(LoginOrigin::TimeLimit, zcurl::tr("The server did not answer in time."));
    });
}

LoginExchange::~LoginExchange()
{
    wipeRequest();
}

void LoginExchange::start()
{
    if (m_origin.failure != LoginOrigin::NoFailure) {
        finish();
        return;
    }
    // The time limit covers the name lookup too.
    m_timer.start(m_timeLimit);
    const QHostAddress literal(m_origin.endpoint.host);
    if (!literal.isNull()) {
        connectTo({literal});
        return;
    }
    m_lookup = new HostLookup(this);
    connect(m_lookup, &HostLookup::resolved, this, &LoginExchange::lookedUp);
    m_lookup->start(m_origin.endpoint.host);
}

void LoginExchange::lookedUp(const QList<QHostAddress> &addresses, HostLookup::Failure failure)
{
    if (m_done)
        return;
    switch (failure) {
    case HostLookup::NoFailure:
        connectTo(addresses);
        return;
    case HostLookup::NotFound:
        fail(LoginOrigin::Unreachable, zcurl::socketErrorText(QAbstractSocket::HostNotFoundError, QString()));
        return;
    case HostLookup::NoAnswer:
        fail(LoginOrigin::TimeLimit, zcurl::tr("The name server did not answer in time."));
        return;
    }
}

void LoginExchange::connectTo(const QList<QHostAddress> &addresses)
{
    if (m_done)
        return;
    m_addresses = addresses;
    connectToNext();
}

// One address after the other, as long as none could be reached; the
// certificate is always judged for the host as the user named it.
void LoginExchange::connectToNext()
{
    const QHostAddress address = m_addresses.takeFirst();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_socket = new QSslSocket(this);
    m_socket->setReadBufferSize(kReadAhead);
    m_socket->setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Direct connections: the handshake waits for the verdict.
    connect(m_socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
            &LoginExchange::judgePeer);
    connect(m_socket, &QAbstractSocket::connected, this, [this] { m_connected = true; });
    connect(m_socket, &QSslSocket::encrypted, this, &LoginExchange::sendRequest);
    connect(m_socket, &QSslSocket::readyRead, this, &LoginExchange::readAnswer);
    connect(m_socket, &QSslSocket::disconnected, this, &LoginExchange::peerClosed);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &LoginExchange::socketFailed);
    m_socket->connectToHostEncrypted(address.toString(), m_origin.endpoint.port, m_origin.endpoint.host);
}

// Runs during the handshake, before anything is written: errors not
// ignored here end the handshake, so a peer refused here receives nothing.
void LoginExchange::judgePeer(const QList<QSslError> &errors)
{
    QSslCertificate certificate = m_socket->peerCertificate();
    if (certificate.isNull() && !errors.isEmpty())
        certificate = errors.first().certificate();
    if (!m_done && !m_pin.isEmpty() && zcurl::fingerprint(certificate) == m_pin) {
        // Exactly these errors, on this socket only.
        m_socket->ignoreSslErrors(errors);
        return;
    }
    refusePeer(errors, certificate);
}

void LoginExchange::refusePeer(const QList<QSslError> &errors, const QSslCertificate &certificate)
{
    m_origin.sslErrors = errors;
    m_origin.certificate = certificate;
    QString reason = zcurl::tr("The server's certificate was not accepted:");
    for (const QSslError &error : errors)
        reason += QStringLiteral("\n\u2022 ") + zcurl::sslErrorText(error);
    fail(LoginOrigin::Unconfirmed, reason);
}

void LoginExchange::sendRequest()
{
    if (m_done)
        return;
    // Handshake errors let through must be the ones judgePeer accepted.
    const QList<QSslError> errors = m_socket->sslHandshakeErrors();
    if (!errors.isEmpty() && (m_pin.isEmpty() || zcurl::fingerprint(m_socket->peerCertificate()) != m_pin)) {
        refusePeer(errors, m_socket->peerCertificate());
        return;
    }
    m_socket->write(m_request);
    m_sent = true;
    wipeRequest();
}

void LoginExchange::readAnswer()
{
    if (m_done || !m_sent)
        return;
    char buffer[kReadAhead];
    while (!m_done && m_socket->bytesAvailable() > 0) {
        const qint64 got = m_socket->read(buffer, sizeof buffer);
        if (got <= 0)
            break;
        m_answer.feed(buffer, got);
        takeAnswerState();
    }
}

void LoginExchange::peerClosed()
{
    if (m_done)
        return;
    if (!m_sent) {
        fail(LoginOrigin::Unreachable, zcurl::socketErrorText(m_socket->error(), m_socket->errorString()));
        return;
    }
    readAnswer();
    if (m_done)
        return;
    m_answer.closed(m_closeNotified);
    takeAnswerState();
}

void LoginExchange::socketFailed()
{
    if (m_done)
        return;
    if (asksForClientCertificate(m_socket->errorString())) {
        fail(LoginOrigin::Unreachable,
             zcurl::tr("The server asks for a client certificate, which this application does not send."));
        return;
    }
    if (!m_connected && !m_addresses.isEmpty()) {
        m_socket->disconnect(this);
        // Deferred: the failing socket is still inside its own signal.
        QTimer::singleShot(0, this, [this] {
            if (!m_done)
                connectToNext();
        });
        return;
    }
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError) {
        // Qt tells the peer's TLS close from the end of the TCP connection
        // only by this text, which it translates with the same catalogues.
        if (m_socket->errorString() == QCoreApplication::translate("QSslSocket", kQtTlsClosed))
            m_closeNotified = true;
        if (m_sent) {
            peerClosed();
            return;
        }
    }
    fail(LoginOrigin::Unreachable, zcurl::socketErrorText(m_socket->error(), m_socket->errorString()));
}

void LoginExchange::takeAnswerState()
{
    switch (m_answer.state()) {
    case HttpAnswer::State::Reading:
        return;
    case HttpAnswer::State::Complete:
        // Only a 200 answer is the service's; a redirect's body is not.
        if (m_answer.status() != 200)
            fail(LoginOrigin::HttpStatus, zcurl::tr("The server answered with status %1.").arg(m_answer.status()));
        else
            finish();
        return;
    case HttpAnswer::State::Failed:
        break;
    }
    switch (m_answer.fault()) {
    case HttpAnswer::Fault::HeadersTooLarge:
        fail(LoginOrigin::TooLarge,
             zcurl::tr("The headers of the answer are larger than %1 KiB.").arg(zcurl::MaxHeaderSize / 1024));
        break;
    case HttpAnswer::Fault::FramingTooLarge:
        fail(LoginOrigin::TooLarge, zcurl::tr("The headers and chunk framing of the answer are larger than %1 KiB.")
                                        .arg(zcurl::MaxHeaderSize / 1024));
        break;
    case HttpAnswer::Fault::BodyTooLarge:
        fail(LoginOrigin::TooLarge, zcurl::tr("The answer is larger than %1 KiB.").arg(zcurl::MaxAnswerSize / 1024));
        break;
    case HttpAnswer::Fault::Coded:
        fail(LoginOrigin::Coded, zcurl::tr("The answer is compressed or coded in a way this application does not read."));
        break;
    case HttpAnswer::Fault::Truncated:
        fail(LoginOrigin::BadAnswer, zcurl::tr("The connection ended before the whole answer had arrived."));
        break;
    default:
        fail(LoginOrigin::BadAnswer, zcurl::tr("The server's answer is not valid HTTP."));
        break;
    }
}

void LoginExchange::fail(LoginOrigin::Failure failure, const QString &reason)
{
    if (m_done)
        return;
    m_origin.failure = failure;
    m_origin.reason = reason;
    finish();
}

// The report waits for the event loop: the receivers open message boxes,
// which must not run inside the socket's own signals.
void LoginExchange::finish()
{
    if (m_done)
        return;
    m_done = true;
    m_timer.stop();
    // A check that gave up on the name leaves its lookup to no later one.
    if (m_lookup)
        m_lookup->abandon();
    wipeRequest();
    QTimer::singleShot(0, this, [this] {
        if (m_socket) {
            m_socket->disconnect(this);
            m_socket->abort();
        }
        emit finished();
    });
}

// The request holds the password: it is not kept past its writing.
void LoginExchange::wipeRequest()
{
    if (m_request.isEmpty())
        return;
    m_request.fill('\0');
    m_request.clear();
}
