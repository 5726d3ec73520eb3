/*
 * Answers DNS queries that arrive by UDP on the loopback port 53. Each datagram holding one
 * question is parsed into its lowercased dotted name and its type, appended to `asked`, then
 * either answered at once or kept until `release` names it. An answer copies the query up to the
 * end of its question, rewrites the flags and counts, and appends one A record when the name was
 * given an address and the query asks for type A.
 */
#include "nameserver.h"

#include <QNetworkDatagram>
#include <QtEndian>

namespace {

const quint16 kTypeA = 1;

} // namespace

NameServer::NameServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &NameServer::readQueries);
}

bool NameServer::listen(QString *problem)
{
    if (m_socket.bind(QHostAddress::LocalHost, 53))
        return true;
    *problem = m_socket.errorString();
    return false;
}

void NameServer::release(const QString &name)
{
    // The index advances only when nothing was taken, since takeAt moves the later queries down.
    for (int i = 0; i < m_kept.size();) {
        if (m_kept.at(i).name == name)
            answer(m_kept.takeAt(i));
        else
            ++i;
    }
}

void NameServer::readQueries()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        Query query;
        query.datagram = datagram.data();
        query.sender = datagram.senderAddress();
        query.port = quint16(datagram.senderPort());
        const QByteArray &data = query.datagram;
        // One question after the 12-byte header: labels, type, class.
        if (data.size() < 12 || qFromBigEndian<quint16>(data.constData() + 4) != 1)
            continue;
        int at = 12;
        QStringList labels;
        while (at < data.size() && data.at(at) != 0) {
            const int length = quint8(data.at(at));
            // A label past 63 bytes or one reaching the datagram's end stops the walk at a nonzero
            // byte, so the check below drops the query.
            if (length > 63 || at + 1 + length >= data.size())
                break;
            labels.append(QString::fromLatin1(data.mid(at + 1, length)).toLower());
            at += 1 + length;
        }
        // The terminating zero plus two type and two class bytes must fit: a zero at 29 gives
        // questionEnd 34.
        if (at + 5 > data.size() || data.at(at) != 0)
            continue;
        query.type = qFromBigEndian<quint16>(data.constData() + at + 1);
        query.questionEnd = at + 5;
        query.name = labels.join(QLatin1Char('.'));
        asked.append(query.name);
        if (m_answering)
            answer(query);
        else
            m_kept.append(query);
        emit queried(query.name);
    }
}

void NameServer::answer(const Query &query)
{
    const auto known = m_names.constFind(query.name);
    QByteArray reply = query.datagram.left(query.questionEnd);
    // A reply, recursion desired and available; "no such name" for a name
    // not given.
    const quint16 flags = 0x8180 | (known == m_names.constEnd() ? 3 : 0);
    // A known name asked for another type gets neither an error nor a record.
    const bool withAddress = known != m_names.constEnd() && query.type == kTypeA;
    qToBigEndian<quint16>(flags, reply.data() + 2);
    qToBigEndian<quint16>(withAddress ? 1 : 0, reply.data() + 6);
    // The authority and additional counts are zeroed because the copy ends at the question.
    qToBigEndian<quint16>(0, reply.data() + 8);
    qToBigEndian<quint16>(0, reply.data() + 10);
    if (withAddress) {
        char record[16];
        qToBigEndian<quint16>(0xc00c, record); // the question's name
        qToBigEndian<quint16>(kTypeA, record + 2);
        qToBigEndian<quint16>(1, record + 4); // IN
        qToBigEndian<quint32>(60, record + 6);
        qToBigEndian<quint16>(4, record + 10);
        qToBigEndian<quint32>(known->toIPv4Address(), record + 12);
        reply.append(record, sizeof record);
    }
    m_socket.writeDatagram(reply, query.sender, query.port);
}
