#include "cupsoptionsfile.h"

#include "userfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cups/cups.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CupsOptionsFile {

namespace {

bool isSpace(char c)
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

QList<QByteArray> rawLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    splitLines(text.constData(), text.size(), true,
               [&](int start, int end, bool) { lines.append(text.mid(start, end - start)); });
    return lines;
}

// One line as libcups's configuration reader gives it: the first "#" starts a
// comment unless a backslash stands before it (then only that backslash
// goes); blanks around are dropped; the first word, then the value. Without
// `comments`, as the line's writer meant it: every "#" is text.
void confLine(QByteArray line, QByteArray *word, QByteArray *value, bool comments = true)
{
    const int hash = comments ? line.indexOf('#') : -1;
    if (hash >= 0) {
        if (hash > 0 && line[hash - 1] == '\\') {
            line.remove(hash - 1, 1);
        } else {
            int end = hash;
            while (end > 0 && isSpace(line[end - 1]))
                --end;
            line.truncate(end);
        }
    }
    int from = 0;
    while (from < line.size() && isSpace(line[from]))
        ++from;
    int wordEnd = from;
    while (wordEnd < line.size() && !isSpace(line[wordEnd]))
        ++wordEnd;
    *word = line.mid(from, wordEnd - from);
    int valueStart = wordEnd;
    while (valueStart < line.size() && isSpace(line[valueStart]))
        ++valueStart;
    int valueEnd = line.size();
    while (valueEnd > valueStart && isSpace(line[valueEnd - 1]))
        --valueEnd;
    *value = line.mid(valueStart, valueEnd - valueStart);
}

QByteArray lowered(const QByteArray &bytes)
{
    QByteArray lower = bytes;
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return lower;
}

// An entry's options as libcups parses them, in their order.
QList<QPair<QString, QString>> parsedInOrder(const QByteArray &options)
{
    QList<QPair<QString, QString>> values;
    cups_option_t *list = nullptr;
    const int count = cupsParseOptions(options.constData(), 0, &list);
    for (int i = 0; i < count; ++i)
        values.append({QString::fromUtf8(list[i].name).toLower(), QString::fromUtf8(list[i].value)});
    cupsFreeOptions(count, list);
    return values;
}

QHash<QString, QString> parsed(const QByteArray &options)
{
    QHash<QString, QString> values;
    CupsOptionsFile::addParsed(options, &values);
    return values;
}

// Options as a file line gives them back through the configuration reader
// and the option parser: plain, or quoted with the parser's escapes, and a
// "#" with one more backslash, which the reader takes away.
QByteArray optionText(const QString &name, const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    bool plain = !bytes.isEmpty();
    for (const char c : bytes)
        plain = plain && !isSpace(c) && !std::strchr("\\\"'{}#=,", c) && c != '\0';
    QByteArray text = name.toUtf8() + '=';
    if (plain)
        return text + bytes;
    text += '"';
    for (const char c : bytes) {
        if (c == '\\' || c == '"')
            text += '\\';
        else if (c == '#')
            text += "\\\\";
        text += c;
    }
    return text + '"';
}

// The line an entry is written as: its kind, its name, its options, and
// `extra` after them.
QByteArray lineOf(const Entry &entry, bool isDefault, const QByteArray &extra = QByteArray())
{
    if (entry.isDefault == isDefault && extra.isEmpty())
        return entry.line;
    QByteArray line = isDefault ? QByteArrayLiteral("Default ") : QByteArrayLiteral("Dest ");
    line += entry.name;
    if (entry.hasInstance)
        line += '/' + entry.instance;
    for (const QByteArray &part : {entry.options, extra}) {
        if (!part.isEmpty())
            line += ' ' + part;
    }
    return line;
}

QString reasonText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString Entry::label() const
{
    return QString::fromUtf8(hasInstance ? name + '/' + instance : name);
}

QByteArray Entry::key() const
{
    return hasInstance ? lowered(name) + '/' + lowered(instance) : lowered(name);
}

