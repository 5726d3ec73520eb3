/*
 * An HTTPS test server that makes its certificate files with openssl or a Python script, accepts
 * TLS connections on a free local port and answers HTTP requests from a script of replies.
 * Decrypted bytes gather in a per-socket buffer until a whole request with its body has arrived.
 * Each request is then recorded and answered with the next scripted reply, or the default one.
 * Chunk timers, a paced streamed body and a paced header flood all run off encryptedBytesWritten,
 * and each answer ends by closing the connection its chosen way or, with keep-alive, by reading
 * the next request. All per-connection state lives in dynamic properties on the socket, so it goes
 * away when the socket is deleted.
 */
#include "tlspeer.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

#include <sys/socket.h>

namespace {

// Property names for per-connection state: unparsed request bytes, streamed body bytes still owed,
// whether a pacing timer is pending (shared by stream and flood, so only one runs at a time), the
// flood state, and the chosen Ending.
const char *const kBuffer = "peerBuffer";
const char *const kStreamLeft = "peerStreamLeft";
const char *const kStreamTimer = "peerStreamTimer";
const char *const kFlood = "peerFlood";
const char *const kEnding = "peerEnding";
// One 16 KiB block reused for every streamed write, so a streamed body of any length never needs
// more than this in memory.
const QByteArray kStreamPiece(16 * 1024, 'x');

// What is left of a header flood on one connection, and what follows it.
struct Flood
{
    // Header bytes of padding still to write; only padding counts here, not `tail`.
    qint64 left = 0;
    // Full line length including its CRLF; 0 makes the flood a single endless header line.
    int line = 64;
    int pause = 1;
    // Bytes already on the current line, counting its "X-Pad: " prefix; 0 means the next byte
    // starts a new line.
    qint64 lineUsed = 0;
    // The remaining header lines, the blank line and the whole body, written once the padding is
    // done.
    QByteArray tail;
};

// Reason phrase for the status line; any status not listed gets the word "Status".
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Runs openssl in `directory` and waits up to 30 s; a timeout, crash or non-zero exit gives false,
// with openssl's stderr in `problem` when it is given.
bool runOpenssl(const QString &directory, const QStringList &arguments, QString *problem)
{
    QProcess openssl;
    openssl.setWorkingDirectory(directory);
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        if (problem)
            *problem = QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    return true;
}

// Appended to every certificate request: a fresh P-256 key, written unencrypted so setPrivateKey
// can load it without a passphrase, and a two-day validity.
const QStringList kNewKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2"};

// Lives as long as the process, so every peer of a test signs with one authority.
QTemporaryDir &authorityDir()
{
    // A function-local static, so the directory is made on first use and removed at process exit.
    static QTemporaryDir dir;
    return dir;
}

QString authorityFile(const char *name)
{
    return authorityDir().filePath(QLatin1String(name));
}

} // namespace

// Lets Flood ride in a QVariant, which is how it is kept as a socket property between pacing
// ticks.
Q_DECLARE_METATYPE(Flood)

QByteArray TlsPeer::Request::header(const QByteArray &name) const
{
    // Linear scan comparing lower-cased names. A missing header gives an empty array, so a missing
    // Content-Length reads as 0.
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
    // A single chunk, so the headers and the whole text go out in one write.
    reply.chunks = {text};
    return reply;
}

TlsPeer::Reply TlsPeer::Reply::verbatim(const QByteArray &answer)
{
    Reply reply;
    // Only `raw` is set; answer() sends it alone and ignores every other field.
    reply.raw = answer;
    return reply;
}

TlsPeer::TlsPeer(QObject *parent)
    : QTcpServer(parent)
{
    m_default = Reply::body("{}");
}

// Only ca.pem is checked. The same openssl run writes ca.key, so later calls skip the work.
bool TlsPeer::makeAuthority(QString *problem)
{
    if (QFile::exists(authorityFile("ca.pem")))
        return true;
    return runOpenssl(authorityDir().path(),
                      QStringList{"req", "-x509", "-keyout", "ca.key", "-out", "ca.pem", "-subj",
                                  "/CN=Quillboard test authority", "-addext", "basicConstraints=critical,CA:TRUE",
                                  "-addext", "keyUsage=critical,keyCertSign,cRLSign"}
                          + kNewKey,
                      problem);
}

