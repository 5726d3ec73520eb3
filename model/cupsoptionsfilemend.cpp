#include "cupsoptionsfile_p.h"

#include <QSet>
#include <QVector>

#include <cups/cups.h>

// The mend: what one lpoptions run dropped of the file, put back.

namespace CupsOptionsFile {

using namespace detail;

namespace {

// Options as a file line gives them back through the configuration reader
// and the option parser: plain, or quoted with the parser's escapes, and a
// "#" with one more backslash, which the reader takes away.
QByteArray optionText(const QString &name, const QByteArray &bytes)
{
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

// The line an entry is written as: its kind, its name, its options, the
// rest of its line past what libcups reads (`tail`), and `extra` after them.
QByteArray lineOf(const Entry &entry, bool isDefault, const QByteArray &extra = QByteArray(),
                  const QByteArray &tail = QByteArray())
{
    if (entry.isDefault == isDefault && extra.isEmpty())
        return entry.line + tail;
    QByteArray line = isDefault ? QByteArrayLiteral("Default ") : QByteArrayLiteral("Dest ");
    line += entry.name;
    if (entry.hasInstance)
        line += '/' + entry.instance;
    for (const QByteArray &part : {entry.options + tail, extra}) {
        if (!part.isEmpty())
            line += ' ' + part;
    }
    return line;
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

// An entry's options as libcups parses them, in their order, values as bytes.
QList<QPair<QString, QByteArray>> rawInOrder(const QByteArray &options)
{
    QList<QPair<QString, QByteArray>> values;
    cups_option_t *list = nullptr;
    const int count = cupsParseOptions(options.constData(), 0, &list);
    for (int i = 0; i < count; ++i)
        values.append({QString::fromUtf8(list[i].name).toLower(), QByteArray(list[i].value)});
    cupsFreeOptions(count, list);
    return values;
}

// A file's lines as libcups reads them, and for each the pieces after it
// that only go on a line longer than libcups reads (no entry starts
// there): the line is written back whole, as one line.
struct Lines
{
    QList<Entry> pieces;
    QVector<QByteArray> tail;
    QVector<bool> continues;
};

Lines linesOf(const QByteArray &text)
{
    Lines lines;
    int head = -1;
    bool cutBefore = false;
    splitLines(text.constData(), text.size(), true, [&](int start, int end, bool cut) {
        const Entry entry = entryOf(text.mid(start, end - start), true);
        const bool continues = cutBefore && head >= 0 && entry.name.isEmpty();
        if (continues)
            lines.tail[head] += entry.line;
        else
            head = lines.pieces.size();
        lines.pieces.append(entry);
        lines.tail.append(QByteArray());
        lines.continues.append(continues);
        cutBefore = cut;
    });
    return lines;
}

} // namespace

QStringList missing(const QByteArray &mended, const QByteArray &now, const QStringList &putBack)
{
    const QList<QByteArray> nowLines = now.split('\n');
    const QSet<QByteArray> held(nowLines.cbegin(), nowLines.cend());
    QHash<QByteArray, QList<QByteArray>> linesFor;
    for (const QByteArray &line : mended.split('\n')) {
        const Entry entry = entryOf(line, true);
        if (!entry.name.isEmpty())
            linesFor[lowered(entry.label().toUtf8())].append(line);
    }
    QStringList gone;
    for (const QString &label : putBack) {
        for (const QByteArray &line : linesFor.value(lowered(label.toUtf8()))) {
            if (!held.contains(line)) {
                gone.append(label);
                break;
            }
        }
    }
    return gone;
}

QByteArray restored(const Run &run, QStringList *putBack, QStringList *lost)
{
    if (putBack)
        putBack->clear();
    if (lost)
        lost->clear();
    const QByteArray own = lowered(run.printer.toUtf8());
    const Lines wasFile = linesOf(run.before);
    const Lines nowFile = linesOf(run.after);
    const QList<Entry> &was = wasFile.pieces;
    const QList<Entry> &now = nowFile.pieces;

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
    QList<QPair<QString, QByteArray>> ownWas;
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
        for (const auto &option : rawInOrder(entry.options)) {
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
            const QList<QPair<QString, QByteArray>> check = rawInOrder(entries("Dest x " + text).value(0).options);
            if (check.size() != 1 || check[0].second != option.second) {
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
                lines.append(lineOf(was[wasLines[n]], entry.isDefault || makeDefault, QByteArray(),
                                    wasFile.tail[wasLines[n]]));
                continue;
            }
            const QByteArray extra = n == 0 && key == own ? ownExtra : QByteArray();
            if (makeDefault || !extra.isEmpty()) {
                changed = true;
                label(entry);
            }
            lines.append(lineOf(entry, entry.isDefault || makeDefault, extra, nowFile.tail[at[n]]));
        }
    };
    for (int i = 0; i < was.size(); ++i) {
        const Entry &entry = was[i];
        if (wasFile.continues[i])
            continue;
        if (entry.name.isEmpty()) {
            lines.append(entry.line + wasFile.tail[i]);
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
        lines.append(lineOf(entry, entry.isDefault && defaultBack && key == defaultKey, QByteArray(), wasFile.tail[i]));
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

} // namespace CupsOptionsFile
