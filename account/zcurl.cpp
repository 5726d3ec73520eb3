#include "zcurl.h"

#include <QCryptographicHash>
#include <QCursor>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

const char *const zcurl::ServicePath = "/ws/user_manager/MobileAccess/MobileAccessRestService/loginPost";

namespace {

// The wait cursor is only for a window system; a console test has none.
bool hasCursor()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

void busy(bool on)
{
    if (!hasCursor())
        return;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

QString tooLargeText()
{
    return QStringLiteral("answer larger than %1 bytes").arg(zcurl::MaxAnswerSize);
}

} // namespace

zcurl::zcurl(QObject *parent)
    : QObject(parent)
{
}

zcurl::~zcurl()
{
    // Replies still running go with the manager and report nothing.
    for (QNetworkReply *reply : m_pending.keys()) {
        reply->disconnect(this);
        busy(false);
    }
}

const LoginOrigin &zcurl::replyOrigin() const
{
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

QByteArray zcurl::fingerprint(const QSslCertificate &certificate)
{
    return certificate.isNull() ? QByteArray() : certificate.digest(QCryptographicHash::Sha256);
}

void zcurl::loginPost(const QString &server, const QString &port, const QString &userID, const QString &userPWD,
                      const QByteArray &pinnedSha256)
{
    const QString base = baseUrl(server, port);
    QNetworkRequest request;
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/*"));
    request.setRawHeader("charsets", "utf-8");
    request.setRawHeader("User-Agent", "ZRA");
    // Otherwise the network layer inflates compressed answers on its own,
    // where a few kilobytes on the wire can become gigabytes.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setUrl(QUrl(base + QLatin1String(ServicePath), QUrl::TolerantMode));

    // Every value encoded in full, so "+", "%" and "&" arrive as typed.
    const QByteArray body = "userID=" + QUrl::toPercentEncoding(userID) + "&userPWD=" + QUrl::toPercentEncoding(userPWD);

    // Made at the first login: the manager sets up the network layer, which
    // every start of the application would otherwise pay for.
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    QNetworkReply *reply = m_manager->post(request, body);
    // Bounds what the network layer buffers ahead of readSome.
    reply->setReadBufferSize(MaxAnswerSize);
    Pending pending;
    pending.origin.server = server;
    pending.origin.port = port;
    pending.origin.user = userID;
    pending.origin.prefix = QLatin1Char('<') + base + QLatin1Char(' ') + userID + QLatin1Char('>');
    pending.pin = pinnedSha256;
    m_pending.insert(reply, pending);
    busy(true);

    connect(reply, &QNetworkReply::finished, this, &zcurl::slotFinished);
    // Direct connections: the request waits for these before it goes on.
    connect(reply, &QNetworkReply::sslErrors, this, [this, reply](const QList<QSslError> &errors) {
        checkPeer(reply, errors);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { checkAnnouncedSize(reply); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { readSome(reply); });
    QTimer::singleShot(m_timeLimit, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
}

// Runs during the handshake, before the request is written: a peer that is
// not let through here has received nothing.
void zcurl::checkPeer(QNetworkReply *reply, const QList<QSslError> &errors)
{
    auto pending = m_pending.find(reply);
    if (pending == m_pending.end())
        return;
    QSslCertificate certificate = reply->sslConfiguration().peerCertificate();
    if (certificate.isNull() && !errors.isEmpty())
        certificate = errors.first().certificate();
    if (!pending->pin.isEmpty() && fingerprint(certificate) == pending->pin) {
        // Exactly these errors, so nothing else is ever let through with them.
        reply->ignoreSslErrors(errors);
        return;
    }
    pending->origin.sslErrors = errors;
    pending->origin.certificate = certificate;
}

void zcurl::checkAnnouncedSize(QNetworkReply *reply)
{
    auto pending = m_pending.find(reply);
    if (pending == m_pending.end())
        return;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > MaxAnswerSize) {
        pending->tooLarge = true;
        reply->abort();
    }
}

void zcurl::readSome(QNetworkReply *reply)
{
    auto pending = m_pending.find(reply);
    if (pending == m_pending.end())
        return;
    // One byte more than allowed tells an answer that is too large.
    pending->body += reply->read(MaxAnswerSize + 1 - pending->body.size());
    if (pending->body.size() > MaxAnswerSize) {
        pending->tooLarge = true;
        pending->body.clear();
        reply->abort();
    }
}

void zcurl::slotFinished()
{
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || !m_pending.contains(reply))
        return;
    reply->deleteLater();
    Pending pending = m_pending.take(reply);
    busy(false);
    if (!m_origin)
        m_origin.reset(new LoginOrigin);
    *m_origin = pending.origin;
    if (pending.tooLarge) {
        emit errorReady(m_origin->prefix + tooLargeText());
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        emit errorReady(m_origin->prefix + reply->errorString());
        return;
    }
    QByteArray body = pending.body + reply->read(MaxAnswerSize + 1 - pending.body.size());
    if (body.size() > MaxAnswerSize) {
        emit errorReady(m_origin->prefix + tooLargeText());
        return;
    }
    const int nul = body.indexOf('\0');
    if (nul >= 0)
        body.truncate(nul);
    emit messageReady(m_origin->prefix + QString::fromUtf8(body));
}
