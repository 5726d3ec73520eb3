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

// The raw lines: LF, CR or CR LF ends one, as libcups splits them.
QList<QByteArray> rawLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    int start = 0;
    int i = 0;
    const int size = text.size();
    while (i < size) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.append(text.mid(start, i - start));
            i += (c == '\r' && i + 1 < size && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else if (i - start == kLineBytes) {
            lines.append(text.mid(start, i - start));
            start = i;
        } else {
            ++i;
        }
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

// One line as libcups's configuration reader gives it: the first "#" starts a
// comment unless a backslash stands before it (then only that backslash
// goes); blanks around are dropped; the first word, then the value.
void confLine(QByteArray line, QByteArray *word, QByteArray *value)
{
    const int hash = line.indexOf('#');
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

// An entry's options as libcups parses them.
QHash<QString, QString> parsed(const QByteArray &options)
{
    QHash<QString, QString> values;
    cups_option_t *list = nullptr;
    const int count = cupsParseOptions(options.constData(), 0, &list);
    for (int i = 0; i < count; ++i)
        values.insert(QString::fromUtf8(list[i].name).toLower(), QString::fromUtf8(list[i].value));
    cupsFreeOptions(count, list);
    return values;
}

// What a set of lines gives one destination: its options merged line by
// line, and whether any of them names it the default.
struct Held
{
    QHash<QString, QString> options;
    bool present = false;
};

QHash<QByteArray, Held> heldByKey(const QList<Entry> &list)
{
    QHash<QByteArray, Held> held;
    for (const Entry &entry : list) {
        if (entry.name.isEmpty())
            continue;
        Held &one = held[entry.key()];
        one.present = true;
        const QHash<QString, QString> values = parsed(entry.options);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            one.options.insert(it.key(), it.value());
    }
    return held;
}

// The destination the file makes the default: the last "Default" line's.
QByteArray defaultKey(const QList<Entry> &list)
{
    QByteArray key;
    for (const Entry &entry : list) {
        if (!entry.name.isEmpty() && entry.isDefault)
            key = entry.key();
    }
    return key;
}

QByteArray asKind(const Entry &entry, bool isDefault)
{
    if (entry.isDefault == isDefault)
        return entry.line;
    QByteArray line = isDefault ? QByteArrayLiteral("Default ") : QByteArrayLiteral("Dest ");
    line += entry.name;
    if (!entry.instance.isEmpty())
        line += '/' + entry.instance;
    if (!entry.options.isEmpty())
        line += ' ' + entry.options;
    return line;
}

QString reasonText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString Entry::label() const
{
    return QString::fromUtf8(instance.isEmpty() ? name : name + '/' + instance);
}

QByteArray Entry::key() const
{
    return lowered(name) + '/' + lowered(instance);
}

QList<Entry> entries(const QByteArray &text)
{
    QList<Entry> list;
    for (const QByteArray &raw : rawLines(text)) {
        Entry entry;
        entry.line = raw;
        QByteArray word;
        QByteArray value;
        confLine(raw, &word, &value);
        const QByteArray kind = lowered(word);
        if ((kind == "dest" || kind == "default") && !value.isEmpty()) {
            int nameEnd = 0;
            while (nameEnd < value.size() && !isSpace(value[nameEnd]) && value[nameEnd] != '/')
                ++nameEnd;
            entry.name = value.left(nameEnd);
            int rest = nameEnd;
            if (rest < value.size() && value[rest] == '/') {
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
            if (entry.name.isEmpty())
                entry.instance.clear();
        }
        list.append(entry);
    }
    return list;
}

void addOptions(const QByteArray &text, const QString &printer, QHash<QString, QString> *options)
{
    const QByteArray wanted = lowered(printer.toUtf8()) + '/';
    for (const Entry &entry : entries(text)) {
        if (entry.name.isEmpty() || entry.key() != wanted)
            continue;
        const QHash<QString, QString> values = parsed(entry.options);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            options->insert(it.key(), it.value());
    }
}

QByteArray restored(const QByteArray &before, const QByteArray &after, const QString &printer, QStringList *lost)
{
    const QByteArray own = lowered(printer.toUtf8()) + '/';
    const QList<Entry> was = entries(before);
    const QList<Entry> now = entries(after);
    const QHash<QByteArray, Held> wasHeld = heldByKey(was);
    const QHash<QByteArray, Held> nowHeld = heldByKey(now);
    const QByteArray wasDefault = defaultKey(was);
    const bool defaultLost = !wasDefault.isEmpty() && wasDefault != defaultKey(now);

    // A destination lost something when a value it held is gone or another;
    // one it gained (an instance takes its printer's new values) is no loss.
    QStringList missing;
    QSet<QByteArray> lostKeys;
    for (const Entry &entry : was) {
        if (entry.name.isEmpty() || entry.key() == own || lostKeys.contains(entry.key()))
            continue;
        const Held &then = wasHeld[entry.key()];
        const Held found = nowHeld.value(entry.key());
        bool kept = found.present;
        for (auto it = then.options.cbegin(); kept && it != then.options.cend(); ++it)
            kept = found.options.value(it.key(), QString()) == it.value() && found.options.contains(it.key());
        if (!kept || (defaultLost && entry.key() == wasDefault)) {
            lostKeys.insert(entry.key());
            missing.append(entry.label());
        }
    }
    if (defaultLost && wasDefault != own && !lostKeys.contains(wasDefault))
        lostKeys.insert(wasDefault);
    if (lost)
        *lost = missing;
    if (missing.isEmpty() && !(defaultLost && wasDefault == own))
        return QByteArray();

    // The file in its old order: a destination that lost something gets its
    // old lines back, every other one (the printer written included) keeps
    // what lpoptions wrote, and what it added goes at the end. Only the old
    // default stays the default.
    QList<QByteArray> lines;
    QSet<QByteArray> done;
    auto nowLines = [&](const QByteArray &key) {
        bool any = false;
        for (const Entry &entry : now) {
            if (entry.name.isEmpty() || entry.key() != key)
                continue;
            any = true;
            lines.append(defaultLost ? asKind(entry, key == wasDefault) : entry.line);
        }
        if (!any && defaultLost && key == wasDefault)
            lines.append("Default " + printer.toUtf8());
    };
    for (const Entry &entry : was) {
        if (entry.name.isEmpty()) {
            lines.append(entry.line);
            continue;
        }
        const QByteArray key = entry.key();
        if (lostKeys.contains(key) && key != own) {
            lines.append(entry.line);
            continue;
        }
        if (done.contains(key))
            continue;
        done.insert(key);
        nowLines(key);
    }
    if (!done.contains(own)) {
        done.insert(own);
        nowLines(own);
    }
    for (const Entry &entry : now) {
        if (entry.name.isEmpty() || done.contains(entry.key()) || lostKeys.contains(entry.key()))
            continue;
        lines.append(defaultLost ? asKind(entry, false) : entry.line);
    }
    QByteArray text;
    for (const QByteArray &line : qAsConst(lines))
        text += line + '\n';
    return text;
}

Read read(const QString &path, QByteArray *text)
{
    text->clear();
    const QByteArray name = QFile::encodeName(path);
    // Opening a FIFO for reading without O_NONBLOCK waits for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? Read::Missing : Read::Unreadable;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return Read::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Read::NotRegular;
    }
    QByteArray bytes;
    char buffer[65536];
    while (bytes.size() < maxBytes) {
        const ssize_t got = ::read(fd, buffer, size_t(qMin<qint64>(sizeof buffer, maxBytes - bytes.size())));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return Read::Unreadable;
        }
        if (got == 0)
            break;
        bytes.append(buffer, int(got));
    }
    ::close(fd);
    *text = bytes;
    return Read::Regular;
}

bool write(const QString &path, const QByteArray &text, bool ownerOnly, QString *why)
{
    auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Through a link as libcups writes: the file it points to is replaced.
    QByteArray target = QFile::encodeName(path);
    char resolved[PATH_MAX];
    if (::realpath(target.constData(), resolved))
        target = resolved;
    mode_t mode = 0644 & ~[] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }();
    struct stat st;
    if (::stat(target.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail(reasonText(EINVAL));
        if (st.st_uid != ::geteuid())
            return fail(reasonText(EPERM));
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return fail(reasonText(errno));
    }
    if (ownerOnly)
        mode &= 0700;
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(reasonText(errno));
    const bool written = ::fchmod(fd, mode) == 0 && UserFiles::writeAll(fd, text) && ::fsync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.constData());
        return fail(reasonText(written ? errno : error));
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int renameError = errno;
        ::unlink(temp.constData());
        return fail(reasonText(renameError));
    }
    return true;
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
