/*
 * Turns the server and port texts of a login into one endpoint, builds an HTTP POST carrying the
 * URL-encoded user ID and password, and hands it to a LoginExchange that runs on its own.
 * loginPost starts each request, counts it in m_running and raises the wait cursor. slotFinished
 * takes the request out of the list and copies its origin into m_origin. Only then does it emit
 * messageReady or errorReady, so replyOrigin() describes the reply being emitted. The destructor
 * detaches requests still running and lowers the cursor once for each of them.
 */
#include "zcurl.h"

#include "loginexchange.h"

#include <QCryptographicHash>
#include <QCursor>
#include <QGuiApplication>
#include <QHostAddress>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSslKey>
#include <QUrl>

const char *const zcurl::ServicePath = "/ws/user_manager/MobileAccess/MobileAccessRestService/loginPost";

namespace {

// The wait cursor is only for a window system; a console test has none.
bool hasCursor()
{
    // qobject_cast yields null when the application object is only a QCoreApplication, so cursor
    // calls are skipped there.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

void busy(bool on)
{
    if (!hasCursor())
        return;
    // Qt stacks override cursors, so calls must pair: one busy(true) per request started, one
    // busy(false) when it is reported or the client goes.
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

bool isAsciiDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // A text with no characters has no non-digit in it but is no number, so it is refused; an
    // empty port therefore ends as BadPort.
    return !text.isEmpty();
}

// Letters, digits and hyphens (not at either end); 63 characters at most.
bool isHostLabel(const QString &label)
{
    // 63 is the longest label DNS allows.
    if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-')) || label.endsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : label) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
        if (!ok)
            return false;
    }
    return true;
}

// "0x1f" and the like: the system's address parser takes it as a number.
bool isHexNumber(const QString &label)
{
    // For example "0x1F" is taken as a number, while "0x1g" is not.
    if (!label.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return false;
    for (const QChar c : label.mid(2)) {
        const QChar lower = c.toLower();
        const bool digit = lower >= QLatin1Char('0') && lower <= QLatin1Char('9');
        if (!digit && !(lower >= QLatin1Char('a') && lower <= QLatin1Char('f')))
            return false;
    }
    return true;
}

bool isZoneId(const QString &zone)
{
    if (zone.isEmpty())
        return false;
    for (const QChar c : zone) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')
                        || c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!ok)
            return false;
    }
    return true;
}

QString ipv6Host(const QString &text)
{
    const int percent = text.indexOf(QLatin1Char('%'));
    // QHostAddress accepts a scope id after "%", so the zone is checked first: "fe80::1%eth0"
    // passes, and "fe80::1%" fails because isZoneId refuses an empty zone.
    if (percent >= 0 && !isZoneId(text.mid(percent + 1)))
        return QString();
    const QHostAddress address(text);
    // toString gives the canonical compressed form, so "0:0::1" and "::1" end as the same host.
    return address.protocol() == QAbstractSocket::IPv6Protocol ? address.toString() : QString();
}

// Four decimal numbers from 0 to 255. A padded part is read as the decimal
// number a person means, never as octal.
QString ipv4Host(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    // "1.2.3" has three parts and is refused rather than expanded.
    if (parts.size() != 4)
        return QString();
    QStringList numbers;
    for (const QString &part : parts) {
        if (part.size() > 3 || !isAsciiDigits(part) || part.toInt() > 255)
            return QString();
        numbers.append(QString::number(part.toInt()));
    }
    return numbers.join(QLatin1Char('.'));
}

// The host a server text names; empty when it names none.
QString normalHost(const QString &server)
{
    if (server.startsWith(QLatin1Char('[')) && server.endsWith(QLatin1Char(']')))
        return ipv6Host(server.mid(1, server.size() - 2));
    // Any colon outside brackets makes the text an IPv6 attempt, so "host:631" names no host.
    if (server.contains(QLatin1Char(':')))
        return ipv6Host(server);
    QString digitsAndDots = server;
    digitsAndDots.remove(QLatin1Char('.'));
    // Text of only digits and dots is an IPv4 attempt and never falls through to the name rules.
    if (isAsciiDigits(digitsAndDots))
        return ipv4Host(server);
    QString name = server;
    // One trailing dot is dropped, so "printer.lan." and "printer.lan" name the same host.
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    // 253 characters is the longest name DNS allows.
    if (name.isEmpty() || name.size() > 253)
        return QString();
    const QStringList labels = name.split(QLatin1Char('.'));
    for (const QString &label : labels) {
        if (!isHostLabel(label))
            return QString();
    }
    // A number at the end is an address written wrong, not a name; and
    // whatever the address parser would still read as one is not a name.
    if (isAsciiDigits(labels.last()) || isHexNumber(labels.last()) || !QHostAddress(name).isNull())
        return QString();
    // Lower case gives each name one spelling, so endpoints compare equal whatever case was typed.
    return name.toLower();
}