namespace {

// Whether a raw line may be an entry at all ("dest" or "default" first,
// after blanks), told without a copy: most lines of a large file are not
// the ones looked for, or no entry.
// With `name` (lower-cased), whether it may be an entry of that
// destination: a queue's name holds no "#", so the bytes as written start
// with it.
bool mayBeEntry(const QByteArray &raw, const QByteArray &name = QByteArray())
{
    int at = 0;
    while (at < raw.size() && isSpace(raw[at]))
        ++at;
    auto startsWith = [&](const char *word, int length) {
        if (raw.size() - at < length)
            return false;
        for (int i = 0; i < length; ++i) {
            const char c = raw[at + i];
            if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != word[i])
                return false;
        }
        return true;
    };
    int kind = startsWith("dest", 4) ? 4 : startsWith("default", 7) ? 7 : 0;
    if (!kind || name.isEmpty())
        return kind > 0;
    at += kind;
    if (at >= raw.size() || !isSpace(raw[at]))
        return false;
    while (at < raw.size() && isSpace(raw[at]))
        ++at;
    return startsWith(name.constData(), name.size());
}

Entry entryOf(const QByteArray &raw, bool comments)
{
    Entry entry;
    entry.line = raw;
    QByteArray word;
    QByteArray value;
    confLine(raw, &word, &value, comments);
    const QByteArray kind = lowered(word);
    if ((kind == "dest" || kind == "default") && !value.isEmpty()) {
        int nameEnd = 0;
        while (nameEnd < value.size() && !isSpace(value[nameEnd]) && value[nameEnd] != '/')
            ++nameEnd;
        entry.name = value.left(nameEnd);
        int rest = nameEnd;
        // "name/" names an instance too, one called "".
        if (rest < value.size() && value[rest] == '/') {
            entry.hasInstance = true;
            int instanceEnd = ++rest;
            while (instanceEnd < value.size() && !isSpace(value[instanceEnd]))
                ++instanceEnd;
            entry.instance = value.mid(rest, instanceEnd - rest);
            rest = instanceEnd;
        }
        // libcups ends the name at one blank and parses what follows.
        if (rest < value.size())
            ++rest;
        entry.options = value.mid(rest);
        entry.isDefault = kind == "default";
        // A line "Dest /x" names nothing libcups could find.
        if (entry.name.isEmpty()) {
            entry.instance.clear();
            entry.hasInstance = false;
        }
    }
    return entry;
}

QList<Entry> entriesOf(const QByteArray &text, bool comments)
{
    QList<Entry> list;
    for (const QByteArray &raw : rawLines(text))
        list.append(entryOf(raw, comments));
    return list;
}

// lpoptions writes back a value holding "#" without the backslash that kept
// it from starting a comment: a line it only rewrote so reads cut short,
// though it holds what the line held before.
bool onlyHashLost(const Entry &was, const Entry &now)
{
    if (was.isDefault != now.isDefault || was.line == now.line || !now.line.contains('#'))
        return false;
    const QHash<QString, QString> before = parsed(was.options);
    return parsed(now.options) != before && parsed(entriesOf(now.line, false).value(0).options) == before;
}

} // namespace

QList<Entry> entries(const QByteArray &text)
{
    return entriesOf(text, true);
}

void addParsed(const QByteArray &options, QHash<QString, QString> *values)
{
    for (const auto &option : parsedInOrder(options))
        values->insert(option.first, option.second);
}

void addOptions(const QByteArray &text, const QString &printer, QHash<QString, QString> *options)
{
    const QByteArray wanted = lowered(printer.toUtf8());
    for (const Entry &entry : entries(text)) {
        if (!entry.name.isEmpty() && entry.key() == wanted)
            addParsed(entry.options, options);
    }
}

