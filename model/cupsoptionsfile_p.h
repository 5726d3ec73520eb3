#pragma once

// The grammar of a CUPS options file as libcups reads it, shared by the
// file's mend and its reading and writing; not for use elsewhere.

#include "cupsoptionsfile.h"

#include <QPair>

#include <cstring>
#include <limits>

namespace CupsOptionsFile {
namespace detail {

inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// libcups reads a line into 8192 bytes: a longer one goes on as the next.
constexpr int kLineBytes = 8191;

// Calls `line(start, end, cut)` for each raw line of `size` bytes at
// `begin`: LF, CR or CR LF ends one, and one of kLineBytes without an end
// is cut there (`cut`) and goes on as the next, as libcups splits them.
// Without `atEnd` it stops before a line the bytes after `size` may still
// change; it returns where it stopped.
template <typename Line>
int splitLines(const char *begin, int size, bool atEnd, Line line)
{
    int start = 0;
    while (start < size) {
        // The line's end within the bytes libcups reads as one line.
        const int limit = qMin(size, start + kLineBytes + 1);
        const bool full = atEnd || limit == start + kLineBytes + 1;
        const char *lf = static_cast<const char *>(std::memchr(begin + start, '\n', size_t(limit - start)));
        const int lfAt = lf ? int(lf - begin) : limit;
        const char *cr = static_cast<const char *>(std::memchr(begin + start, '\r', size_t(lfAt - start)));
        if (!lf && !cr) {
            if (!full)
                break;
            const int end = qMin(size, start + kLineBytes);
            line(start, end, end - start == kLineBytes && end < size);
            start = end;
            continue;
        }
        const int end = cr ? int(cr - begin) : lfAt;
        // A CR last: whether an LF follows is not known yet.
        if (begin[end] == '\r' && end + 1 >= size && !atEnd)
            break;
        line(start, end, false);
        start = end + ((begin[end] == '\r' && end + 1 < size && begin[end + 1] == '\n') ? 2 : 1);
    }
    return start;
}

QByteArray lowered(const QByteArray &bytes);

// An entry's options as libcups parses them, in their order.
QList<QPair<QString, QString>> parsedInOrder(const QByteArray &options);
QHash<QString, QString> parsed(const QByteArray &options);

// Whether a raw line may be an entry at all ("dest" or "default" first,
// after blanks), told without a copy: most lines of a large file are not
// the ones looked for, or no entry.
// With `name` (lower-cased), whether it may be an entry of that
// destination: a queue's name holds no "#", so the bytes as written start
// with it.
bool mayBeEntry(const QByteArray &raw, const QByteArray &name = QByteArray());

// One raw line as an entry; without `comments` every "#" is text.
Entry entryOf(const QByteArray &raw, bool comments);
QList<Entry> entriesOf(const QByteArray &text, bool comments);

// Adds to an outline the line it gives a raw line of the file, if any;
// false, adding nothing, once the outline would pass `cap`.
bool addOutlineLine(const QByteArray &raw, const QByteArray &own, QByteArray *text, qint64 cap = maxBytes);

// The printer's own lines, fed one raw line at a time: as libcups reads
// them, and as written, cut pieces joined again.
class OwnLines
{
public:
    OwnLines(const QString &printer, PrinterOptions *options);
    void take(const QByteArray &raw, bool cut);

private:
    const QByteArray m_own;
    PrinterOptions *const m_options;
    QByteArray m_line;
    bool m_going = false;
    bool m_continued = false;
};

} // namespace detail
} // namespace CupsOptionsFile
