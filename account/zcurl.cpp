#include "zcurl.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

const char *const zcurl::ServicePath = "/ws/user_manager/MobileAccess/MobileAccessRestService/loginPost";

namespace {

const char *const kServer = "qtxServer";
const char *const kPort = "qtxPort";
const char *const kUser = "qtxUser";

} // namespace

zcurl::zcurl(QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
}

QString zcurl::baseUrl(const QString &server, const QString &port)
{
    // Without brackets an IPv6 address cannot be told from the port.
    const bool bareIpv6 = server.contains(QLatin1Char(':')) && !server.startsWith(QLatin1Char('['));
    const QString host = bareIpv6 ? QLatin1Char('[') + server + QLatin1Char(']') : server;
    return QLatin1String("https://") + host + QLatin1Char(':') + port;
}

void zcurl::loginPost(const QString &server, const QString &port, const QString &userID, const QString &userPWD)
{
    const QString base = baseUrl(server, port);
    QNetworkRequest request;
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/*"));
    request.setRawHeader("charsets", "utf-8");
    request.setRawHeader("User-Agent", "ZRA");
    request.setUrl(QUrl(base + QLatin1String(ServicePath), QUrl::TolerantMode));

    // Every value encoded in full, so "+", "%" and "&" arrive as typed.
    const QByteArray body = "userID=" + QUrl::toPercentEncoding(userID) + "&userPWD=" + QUrl::toPercentEncoding(userPWD);

    QNetworkReply *reply = m_manager->post(request, body);
    reply->setObjectName(QLatin1Char('<') + base + QLatin1Char(' ') + userID + QLatin1Char('>'));
    reply->setProperty(kServer, server);
    reply->setProperty(kPort, port);
    reply->setProperty(kUser, userID);
    connect(reply, &QNetworkReply::finished, this, &zcurl::slotFinished);
    connect(reply, &QNetworkReply::sslErrors, reply, [reply] { reply->ignoreSslErrors(); });
    QTimer::singleShot(m_timeLimit, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
}

void zcurl::slotFinished()
{
    QNetworkReply *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    m_origin = {reply->property(kServer).toString(), reply->property(kPort).toString(),
                reply->property(kUser).toString(), reply->objectName()};
    if (reply->error() != QNetworkReply::NoError) {
        emit errorReady(m_origin.prefix + reply->errorString());
        return;
    }
    QByteArray body = reply->readAll();
    const int nul = body.indexOf('\0');
    if (nul >= 0)
        body.truncate(nul);
    emit messageReady(m_origin.prefix + QString::fromUtf8(body));
}