QByteArray restored(const Run &run, QStringList *putBack, QStringList *lost)
{
    if (putBack)
        putBack->clear();
    if (lost)
        lost->clear();
    const QByteArray own = lowered(run.printer.toUtf8());
    const QList<Entry> was = entries(run.before);
    const QList<Entry> now = entries(run.after);

    // Each destination's lines after the run, and what the run left.
    QHash<QByteArray, QList<int>> nowAt;
    bool nowDefault = false;
    bool othersNow = false;
    for (int i = 0; i < now.size(); ++i) {
        const Entry &entry = now[i];
        if (entry.name.isEmpty())
            continue;
        nowAt[entry.key()].append(i);
        nowDefault = nowDefault || entry.isDefault;
        othersNow = othersNow || entry.key() != own;
    }
    bool changed = false;
    if (run.printerGone)
        changed = nowAt.remove(own) > 0;

    int wasDefault = -1;
    bool othersWas = false;
    QHash<QByteArray, QList<int>> wasAt;
    QList<QPair<QString, QString>> ownWas;
    QHash<QString, int> ownWasAt;
    for (int i = 0; i < was.size(); ++i) {
        const Entry &entry = was[i];
        if (entry.name.isEmpty())
            continue;
        if (entry.isDefault)
            wasDefault = i;
        wasAt[entry.key()].append(i);
        if (entry.key() != own) {
            othersWas = true;
            continue;
        }
        for (const auto &option : parsedInOrder(entry.options)) {
            const auto at = ownWasAt.constFind(option.first);
            if (at == ownWasAt.cend()) {
                ownWasAt.insert(option.first, ownWas.size());
                ownWas.append(option);
            } else {
                ownWas[*at].second = option.second;
            }
        }
    }

    // The printer's options the run did not set and its lines no longer hold.
    QByteArray ownExtra;
    bool ownLost = false;
    bool ownUnwritable = false;
    if (nowAt.contains(own)) {
        QSet<QString> ownNow;
        for (int i : nowAt.value(own)) {
            const QHash<QString, QString> values = parsed(now[i].options);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                ownNow.insert(it.key());
        }
        for (const auto &option : qAsConst(ownWas)) {
            if (run.written.contains(option.first) || ownNow.contains(option.first))
                continue;
            ownLost = true;
            const QByteArray text = optionText(option.first, option.second);
            // Only what reads back as it was is put back.
            const QList<Entry> check = entries("Dest x " + text);
            if (parsed(check.value(0).options).value(option.first, QString()) != option.second) {
                ownUnwritable = true;
                continue;
            }
            ownExtra += (ownExtra.isEmpty() ? "" : " ") + text;
        }
    }
    // lpoptions' listing failed: it wrote the file from the printer alone.
    const bool listingLost = run.cutShort || (!othersNow && (othersWas || ownLost));
    QHash<QByteArray, bool> knownNames;
    auto dropped = [&](const Entry &entry) {
        if (listingLost)
            return true;
        const QByteArray name = lowered(entry.name);
        if (run.printerGone && name == own)
            return true;
        auto found = knownNames.constFind(name);
        if (found == knownNames.cend())
            found = knownNames.insert(name, run.known && run.known(name));
        return !*found;
    };
    const QByteArray defaultKey = wasDefault >= 0 ? was[wasDefault].key() : QByteArray();
    const bool defaultBack = wasDefault >= 0 && !nowDefault && dropped(was[wasDefault]);

    QList<QByteArray> lines;
    QSet<QByteArray> emitted;
    QSet<QByteArray> labelled;
    QStringList labels;
    auto label = [&](const Entry &entry) {
        if (!labelled.contains(entry.key())) {
            labelled.insert(entry.key());
            labels.append(entry.label());
        }
    };
    auto emitNow = [&](const QByteArray &key) {
        emitted.insert(key);
        const QList<int> at = nowAt.value(key);
        const QList<int> wasLines = wasAt.value(key);
        for (int n = 0; n < at.size(); ++n) {
            const Entry &entry = now[at[n]];
            const bool makeDefault = n == 0 && defaultBack && key == defaultKey && !entry.isDefault;
            // The run's own printer gets its "#" escaped on the command line.
            if (key != own && n < wasLines.size() && onlyHashLost(was[wasLines[n]], entry)) {
                changed = true;
                label(entry);
                lines.append(lineOf(was[wasLines[n]], entry.isDefault || makeDefault));
                continue;
            }
            const QByteArray extra = n == 0 && key == own ? ownExtra : QByteArray();
            if (makeDefault || !extra.isEmpty()) {
                changed = true;
                label(entry);
            }
            lines.append(lineOf(entry, entry.isDefault || makeDefault, extra));
        }
    };
    for (const Entry &entry : was) {
        if (entry.name.isEmpty()) {
            lines.append(entry.line);
            continue;
        }
        const QByteArray key = entry.key();
        if (nowAt.contains(key)) {
            if (!emitted.contains(key))
                emitNow(key);
            continue;
        }
        if (!dropped(entry))
            continue;
        // Only the old default is the default again, and only where no other is now.
        lines.append(lineOf(entry, entry.isDefault && defaultBack && key == defaultKey));
        changed = true;
        label(entry);
    }
    for (const Entry &entry : now) {
        if (!entry.name.isEmpty() && !emitted.contains(entry.key()) && nowAt.contains(entry.key()))
            emitNow(entry.key());
    }
    if (putBack)
        *putBack = labels;
    if (lost && ownUnwritable)
        lost->append(run.printer);
    if (!changed)
        return QByteArray();
    QByteArray text;
    int size = 0;
    for (const QByteArray &line : qAsConst(lines))
        size += line.size() + 1;
    text.reserve(size);
    for (const QByteArray &line : qAsConst(lines))
        text += line + '\n';
    return text;
}

