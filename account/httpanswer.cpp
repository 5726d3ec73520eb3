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

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An HTTP token: what names a coding.
bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum && (c == '\0' || !std::strchr("!#$%&'*+-.^_`|~", c)))
            return false;
    }
    return true;
}

bool hasControl(const QByteArray &text)
{
    for (const char c : text) {
        if ((uchar(c) < 0x20 && c != '\t') || c == 0x7f)
            return true;
    }
    return false;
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
            const bool chunkLine = m_part == Part::ChunkSize || m_part == Part::ChunkEnd;
            if (chunkLine && m_line.size() + used > kMaxChunkLine) {
                fail(Fault::Malformed);
                return;
            }
            // Chunk framing counts with the headers: a body cut into many
            // small chunks would otherwise cost without bound.
            if (m_framingBytes + used > m_maxHeaderBytes) {
                const bool inBody = chunkLine || m_part == Part::Trailers;
                fail(inBody ? Fault::FramingTooLarge : Fault::HeadersTooLarge);
                return;
            }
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

void HttpAnswer::closed(bool confirmed)
{
    if (m_state != State::Reading)
        return;
    if (m_part == Part::UntilClosed && confirmed)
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
    // "HTTP/1.1 200 OK"; the reason may be missing, with or without its blank.
    const bool known = line.startsWith("HTTP/1.1 ") || line.startsWith("HTTP/1.0 ");
    const QByteArray code = line.mid(9, 3);
    if (!known || !allDigits(code, 3) || code.size() != 3 || (line.size() > 12 && line.at(12) != ' ')) {
        fail(Fault::Malformed);
        return;
    }
    m_status = code.toInt();
    if (m_status < 100 || m_status > 599) {
        fail(Fault::Malformed);
        return;
    }
    m_http10 = line.at(7) == '0';
    m_part = Part::Headers;
}

void HttpAnswer::takeHeader(const QByteArray &line)
{
    // An obsolete folded continuation adds nothing we read, whatever it
    // holds: " Content-Length: 5" names no header of its own.
    if (line.startsWith(' ') || line.startsWith('\t'))
        return;
    const int colon = line.indexOf(':');
    if (colon <= 0) {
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
        // HTTP/1.0 has no transfer codings at all; two lists leave the framing unclear.
        if (m_http10 || m_transferCoded) {
            fail(Fault::Malformed);
            return;
        }
        m_transferCoded = true;
        const QList<QByteArray> codings = value.toLower().split(',');
        for (const QByteArray &coding : codings) {
            if (!isToken(coding.trimmed())) {
                fail(Fault::Malformed);
                return;
            }
        }
        // We ask for no coding but the chunked one, which only frames the
        // body; any other (gzip) is an answer we cannot read.
        if (codings.size() == 1 && codings.first().trimmed() == "chunked")
            m_chunked = true;
        else
            m_encoded = true;
    } else if (name == "content-encoding") {
        // The request asks for identity: a coded body is not text we can read.
        for (const QByteArray &coding : value.toLower().split(',')) {
            if (coding.trimmed() != "identity")
                m_encoded = true;
        }
    }
}

void HttpAnswer::headersDone()
{
    if (m_status >= 100 && m_status < 200) {
        // An interim answer; the real one follows, still within the budget.
        m_status = 0;
        m_contentLength = -1;
        m_chunked = false;
        m_transferCoded = false;
        m_encoded = false;
        m_part = Part::StatusLine;
        return;
    }
    if (m_status < 200 || m_status >= 300 || m_status == 204) {
        complete();
        return;
    }
    if (m_encoded) {
        fail(Fault::Coded);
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
    // Hex digits, then perhaps an extension we ignore, after optional blanks.
    qint64 size = 0;
    int at = 0;
    for (; at < line.size(); ++at) {
        const int digit = hexDigit(line.at(at));
        if (digit < 0)
            break;
        size = size * 16 + digit;
        if (size > m_maxBodyBytes) {
            fail(Fault::BodyTooLarge);
            return;
        }
    }
    int rest = at;
    while (rest < line.size() && (line.at(rest) == ' ' || line.at(rest) == '\t'))
        ++rest;
    const bool extension = rest < line.size() && line.at(rest) == ';';
    if (at == 0 || (rest < line.size() && !extension) || (rest > at && !extension) || hasControl(line.mid(rest))) {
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
