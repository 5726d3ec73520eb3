#include "httpanswer.h"

#include <QList>

#include <cstring>

namespace {

// A chunk-size line is a hex number and perhaps an extension we ignore.
const int kMaxChunkLine = 256;

bool allDigits(const QByteArray &text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

HttpAnswer::HttpAnswer(qint64 maxHeaderBytes, qint64 maxBodyBytes)
    : m_maxHeaderBytes(maxHeaderBytes)
    , m_maxBodyBytes(maxBodyBytes)
{
}

void HttpAnswer::feed(const char *data, qint64 size)
{
    while (size > 0 && m_state == State::Reading) {
        qint64 used = size;
        switch (m_part) {
        case Part::Body:
        case Part::ChunkData:
            used = qMin(size, m_left);
            appendBody(data, used);
            if (m_state != State::Reading)
                return;
            m_left -= used;
            if (m_left == 0) {
                if (m_part == Part::Body)
                    complete();
                else
                    m_part = Part::ChunkEnd;
            }
            break;
        case Part::UntilClosed:
            appendBody(data, size);
            break;
        default: {
            const void *newline = std::memchr(data, '\n', size_t(size));
            if (newline)
                used = static_cast<const char *>(newline) - data + 1;
            const bool chunkFraming = m_part == Part::ChunkSize || m_part == Part::ChunkEnd;
            if (chunkFraming ? m_line.size() + used > kMaxChunkLine : m_framingBytes + used > m_maxHeaderBytes) {
                fail(chunkFraming ? Fault::Malformed : Fault::HeadersTooLarge);
                return;
            }
            if (!chunkFraming)
                m_framingBytes += used;
            m_line.append(data, int(used));
            if (newline) {
                QByteArray line;
                line.swap(m_line);
                line.chop(line.endsWith("\r\n") ? 2 : 1);
                takeLine(line);
            }
            break;
        }
        }
        data += used;
        size -= used;
    }
}

void HttpAnswer::closed()
{
    if (m_state != State::Reading)
        return;
    if (m_part == Part::UntilClosed)
        complete();
    else
        fail(Fault::Truncated);
}

void HttpAnswer::takeLine(const QByteArray &line)
{
    switch (m_part) {
    case Part::StatusLine:
        // Blank lines before the status line are tolerated, within the budget.
        if (!line.isEmpty())
            takeStatusLine(line);
        break;
    case Part::Headers:
        if (line.isEmpty())
            headersDone();
        else
            takeHeader(line);
        break;
    case Part::ChunkSize:
        takeChunkSize(line);
        break;
    case Part::ChunkEnd:
        if (line.isEmpty())
            m_part = Part::ChunkSize;
        else
            fail(Fault::Malformed);
        break;
    case Part::Trailers:
        if (line.isEmpty())
            complete();
        break;
    default:
        break;
    }
}

void HttpAnswer::takeStatusLine(const QByteArray &line)
{
    // "HTTP/1.x 200 OK"
    const QList<QByteArray> words = line.split(' ');
    if (words.size() < 2 || !line.startsWith("HTTP/1.") || !allDigits(words.at(1), 3)) {
        fail(Fault::Malformed);
        return;
    }
    m_status = words.at(1).toInt();
    m_part = Part::Headers;
}

void HttpAnswer::takeHeader(const QByteArray &line)
{
    const int colon = line.indexOf(':');
    if (colon <= 0) {
        // An obsolete folded continuation adds nothing we read.
        if (line.startsWith(' ') || line.startsWith('\t'))
            return;
        fail(Fault::Malformed);
        return;
    }
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "content-length") {
        if (!allDigits(value, 15)) {
            fail(Fault::Malformed);
            return;
        }
        const qint64 length = value.toLongLong();
        // Two different lengths: no way to tell where the answer ends.
        if (m_contentLength >= 0 && m_contentLength != length) {
            fail(Fault::Malformed);
            return;
        }
        m_contentLength = length;
    } else if (name == "transfer-encoding") {
        // We ask for no coding but the chunked one, which only frames the body.
        const QList<QByteArray> codings = value.toLower().split(',');
        if (codings.last().trimmed() != "chunked") {
            fail(Fault::Malformed);
            return;
        }
        m_chunked = true;
    }
}

void HttpAnswer::headersDone()
{
    if (m_status >= 100 && m_status < 200) {
        // An interim answer; the real one follows, still within the budget.
        m_status = 0;
        m_contentLength = -1;
        m_chunked = false;
        m_part = Part::StatusLine;
        return;
    }
    if (m_status < 200 || m_status >= 300 || m_status == 204) {
        complete();
        return;
    }
    if (m_chunked) {
        m_part = Part::ChunkSize;
    } else if (m_contentLength >= 0) {
        if (m_contentLength > m_maxBodyBytes) {
            fail(Fault::BodyTooLarge);
        } else if (m_contentLength == 0) {
            complete();
        } else {
            m_left = m_contentLength;
            m_part = Part::Body;
        }
    } else {
        m_part = Part::UntilClosed;
    }
}

void HttpAnswer::takeChunkSize(const QByteArray &line)
{
    const int extension = line.indexOf(';');
    const QByteArray hex = (extension >= 0 ? line.left(extension) : line).trimmed();
    bool ok = hex.size() <= 15;
    const qint64 size = ok ? hex.toLongLong(&ok, 16) : 0;
    if (!ok || hex.startsWith('-') || hex.startsWith('+')) {
        fail(Fault::Malformed);
        return;
    }
    if (size == 0) {
        m_part = Part::Trailers;
    } else if (m_body.size() + size > m_maxBodyBytes) {
        fail(Fault::BodyTooLarge);
    } else {
        m_left = size;
        m_part = Part::ChunkData;
    }
}

void HttpAnswer::appendBody(const char *data, qint64 size)
{
    if (m_body.size() + size > m_maxBodyBytes) {
        fail(Fault::BodyTooLarge);
        return;
    }
    m_body.append(data, int(size));
}

void HttpAnswer::fail(Fault fault)
{
    m_state = State::Failed;
    m_fault = fault;
    m_body.clear();
    m_line.clear();
}

void HttpAnswer::complete()
{
    m_state = State::Complete;
    m_line.clear();
}