namespace {

// Hands each chunk read from fd to take until the end, a read error (false)
// or take's refusal.
bool readChunks(int fd, const std::function<bool(const char *, int)> &take)
{
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (!take(chunk, int(got)))
            return true;
    }
}

// Opens a regular file for reading, links followed; a FIFO or a device
// never waits.
Read openRegular(const QString &path, int *fd)
{
    *fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (*fd < 0)
        return errno == ENOENT ? Read::Missing : Read::Unreadable;
    struct stat st;
    const bool seen = ::fstat(*fd, &st) == 0;
    if (!seen || !S_ISREG(st.st_mode)) {
        ::close(*fd);
        *fd = -1;
        return seen ? Read::NotRegular : Read::Unreadable;
    }
    return Read::Regular;
}

// Each raw line of the file in turn, as libcups splits them, with whether
// it was cut at libcups' line length; only a line's worth is held at once.
Read eachLine(const QString &path, const std::function<void(const QByteArray &, bool)> &visit)
{
    int fd = -1;
    const Read opened = openRegular(path, &fd);
    if (opened != Read::Regular)
        return opened;
    QByteArray buffer;
    auto take = [&](bool atEnd) {
        const int used = splitLines(buffer.constData(), buffer.size(), atEnd, [&](int start, int end, bool cut) {
            visit(QByteArray::fromRawData(buffer.constData() + start, end - start), cut);
        });
        buffer.remove(0, used);
    };
    const bool whole = readChunks(fd, [&](const char *chunk, int size) {
        buffer.append(chunk, size);
        if (buffer.size() >= 1024 * 1024)
            take(false);
        return true;
    });
    ::close(fd);
    if (!whole)
        return Read::Unreadable;
    take(true);
    return Read::Regular;
}

void addRaw(const QByteArray &options, QHash<QString, QByteArray> *values,
            QHash<QString, QString> *spelled = nullptr)
{
    cups_option_t *list = nullptr;
    const int count = cupsParseOptions(options.constData(), 0, &list);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(list[i].name);
        values->insert(name.toLower(), QByteArray(list[i].value));
        if (spelled)
            spelled->insert(name.toLower(), name);
    }
    cupsFreeOptions(count, list);
}

// The line an outline gives an entry: its kind and its names.
QByteArray outlineOf(const Entry &entry, const QByteArray &own)
{
    if (entry.name.isEmpty())
        return QByteArray();
    // The printer's own lines, and lines with "#" (lpoptions writes it back
    // bare), stay whole: restored() compares their options.
    if (entry.key() == own || entry.line.contains('#'))
        return entry.line;
    QByteArray line = entry.isDefault ? QByteArrayLiteral("Default ") : QByteArrayLiteral("Dest ");
    line += entry.name;
    if (entry.hasInstance)
        line += '/' + entry.instance;
    return line;
}