bool TlsPeer::trustAuthority(QString *problem)
{
    if (!makeAuthority(problem))
        return false;
    const QList<QSslCertificate> authority = QSslCertificate::fromPath(authorityFile("ca.pem"));
    if (authority.size() != 1) {
        if (problem)
            *problem = QStringLiteral("the test authority cannot be read");
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Added only when absent, so repeated calls do not pile up copies. The new default applies to
    // sockets configured after this call.
    if (!configuration.caCertificates().contains(authority.first())) {
        configuration.setCaCertificates(configuration.caCertificates() + authority);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    return true;
}

// Each certificate signs the one before it; all of them ended a year ago.
const char *const kExpiredChainScript = R"(
import datetime, sys
from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.x509.oid import NameOID
length = int(sys.argv[1])
keys = [ec.generate_private_key(ec.SECP256R1()) for _ in range(length)]
names = [x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "link %d" % i)]) for i in range(length)]
start = datetime.datetime(2020, 1, 1)
chain = []
for i in range(length):
    issuer = min(i + 1, length - 1)
    builder = (x509.CertificateBuilder().subject_name(names[i]).issuer_name(names[issuer])
               .public_key(keys[i].public_key()).serial_number(i + 1)
               .not_valid_before(start).not_valid_after(start + datetime.timedelta(days=30))
               .add_extension(x509.BasicConstraints(ca=i > 0, path_length=None), critical=True))
    chain.append(builder.sign(keys[issuer], hashes.SHA256()))
with open("chain.pem", "wb") as out:
    for certificate in chain:
        out.write(certificate.public_bytes(serialization.Encoding.PEM))
with open("cert.pem", "wb") as out:
    out.write(chain[0].public_bytes(serialization.Encoding.PEM))
with open("key.pem", "wb") as out:
    out.write(keys[0].private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                    serialization.NoEncryption()))
)";

// ExpiredChain runs the Python script, which needs the cryptography module and writes chain.pem,
// cert.pem and key.pem. The other kinds run openssl req, which overwrites key.pem and cert.pem in
// m_dir. Because incomingConnection loads these files for every connection, overwriting them is
// what lets renewCertificate change the identity of later connections.
bool TlsPeer::makeCertificate()
{
    if (m_identity == ExpiredChain) {
        QProcess python;
        python.setWorkingDirectory(m_dir.path());
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(kExpiredChainScript),
                                                  QString::number(kChainLength)});
        if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
            problem = QStringLiteral("the certificate chain could not be made: ")
                + QString::fromLocal8Bit(python.readAllStandardError());
            return false;
        }
        return true;
    }
    QStringList arguments{"req", "-x509", "-keyout", "key.pem", "-out", "cert.pem"};
    if (m_identity == Trusted) {
        if (!makeAuthority(&problem))
            return false;
        arguments << "-CA" << authorityFile("ca.pem") << "-CAkey" << authorityFile("ca.key") << "-subj"
                  << "/CN=127.0.0.1"
                  << "-addext"
                  << "subjectAltName=IP:127.0.0.1,IP:::1,DNS:peer.quorvane.test"
                  << "-addext"
                  << "basicConstraints=critical,CA:FALSE"
                  << "-addext"
                  << "extendedKeyUsage=serverAuth";
    } else {
        // Its name is not the address the client dials, and nobody signed it.
        arguments << "-subj"
                  << "/CN=quorvane.invalid";
    }
    // On failure, `problem` holds openssl's error output.
    return runOpenssl(m_dir.path(), arguments + kNewKey, &problem);
}

bool TlsPeer::start(const QHostAddress &address, Identity identity)
{
    // Checked first, so no certificate files are made when TLS is unavailable.
    if (!QSslSocket::supportsSsl()) {
        problem = QStringLiteral("no TLS support");
        return false;
    }
    m_identity = identity;
    if (!makeCertificate())
        return false;
    // Port 0 lets the system choose a free port; port() reads it back.
    if (!listen(address, 0)) {
        problem = errorString();
        return false;
    }
    return true;
}

