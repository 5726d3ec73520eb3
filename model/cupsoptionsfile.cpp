/*
 * Reads CUPS options-file text the way libcups does. A line is split into a keyword and a value
 * after comment handling; Dest and Default lines become Entry values, and their option text goes
 * through cupsParseOptions with the names lower-cased. OwnLines takes a file in pieces that may
 * break inside a line. For one printer it keeps both what each piece gives alone and what the
 * joined line gives, which lets PrinterOptions::cut name the options a long line loses. An outline
 * reduces every other entry to its kind and names.
 */
#include "cupsoptionsfile_p.h"

#include <cups/cups.h>

// The file's grammar: its lines, entries and options as libcups reads them.

namespace CupsOptionsFile {
namespace detail {

namespace {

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
    // Only the first "#" is examined. When a backslash stands before it, that backslash goes and
    // every "#" stays as text, so "Dest p a=1\#2 # c" keeps the value "p a=1#2 # c".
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
    // The word ends at the first blank and the value is trimmed at both ends, so "  Dest  p  a=1
    // " gives the word "Dest" and the value "p  a=1".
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

} // namespace

// Lowers only ASCII letters; every other byte, UTF-8 bytes included, is kept as it is.
QByteArray lowered(const QByteArray &bytes)
{
    QByteArray lower = bytes;
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return lower;
}

// Keeps libcups's order so that a caller can apply the values in turn. The list libcups allocates
// is freed before returning.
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

// A cheap test run before the full parse. After leading blanks the line must begin with "dest" or
// "default" in any ASCII case. When `name` is given, it must follow one or more blanks, matched
// only as a prefix, so "Dest printer2" passes for "printer" and entryOf and key() settle the exact
// match. Only the line's letters are lowered, so `name` must already be lower-case.
bool mayBeEntry(const QByteArray &raw, const QByteArray &name)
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

// For example, "Dest Office/Draft sides=one-sided" gives the name "Office", the instance "Draft"
// and the options "sides=one-sided". A line of any other keyword, or one with no value, keeps only
// `line`.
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

namespace {

// Unlike addParsed, this keeps values as bytes. `spelled` keeps, for each lower-cased name, the
// spelling of the last occurrence.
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
    // Every other entry keeps only its kind and names, with its options dropped, so a line written
    // "DEST p a=1" comes out as "Dest p".
    QByteArray line = entry.isDefault ? QByteArrayLiteral("Default ") : QByteArrayLiteral("Dest ");
    line += entry.name;
    if (entry.hasInstance)
        line += '/' + entry.instance;
    return line;
}

} // namespace

// Returns false only when the line, counted with its newline, would take `text` over `cap`: with 6
// bytes held, "Dest p" and a cap of 10, 6 + 6 + 1 = 13 is over. A line that is no entry adds
// nothing and returns true.
bool addOutlineLine(const QByteArray &raw, const QByteArray &own, QByteArray *text, qint64 cap)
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

OwnLines::OwnLines(const QString &printer, PrinterOptions *options)
    : m_own(lowered(printer.toUtf8())), m_options(options)
{
}

// Each call gets one piece of a line, and `cut` says the line continues in the next piece. Every
// piece that names the printer is parsed on its own into `held`, as libcups reads it. A piece that
// continues an earlier line never starts one of the printer's lines. The pieces of the printer's
// lines are joined in m_line and parsed into `whole` when the last piece arrives.
void OwnLines::take(const QByteArray &raw, bool cut)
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
    // m_line stops growing once it reaches maxBytes. The piece that crosses the limit is added
    // whole, later pieces are dropped, and the parse still runs at the line's end.
    if (m_line.size() < maxBytes)
        m_line += raw;
    m_going = cut;
    if (!m_going) {
        addRaw(entryOf(m_line, true).options, &m_options->whole, &m_options->spelled);
        m_line.clear();
    }
}

} // namespace detail

using namespace detail;

QString Entry::label() const
{
    return QString::fromUtf8(hasInstance ? name + '/' + instance : name);
}

// Lower-cases both the name and the instance, so "Office" and "OFFICE" match, but "office/" and
// "office" differ.
QByteArray Entry::key() const
{
    return hasInstance ? lowered(name) + '/' + lowered(instance) : lowered(name);
}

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

// For example, whole {a: "1", b: "2"} with held {a: "1"} gives only b's spelling. A name whose
// value differs between the two also counts. Sorting makes the result independent of QHash's
// order.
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

} // namespace CupsOptionsFile