// Adds to an outline the line it gives a raw line of the file, if any;
// false, adding nothing, once the outline would pass `cap`.
bool addOutlineLine(const QByteArray &raw, const QByteArray &own, QByteArray *text, qint64 cap = maxBytes)
{
    if (!mayBeEntry(raw))
        return true;
    const QByteArray line = outlineOf(entryOf(raw, true), own);
    if (line.isEmpty())
        return true;
    if (text->size() + line.size() + 1 > cap)
        return false;
    *text += line + '\n';
    return true;
}

} // namespace

QStringList PrinterOptions::cut() const
{
    QStringList names;
    for (auto it = whole.cbegin(); it != whole.cend(); ++it) {
        const auto found = held.constFind(it.key());
        if (found == held.cend() || *found != it.value())
            names.append(spelled.value(it.key(), it.key()));
    }
    names.sort();
    return names;
}

namespace {

// The printer's own lines, fed one raw line at a time: as libcups reads
// them, and as written, cut pieces joined again.
class OwnLines
{
public:
    OwnLines(const QString &printer, PrinterOptions *options)
        : m_own(lowered(printer.toUtf8())), m_options(options)
    {
    }
    void take(const QByteArray &raw, bool cut)
    {
        const bool piece = m_continued;
        m_continued = cut;
        if (!m_going && !mayBeEntry(raw, m_own))
            return;
        const Entry entry = entryOf(raw, true);
        if (!entry.name.isEmpty() && entry.key() == m_own)
            addRaw(entry.options, &m_options->held);
        if (!m_going) {
            if (piece || entry.name.isEmpty() || entry.key() != m_own)
                return;
            m_line.clear();
        }
        if (m_line.size() < maxBytes)
            m_line += raw;
        m_going = cut;
        if (!m_going) {
            addRaw(entryOf(m_line, true).options, &m_options->whole, &m_options->spelled);
            m_line.clear();
        }
    }

private:
    const QByteArray m_own;
    PrinterOptions *const m_options;
    QByteArray m_line;
    bool m_going = false;
    bool m_continued = false;
};

} // namespace

Read printerOptions(const QString &path, const QString &printer, PrinterOptions *options)
{
    OwnLines own(printer, options);
    return eachLine(path, [&own](const QByteArray &raw, bool cut) { own.take(raw, cut); });
}

PrinterOptions printerOptions(const QByteArray &text, const QString &printer)
{
    PrinterOptions options;
    OwnLines own(printer, &options);
    splitLines(text.constData(), text.size(), true, [&](int start, int end, bool cut) {
        own.take(QByteArray::fromRawData(text.constData() + start, end - start), cut);
    });
    return options;
}

QByteArray outline(const QByteArray &text, const QString &printer)
{
    const QByteArray own = lowered(printer.toUtf8());
    QByteArray lines;
    // Held already: no cap.
    splitLines(text.constData(), text.size(), true, [&](int start, int end, bool) {
        addOutlineLine(QByteArray::fromRawData(text.constData() + start, end - start), own, &lines,
                       std::numeric_limits<qint64>::max());
    });
    return lines;
}

Read outline(const QString &path, const QString &printer, QByteArray *text, PrinterOptions *options)
{
    text->clear();
    const QByteArray own = lowered(printer.toUtf8());
    PrinterOptions ignored;
    OwnLines ownLines(printer, options ? options : &ignored);
    bool over = false;
    const Read got = eachLine(path, [&](const QByteArray &raw, bool cut) {
        if (options)
            ownLines.take(raw, cut);
        if (!over)
            over = !addOutlineLine(raw, own, text);
    });
    if (got == Read::Regular && over) {
        text->clear();
        return Read::TooLarge;
    }
    return got;
}

Read read(const QString &path, QByteArray *text)
{
    text->clear();
    int fd = -1;
    const Read opened = openRegular(path, &fd);
    if (opened != Read::Regular)
        return opened;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return Read::Unreadable;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        return Read::TooLarge;
    }
    QByteArray bytes;
    bytes.reserve(int(st.st_size));
    bool grown = false;
    const bool whole = readChunks(fd, [&](const char *chunk, int size) {
        // Grown meanwhile past what we read whole.
        grown = bytes.size() + qint64(size) > maxBytes;
        if (!grown)
            bytes.append(chunk, size);
        return !grown;
    });
    ::close(fd);
    if (grown)
        return Read::TooLarge;
    if (!whole)
        return Read::Unreadable;
    *text = bytes;
    return Read::Regular;
}