bool TlsPeer::renewCertificate()
{
    // Connections already open keep the key and certificate they loaded at accept time.
    return makeCertificate();
}

QSslCertificate TlsPeer::certificate() const
{
    // value(0) yields a null certificate when the file is missing or unreadable. For ExpiredChain
    // this is the leaf of the chain.
    return QSslCertificate::fromPath(m_dir.filePath(QStringLiteral("cert.pem"))).value(0);
}

void TlsPeer::clearRecords()
{
    requests.clear();
    connections = 0;
    received = 0;
    streamedOut = 0;
    floodedOut = 0;
}

// Each connection gets its own socket, a child of the server. readyRead feeds the request parser,
// and encryptedBytesWritten drives both pacers; each pacer returns at once when its own property
// shows nothing is owed. deleteLater on disconnect is why every timer below holds a QPointer.
void TlsPeer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    // A descriptor the socket cannot take is dropped without being counted.
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    ++connections;
    // Clients are not asked for certificates.
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    if (m_identity == ExpiredChain)
        socket->setLocalCertificateChain(QSslCertificate::fromPath(m_dir.filePath(QStringLiteral("chain.pem"))));
    else
        socket->setLocalCertificate(m_dir.filePath(QStringLiteral("cert.pem")));
    socket->setPrivateKey(m_dir.filePath(QStringLiteral("key.pem")), QSsl::Ec);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QSslSocket::encryptedBytesWritten, this, [this, socket] {
        stream(socket);
        flood(socket);
    });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    socket->startServerEncryption();
}

void TlsPeer::readFrom(QSslSocket *socket)
{
    // Counts every decrypted byte before any parsing, then appends the bytes to the connection's
    // buffer.
    const QByteArray incoming = socket->readAll();
    received += incoming.size();
    QByteArray buffer = socket->property(kBuffer).toByteArray() + incoming;
    socket->setProperty(kBuffer, buffer);
    takeRequest(socket);
}

void TlsPeer::takeRequest(QSslSocket *socket)
{
    const QByteArray buffer = socket->property(kBuffer).toByteArray();
    // Example: "GET / HTTP/1.1\r\n\r\n" gives end = 14, so the request is whole once the buffer
    // holds 14 + 4 + 0 = 18 bytes. Until then the method returns and waits for the next readyRead.
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // Splitting on '\n' leaves a CR on each line, which trimmed() removes. A line without a colon,
    // or with one at position 0, is skipped.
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
    // The body is still incomplete; the parsed headers are thrown away and parsed again on the
    // next read.
    if (buffer.size() < end + 4 + length)
        return;
    request.body = buffer.mid(end + 4, length);
    // Whatever follows this request stays buffered for finishAnswer to pick up under keep-alive.
    socket->setProperty(kBuffer, buffer.mid(end + 4 + length));
    requests.append(request);
    // The script is used first-in first-out; the default reply is reused unchanged.
    answer(socket, m_script.isEmpty() ? m_default : m_script.takeFirst());
    // Emitted after answer() may already have written, or even finished, the reply.
    emit requestReceived();
}