// Our own text for each certificate error a login can meet; the rest keep Qt's.
const struct
{
    QSslError::SslError error;
    const char *text;
} kSslErrorTexts[] = {
    {QSslError::UnableToGetIssuerCertificate,
     QT_TRANSLATE_NOOP("zcurl", "The certificate of the authority that issued it cannot be found.")},
    {QSslError::UnableToDecryptCertificateSignature,
     QT_TRANSLATE_NOOP("zcurl", "The certificate's signature cannot be read.")},
    {QSslError::UnableToDecodeIssuerPublicKey,
     QT_TRANSLATE_NOOP("zcurl", "The public key of the certificate's issuer cannot be read.")},
    {QSslError::CertificateSignatureFailed, QT_TRANSLATE_NOOP("zcurl", "The certificate's signature is not valid.")},
    {QSslError::CertificateNotYetValid, QT_TRANSLATE_NOOP("zcurl", "The certificate is not valid yet.")},
    {QSslError::CertificateExpired, QT_TRANSLATE_NOOP("zcurl", "The certificate has expired.")},
    {QSslError::InvalidNotBeforeField,
     QT_TRANSLATE_NOOP("zcurl", "The certificate's start of validity is not a valid date.")},
    {QSslError::InvalidNotAfterField,
     QT_TRANSLATE_NOOP("zcurl", "The certificate's end of validity is not a valid date.")},
    {QSslError::SelfSignedCertificate, QT_TRANSLATE_NOOP("zcurl", "The certificate is self-signed and not trusted.")},
    {QSslError::SelfSignedCertificateInChain,
     QT_TRANSLATE_NOOP("zcurl", "The certificate chain ends in a self-signed certificate that is not trusted.")},
    {QSslError::UnableToGetLocalIssuerCertificate,
     QT_TRANSLATE_NOOP("zcurl", "The authority that issued the certificate is not among the trusted ones.")},
    {QSslError::UnableToVerifyFirstCertificate, QT_TRANSLATE_NOOP("zcurl", "The certificate cannot be verified.")},
    {QSslError::CertificateRevoked, QT_TRANSLATE_NOOP("zcurl", "The certificate has been revoked.")},
    {QSslError::InvalidCaCertificate,
     QT_TRANSLATE_NOOP("zcurl", "An authority's certificate in the chain is not valid.")},
    {QSslError::PathLengthExceeded,
     QT_TRANSLATE_NOOP("zcurl", "The certificate chain is longer than its authorities allow.")},
    {QSslError::InvalidPurpose, QT_TRANSLATE_NOOP("zcurl", "The certificate is not meant to identify a server.")},
    {QSslError::CertificateUntrusted, QT_TRANSLATE_NOOP("zcurl", "The authority is not trusted to identify servers.")},
    {QSslError::CertificateRejected,
     QT_TRANSLATE_NOOP("zcurl", "The authority is marked as never to identify servers.")},
    {QSslError::SubjectIssuerMismatch,
     QT_TRANSLATE_NOOP("zcurl", "The certificate does not match the authority that should have issued it.")},
    {QSslError::AuthorityIssuerSerialNumberMismatch,
     QT_TRANSLATE_NOOP("zcurl", "The certificate does not match the authority that should have issued it.")},
    {QSslError::NoPeerCertificate, QT_TRANSLATE_NOOP("zcurl", "The server presented no certificate.")},
    {QSslError::HostNameMismatch,
     QT_TRANSLATE_NOOP("zcurl", "The certificate was not issued for the server's name or address.")},
    {QSslError::NoSslSupport, QT_TRANSLATE_NOOP("zcurl", "Secure connections are not available on this system.")},
    {QSslError::CertificateBlacklisted,
     QT_TRANSLATE_NOOP("zcurl", "The certificate is on the list of certificates never to be trusted.")},
};

// All six proxy failures share this one text.
const char *const kProxyFailed = QT_TRANSLATE_NOOP("zcurl", "The connection through the proxy server failed.");