namespace {

// The process's file mode mask, read without setting it: umask() would
// change it for every thread meanwhile.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:"))
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8) & 0777);
        }
    }
    return 022;
}

void syncFolder(const QByteArray &file)
{
    const int slash = file.lastIndexOf('/');
    const QByteArray dir = slash <= 0 ? QByteArray("/") : file.left(slash);
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The new text over the old file itself; libcups passes over the blank
// lines it may pad with. The old text is read first: a failed write puts it
// back.
bool writeInPlace(int fd, const QByteArray &text)
{
    QByteArray old;
    return UserFiles::readAll(fd, &old) && UserFiles::rewriteInPlace(fd, old, text);
}

} // namespace

bool write(const QString &path, const QByteArray &text, bool ownerOnly, QString *why)
{
    auto fail = [why](int error) {
        if (why)
            *why = reasonText(error);
        return false;
    };
    // Through a link as libcups writes: the file it points to is replaced.
    QByteArray target = QFile::encodeName(path);
    char resolved[PATH_MAX];
    if (::realpath(target.constData(), resolved))
        target = resolved;
    const int fd = ::open(target.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno != ENOENT)
        return fail(errno);
    struct stat st;
    mode_t mode = 0666 & ~currentUmask();
    if (fd >= 0) {
        const bool seen = ::fstat(fd, &st) == 0;
        if (!seen || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            const int error = !seen ? errno : !S_ISREG(st.st_mode) ? EINVAL : EPERM;
            ::close(fd);
            return fail(error);
        }
        mode = st.st_mode & 07777;
    }
    if (ownerOnly)
        mode &= 0700;
    // Other hard links keep seeing the file only when it is changed in place.
    int tempFd = -1;
    QByteArray temp = target + ".XXXXXX";
    if (fd < 0 || st.st_nlink == 1)
        tempFd = ::mkostemp(temp.data(), O_CLOEXEC);
    auto inPlace = [&] {
        const bool done = (!ownerOnly || ::fchmod(fd, mode) == 0) && writeInPlace(fd, text);
        const int writeError = errno;
        ::close(fd);
        return done || fail(writeError);
    };
    if (tempFd < 0) {
        const int error = errno;
        // A folder that takes no new file (lpoptions writes in place there).
        if (fd < 0)
            return fail(error);
        return inPlace();
    }
    const bool written = ::fchmod(tempFd, mode) == 0 && UserFiles::writeAll(tempFd, text) && ::fsync(tempFd) == 0;
    int error = written ? 0 : errno;
    if (::close(tempFd) != 0 && written)
        error = errno;
    if (error != 0) {
        ::unlink(temp.constData());
        // No room for a second copy beside the old file: the old one itself
        // may still take the text.
        if (fd >= 0 && (error == ENOSPC || error == EDQUOT))
            return inPlace();
        if (fd >= 0)
            ::close(fd);
        return fail(error);
    }
    if (fd >= 0)
        ::close(fd);
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int renameError = errno;
        ::unlink(temp.constData());
        return fail(renameError);
    }
    syncFolder(target);
    return true;
}

void removeLeftovers(const QString &path)
{
    QByteArray target = QFile::encodeName(path);
    char resolved[PATH_MAX];
    if (::realpath(target.constData(), resolved))
        target = resolved;
    const int slash = target.lastIndexOf('/');
    if (slash < 0)
        return;
    const QByteArray file = target.mid(slash + 1);
    UserFiles::removeTemporaries(QFile::decodeName(target.left(slash)),
                                 [&file](const QByteArray &name) { return name == file; });
}

bool makeOwnerOnly(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
        && ((st.st_mode & 077) == 0 || ::fchmod(fd, st.st_mode & 07700) == 0);
    ::close(fd);
    return ok;
}

} // namespace CupsOptionsFile