void TlsPeer::answer(QSslSocket *socket, const Reply &reply)
{
    // A silent reply writes nothing and never calls finishAnswer, so the connection stays open
    // with no answer.
    if (reply.silent)
        return;
    // Stored for endConnection, which may run much later from a pacing timer.
    socket->setProperty(kEnding, int(reply.ending));
    if (!reply.raw.isEmpty()) {
        socket->write(reply.raw);
        socket->flush();
        finishAnswer(socket);
        return;
    }
    // Announced length covers chunks plus streamed bytes: chunks {"ab","cde"} with streamed 100
    // give Content-Length: 105.
    qint64 length = reply.streamed;
    for (const QByteArray &chunk : reply.chunks)
        length += chunk.size();
    QList<QByteArray> chunks = reply.chunks;
    // An empty placeholder chunk ensures chunks[0] exists for the headers to be prepended to.
    if (chunks.isEmpty())
        chunks.append(QByteArray());
    if (reply.chunkedCoding) {
        // Each non-empty chunk is framed with its hex size, so "hello" becomes "5\r\nhello\r\n".
        // The terminating zero chunk goes on the last one.
        for (QByteArray &chunk : chunks) {
            if (!chunk.isEmpty())
                chunk = QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
        }
        chunks.last().append("0\r\n\r\n");
    }
    // Chunked coding wins over Content-Length. With neither, the body ends only when the
    // connection closes.
    QByteArray announced = reply.chunkedCoding ? QByteArray("Transfer-Encoding: chunked\r\n")
                           : reply.announced   ? "Content-Length: " + QByteArray::number(length) + "\r\n"
                                               : QByteArray();
    announced += reply.extraHeaders;
    if (!m_keepAlive)
        announced += "Connection: close\r\n";
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status)
                            + "\r\nContent-Type: application/json\r\n";
    // Flood path: only the status line and Content-Type go out now. flood() then paces the padding
    // and writes `tail`, so `pause` and `streamed` play no part on this path.
    if (reply.headerFlood > 0) {
        Flood flood;
        flood.left = reply.headerFlood;
        flood.line = reply.floodLine;
        flood.pause = reply.floodPause;
        flood.tail = announced + "\r\n" + chunks.join();
        socket->setProperty(kFlood, QVariant::fromValue(flood));
        socket->write(head);
        this->flood(socket);
        return;
    }
    // The headers share the first write with the first chunk.
    chunks[0].prepend(head + announced + "\r\n");
    writeChunk(socket, chunks, 0, reply.pause, reply.streamed);
}

void TlsPeer::writeChunk(QSslSocket *socket, const QList<QByteArray> &chunks, int index, int pause, qint64 streamed)
{
    socket->write(chunks.at(index));
    socket->flush();
    // After the last chunk, either the streamed body starts or the answer ends.
    if (index + 1 == chunks.size()) {
        if (streamed > 0) {
            socket->setProperty(kStreamLeft, streamed);
            stream(socket);
        } else {
            finishAnswer(socket);
        }
        return;
    }
    QPointer<QSslSocket> guard(socket);
    // The chunk list is captured by value, and the guard skips the write if the socket was deleted
    // during the pause.
    QTimer::singleShot(pause, this, [this, guard, chunks, index, pause, streamed] {
        if (guard)
            writeChunk(guard, chunks, index + 1, pause, streamed);
    });
}

// One piece a millisecond, and only when the last one has left: a long body
// costs the peer a piece of memory, not its length, and the bytes in flight
// are what the client took, not what the kernel's buffers hold.
void TlsPeer::stream(QSslSocket *socket)
{
    const qint64 left = socket->property(kStreamLeft).toLongLong();
    // A pending timer, a finished body or a closed connection stops a second pacing tick from
    // being scheduled.
    if (left <= 0 || socket->state() != QAbstractSocket::ConnectedState || socket->property(kStreamTimer).toBool())
        return;
    if (socket->encryptedBytesToWrite() + socket->bytesToWrite() > 0)
        return; // encryptedBytesWritten calls again
    socket->setProperty(kStreamTimer, true);
    QPointer<QSslSocket> guard(socket);
    QTimer::singleShot(1, this, [this, guard] {
        if (!guard)
            return;
        guard->setProperty(kStreamTimer, false);
        qint64 rest = guard->property(kStreamLeft).toLongLong();
        if (rest <= 0 || guard->state() != QAbstractSocket::ConnectedState)
            return;
        // Example: streamed 40000 goes out as 16384, 16384 and 7232 bytes, each after the previous
        // one has drained.
        const qint64 size = qMin<qint64>(rest, kStreamPiece.size());
        guard->write(kStreamPiece.constData(), size);
        rest -= size;
        streamedOut += size;
        guard->setProperty(kStreamLeft, rest);
        // finishAnswer runs only after the final piece; endConnection then waits for it to leave
        // the buffers.
        if (rest == 0)
            finishAnswer(guard);
    });
}

void TlsPeer::finishAnswer(QSslSocket *socket)
{
    // Without keep-alive, the connection ends the way the reply asked; with keep-alive, `ending`
    // is never read.
    if (!m_keepAlive) {
        endConnection(socket);
        return;
    }
    // A request that came while this one was answered.
    QTimer::singleShot(0, socket, [this, socket] { takeRequest(socket); });
}

