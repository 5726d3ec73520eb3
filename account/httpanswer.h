#pragma once

#include <QByteArray>

// Reads one HTTP/1.0 or HTTP/1.1 answer as it arrives, holding no more than
// the limits allow: the status line, header lines, chunk-size lines, the line
// ends after chunks and trailers together are cut off at `maxHeaderBytes`,
// the body at `maxBodyBytes`. Whatever a peer sends, the work per byte is
// constant and the memory bounded. It reads strictly: a three-digit status
// from 100 to 599 and chunk sizes of hex digits; anything else is Malformed.
// A 2xx body in a content or transfer coding other than identity and chunked
// (gzip, say) is well-formed HTTP that this reader does not decode: Coded.
class HttpAnswer
{
public:
    enum class State { Reading, Complete, Failed };
    enum class Fault { None, HeadersTooLarge, FramingTooLarge, BodyTooLarge, Malformed, Truncated, Coded };

    HttpAnswer(qint64 maxHeaderBytes, qint64 maxBodyBytes);

    // Takes the next bytes of the connection. Once the answer is complete or
    // failed, further bytes are ignored. An answer whose status is not 2xx is
    // complete as soon as its headers are: its body is of no use.
    void feed(const char *data, qint64 size);
    // The connection ended. A body that runs until the close ends here only
    // when `confirmed`: the peer's own close (TLS close_notify), which nobody
    // on the path can forge; a bare end of the transport may have cut it.
    void closed(bool confirmed);

    State state() const { return m_state; }
    Fault fault() const { return m_fault; }
    int status() const { return m_status; }
    const QByteArray &body() const { return m_body; }

private:
    enum class Part { StatusLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, UntilClosed };

    void takeLine(const QByteArray &line);
    void takeStatusLine(const QByteArray &line);
    void takeHeader(const QByteArray &line);
    void headersDone();
    void takeChunkSize(const QByteArray &line);
    void appendBody(const char *data, qint64 size);
    void fail(Fault fault);
    void complete();

    const qint64 m_maxHeaderBytes;
    const qint64 m_maxBodyBytes;
    State m_state = State::Reading;
    Fault m_fault = Fault::None;
    Part m_part = Part::StatusLine;
    QByteArray m_line;
    qint64 m_framingBytes = 0;
    int m_status = 0;
    qint64 m_contentLength = -1;
    bool m_chunked = false;
    bool m_transferCoded = false; // a Transfer-Encoding header was seen
    bool m_encoded = false; // a content coding other than identity
    bool m_http10 = false;
    qint64 m_left = 0; // of the body or the current chunk
    QByteArray m_body;
};