// Our own text for each way a connection can fail; the rest keep Qt's.
const struct
{
    QAbstractSocket::SocketError error;
    const char *text;
} kSocketErrorTexts[] = {
    {QAbstractSocket::ConnectionRefusedError, QT_TRANSLATE_NOOP("zcurl", "The server refused the connection.")},
    {QAbstractSocket::RemoteHostClosedError, QT_TRANSLATE_NOOP("zcurl", "The server closed the connection.")},
    {QAbstractSocket::HostNotFoundError, QT_TRANSLATE_NOOP("zcurl", "The server's host name was not found.")},
    {QAbstractSocket::SocketAccessError, QT_TRANSLATE_NOOP("zcurl", "The system does not allow the connection.")},
    {QAbstractSocket::SocketResourceError,
     QT_TRANSLATE_NOOP("zcurl", "The system has no resources left for the connection.")},
    {QAbstractSocket::SocketTimeoutError, QT_TRANSLATE_NOOP("zcurl", "The connection timed out.")},
    {QAbstractSocket::NetworkError, QT_TRANSLATE_NOOP("zcurl", "The network cannot be reached.")},
    {QAbstractSocket::SslHandshakeFailedError,
     QT_TRANSLATE_NOOP("zcurl", "The secure connection could not be set up.")},
    {QAbstractSocket::SslInternalError, QT_TRANSLATE_NOOP("zcurl", "The TLS library failed.")},
    {QAbstractSocket::ProxyAuthenticationRequiredError, kProxyFailed},
    {QAbstractSocket::ProxyConnectionRefusedError, kProxyFailed},
    {QAbstractSocket::ProxyConnectionClosedError, kProxyFailed},
    {QAbstractSocket::ProxyConnectionTimeoutError, kProxyFailed},
    {QAbstractSocket::ProxyNotFoundError, kProxyFailed},
    {QAbstractSocket::ProxyProtocolError, kProxyFailed},
};

} // namespace

QString LoginEndpoint::display() const
{
    // Only IPv6 hosts can hold a colon after normalHost, so host "::1" with port 631 shows as
    // "[::1]:631".
    const QString shown = host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return shown + QLatin1Char(':') + QString::number(port);
}

zcurl::zcurl(QObject *parent)
    : QObject(parent)
{
}

zcurl::~zcurl()
{
    // Requests still running go with the client and report nothing.
    for (LoginExchange *exchange : m_running) {
        // Disconnected so finished can no longer reach slotFinished, and busy(false) balances the
        // cursor that request raised.
        exchange->disconnect(this);
        busy(false);
    }
}

const LoginOrigin &zcurl::replyOrigin() const
{
    // Before any reply has been reported, an empty origin is returned.
    if (m_origin)
        return *m_origin;
    // Never destroyed: a certificate must not outlive the application object.
    static const LoginOrigin *none = new LoginOrigin;
    return *none;
}

QString zcurl::baseUrl(const QString &server, const QString &port)
{
    // Without brackets an IPv6 address cannot be told from the port.
    const bool bareIpv6 = server.contains(QLatin1Char(':')) && !server.startsWith(QLatin1Char('['));
    const QString host = bareIpv6 ? QLatin1Char('[') + server + QLatin1Char(']') : server;
    return QLatin1String("https://") + host + QLatin1Char(':') + port;
}

LoginEndpoint zcurl::endpoint(const QString &server, const QString &port, LoginOrigin::Failure *problem)
{
    LoginEndpoint endpoint;
    LoginOrigin::Failure failure = LoginOrigin::NoFailure;
    bool ok = false;
    // Only plain decimal digits are read; a number too large for the type leaves ok false and ends
    // as BadPort.
    const qulonglong number = isAsciiDigits(port) ? port.toULongLong(&ok) : 0;
    endpoint.host = normalHost(server);
    // The server is judged first, so texts wrong in both report BadServer.
    if (endpoint.host.isEmpty())
        failure = LoginOrigin::BadServer;
    else if (!ok || number < 1 || number > 65535)
        failure = LoginOrigin::BadPort;
    else
        endpoint.port = quint16(number);
    // On failure the host is cleared as well, so the endpoint is invalid as a whole.
    if (failure != LoginOrigin::NoFailure)
        endpoint = LoginEndpoint();
    if (problem)
        *problem = failure;
    return endpoint;
}

QByteArray zcurl::fingerprint(const QSslCertificate &certificate)
{
    // A null certificate gives an empty digest.
    return certificate.isNull() ? QByteArray() : certificate.digest(QCryptographicHash::Sha256);
}

QByteArray zcurl::passwordTag(const QString &password)
{
    // The key is made once per process, on the first call, as eight 32-bit words from the system
    // generator; tags from different processes cannot be compared.
    static const QByteArray key = [] {
        QByteArray bytes(32, '\0');
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        return bytes;
    }();
    // HMAC-SHA256 of the UTF-8 password under that key.
    return QMessageAuthenticationCode::hash(password.toUtf8(), key, QCryptographicHash::Sha256);
}