void TlsPeer::endConnection(QSslSocket *socket)
{
    // TlsClose sends close_notify through disconnectFromHost. Fin and Reset bypass TLS and act on
    // the raw descriptor.
    const auto ending = Ending(socket->property(kEnding).toInt());
    if (ending == TlsClose) {
        socket->disconnectFromHost();
        return;
    }
    // Under the TLS layer, so every byte of the answer must be on its way
    // first, and with the client given time to read it: a reset discards
    // what the client's kernel still holds.
    if (socket->bytesToWrite() + socket->encryptedBytesToWrite() > 0) {
        // Polls every 10 ms until both the plain and the encrypted write buffers are empty.
        socket->flush();
        QPointer<QSslSocket> guard(socket);
        QTimer::singleShot(10, this, [this, guard] {
            if (guard)
                endConnection(guard);
        });
        return;
    }
    QPointer<QSslSocket> guard(socket);
    // The 200 ms wait gives the client time to read before the raw close. If the client has
    // already closed, nothing more is done.
    QTimer::singleShot(200, this, [guard, ending] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState)
            return;
        const int descriptor = int(guard->socketDescriptor());
        // Shutting down only the write half sends a TCP FIN without close_notify.
        if (ending == Fin) {
            ::shutdown(descriptor, SHUT_WR);
            return;
        }
        // Linger on with a zero timeout makes the close that abort() performs send a reset rather
        // than a FIN.
        const struct linger hard = {1, 0};
        ::setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        guard->abort();
    });
}

// Like the streamed body: a piece at a time, made as the client takes them.
void TlsPeer::flood(QSslSocket *socket)
{
    Flood state = socket->property(kFlood).value<Flood>();
    // Shares the pacing-timer flag with stream(), so at most one tick is pending per socket.
    if (state.left <= 0 || socket->state() != QAbstractSocket::ConnectedState || socket->property(kStreamTimer).toBool())
        return;
    if (socket->encryptedBytesToWrite() + socket->bytesToWrite() > 0)
        return; // encryptedBytesWritten calls again
    socket->setProperty(kStreamTimer, true);
    QPointer<QSslSocket> guard(socket);
    // Pauses of 0 or 1 ms both mean no delay between ticks.
    QTimer::singleShot(state.pause > 1 ? state.pause : 0, this, [this, guard] {
        if (!guard)
            return;
        guard->setProperty(kStreamTimer, false);
        Flood rest = guard->property(kFlood).value<Flood>();
        if (rest.left <= 0 || guard->state() != QAbstractSocket::ConnectedState)
            return;
        // Slow floods go a line at a time, fast ones as fast as the client takes them.
        qint64 size = qMin<qint64>(rest.left, rest.pause > 1 && rest.line > 0 ? rest.line : 64 * 1024);
        QByteArray piece;
        piece.reserve(int(size));
        while (piece.size() < size) {
            if (rest.lineUsed == 0) {
                piece += "X-Pad: ";
                rest.lineUsed = 7;
            }
            const qint64 room = size - piece.size();
            const qint64 take = qMax<qint64>(0, rest.line > 0 ? qMin<qint64>(rest.line - 2 - rest.lineUsed, room) : room);
            piece += QByteArray(int(take), 'p');
            rest.lineUsed += take;
            if (rest.line > 0 && rest.lineUsed >= rest.line - 2) {
                piece += "\r\n";
                rest.lineUsed = 0;
            }
        }
        guard->write(piece);
        // A piece can overshoot `size` by a prefix or a CRLF, so `left` drops by the real piece
        // size and may go below 0.
        rest.left -= piece.size();
        floodedOut += piece.size();
        if (rest.left <= 0) {
            // An unfinished padding line is closed before the real headers, blank line and body
            // follow.
            if (rest.lineUsed > 0)
                guard->write("\r\n");
            guard->write(rest.tail);
        }
        // The state is saved before finishAnswer, so a tick that finds nothing owed returns at
        // once.
        guard->setProperty(kFlood, QVariant::fromValue(rest));
        if (rest.left <= 0)
            finishAnswer(guard);
    });
}

quint16 closedLocalPort()
{
    // Binding to port 0 makes the system pick a free port. Once the probe closes, nothing listens
    // there unless something else binds it later.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
