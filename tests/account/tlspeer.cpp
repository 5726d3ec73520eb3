#include "tlspeer.h"

#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

namespace {

const char *const kBuffer = "peerBuffer";

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

QByteArray TlsPeer::Request::header(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.toLower() == name.toLower())
            return entry.second;
    }
    return QByteArray();
}

TlsPeer::Reply TlsPeer::Reply::body(const QByteArray &text, int status)
{
    Reply reply;
    reply.status = status;
    reply.chunks = {text};
    return reply;
}

TlsPeer::TlsPeer(QObject *parent)
    : QTcpServer(parent)
{
    m_default = Reply::body("{}");
}

bool TlsPeer::start(const QHostAddress &address)
{
    if (!QSslSocket::supportsSsl()) {
        problem = QStringLiteral("no TLS support");
        return false;
    }
    // Made afresh for every run; its name is not the address the client dials.
    QProcess openssl;
    openssl.setWorkingDirectory(m_dir.path());
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "key.pem", "-out", "cert.pem",
                   "-days", "2", "-subj", "/CN=quorvane.invalid"});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        problem = QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    if (!listen(address, 0)) {
        problem = errorString();
        return false;
    }
    return true;
}

void TlsPeer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    socket->setLocalCertificate(m_dir.filePath(QStringLiteral("cert.pem")));
    socket->setPrivateKey(m_dir.filePath(QStringLiteral("key.pem")));
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    socket->startServerEncryption();
}

void TlsPeer::readFrom(QSslSocket *socket)
{
    QByteArray buffer = socket->property(kBuffer).toByteArray() + socket->readAll();
    socket->setProperty(kBuffer, buffer);
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request.headers.append({lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed()});
    }
    const int length = request.header("Content-Length").toInt();
    if (buffer.size() < end + 4 + length)
        return;
    request.body = buffer.mid(end + 4, length);
    socket->setProperty(kBuffer, QByteArray());
    requests.append(request);
    answer(socket, m_script.isEmpty() ? m_default : m_script.takeFirst());
    emit requestReceived();
}

void TlsPeer::answer(QSslSocket *socket, const Reply &reply)
{
    if (reply.silent)
        return;
    int length = 0;
    for (const QByteArray &chunk : reply.chunks)
        length += chunk.size();
    QList<QByteArray> chunks = reply.chunks;
    if (chunks.isEmpty())
        chunks.append(QByteArray());
    chunks[0].prepend("HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status)
                      + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(length)
                      + "\r\nConnection: close\r\n\r\n");
    writeChunk(socket, chunks, 0, reply.pause);
}

void TlsPeer::writeChunk(QSslSocket *socket, const QList<QByteArray> &chunks, int index, int pause)
{
    socket->write(chunks.at(index));
    socket->flush();
    if (index + 1 == chunks.size()) {
        socket->disconnectFromHost();
        return;
    }
    QPointer<QSslSocket> guard(socket);
    QTimer::singleShot(pause, this, [this, guard, chunks, index, pause] {
        if (guard)
            writeChunk(guard, chunks, index + 1, pause);
    });
}

quint16 closedLocalPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