QString zcurl::sslErrorText(const QSslError &error)
{
    for (const auto &row : kSslErrorTexts) {
        if (row.error == error.error())
            return tr(row.text);
    }
    // The TLS library's security checks reach Qt as an error without a name.
    if (error.error() != QSslError::UnspecifiedError)
        return error.errorString();
    const QSslCertificate certificate = error.certificate();
    const QSslKey key = certificate.publicKey();
    if (!key.isNull()) {
        const int bits = key.length();
        // EC keys under 224 bits and other algorithms under 2048 bits count as short; an opaque
        // key is not judged. Example: a 1024-bit RSA key gives "too short (1024 bits)".
        const bool shortKey = key.algorithm() == QSsl::Ec ? bits < 224 : (key.algorithm() != QSsl::Opaque && bits < 2048);
        if (shortKey)
            return tr("The certificate's key is too short (%1 bits).").arg(bits);
    }
    const QString text = certificate.toText();
    // The certificate's text dump names its signature algorithm, such as "sha1WithRSAEncryption";
    // a case-insensitive match on the digest part finds it.
    for (const char *weak : {"md2With", "md4With", "md5With", "sha1With"}) {
        if (text.contains(QLatin1String(weak), Qt::CaseInsensitive))
            return tr("The certificate is signed with a weak algorithm.");
    }
    return tr("The certificate does not meet this system's security requirements.");
}

QString zcurl::socketErrorText(QAbstractSocket::SocketError error, const QString &qtText)
{
    for (const auto &row : kSocketErrorTexts) {
        if (row.error == error)
            return tr(row.text);
    }
    return qtText;
}

quint64 zcurl::loginPost(const QString &server, const QString &port, const QString &userID, const QString &userPWD,
                      const QByteArray &pinnedSha256, bool interactive)
{
    LoginOrigin origin;
    origin.server = server;
    origin.port = port;
    origin.user = userID;
    // Pre-increment, so the first request of a client has serial 1.
    origin.serial = ++m_sent;
    origin.interactive = interactive;
    origin.prefix = QLatin1Char('<') + baseUrl(server, port) + QLatin1Char(' ') + userID + QLatin1Char('>');
    // Only the keyed tag of the password goes into the origin.
    origin.passwordTag = passwordTag(userPWD);
    origin.endpoint = endpoint(server, port, &origin.failure);

    QByteArray request;
    // With a bad server or port the request stays empty, but an exchange is still made and
    // started; the outcome comes back through slotFinished and errorReady like any other.
    if (origin.failure == LoginOrigin::BadServer) {
        origin.reason = tr("The server must be a host name or an IP address.");
    } else if (origin.failure == LoginOrigin::BadPort) {
        origin.reason = tr("The port must be a number from 1 to 65535.");
    } else {
        // Every value encoded in full, so "+", "%" and "&" arrive as typed.
        QByteArray body = "userID=" + QUrl::toPercentEncoding(userID) + "&userPWD=" + QUrl::toPercentEncoding(userPWD);
        // Identity only: a compressed answer would slip past the size bound.
        request = "POST " + QByteArray(ServicePath) + " HTTP/1.1\r\nHost: " + origin.endpoint.display().toLatin1()
                  + "\r\nContent-Type: text/*\r\ncharsets: utf-8\r\nUser-Agent: ZRA\r\nAccept-Encoding: identity\r\n"
                    "Connection: close\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        // Wipes the encoded password held in body; request keeps its own copy for the exchange.
        body.fill('\0');
    }
    // The time limit is read now, so setTimeLimit changes only requests sent after it.
    auto *exchange = new LoginExchange(origin, request, pinnedSha256, m_timeLimit, this);
    m_running.append(exchange);
    busy(true);
    // Connected after the exchange is in m_running, since slotFinished ignores any sender not in
    // the list.
    connect(exchange, &LoginExchange::finished, this, &zcurl::slotFinished);
    exchange->start();
    return origin.serial;
}

void zcurl::slotFinished()
{
    auto *exchange = qobject_cast<LoginExchange *>(sender());
    // An exchange that is not in the list is ignored, so each request is reported at most once.
    if (!exchange || !m_running.removeOne(exchange))
        return;
    // Deleted later because this slot runs inside the exchange's own signal.
    exchange->deleteLater();
    busy(false);
    if (!m_origin)
        m_origin.reset(new LoginOrigin);
    *m_origin = exchange->origin();
    if (m_origin->failure != LoginOrigin::NoFailure) {
        emit errorReady(m_origin->prefix + m_origin->reason);
        return;
    }
    // Whole, NUL bytes included: the page judges what the body holds.
    const QByteArray &body = exchange->body();
    // Converted with an explicit size, so bytes after a NUL still reach the page.
    emit messageReady(m_origin->prefix + QString::fromUtf8(body.constData(), body.size()));
}
