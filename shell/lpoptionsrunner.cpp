#include "lpoptionsrunner.h"

#include "busywait.h"
#include "cupsprobe.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cups/cups.h>

namespace {

// lpoptions reads each -o argument as CUPS option text, where blanks, quotes
// and braces are syntax: escaped, every value arrives exactly as given.
QString escapedValue(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        if (c.isSpace() || c == QLatin1Char('\\') || c == QLatin1Char('"') || c == QLatin1Char('\'')
            || c == QLatin1Char('{') || c == QLatin1Char('}'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// A value that is already one whole double-quoted string of that syntax (the
// Watermark page quotes its custom text so) goes as it is: escaping it again
// would hand CUPS the quotes and backslashes themselves.
bool isQuotedOptionText(const QString &value)
{
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')))
        return false;
    for (int i = 1; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\'))
            ++i;
        else if (value[i] == QLatin1Char('"'))
            return i == value.size() - 1;
    }
    return false;
}

QString optionArgument(const QPair<QString, QString> &option)
{
    return option.first + QLatin1Char('=')
        + (isQuotedOptionText(option.second) ? option.second : escapedValue(option.second));
}

// Adds what CUPS option text gives, as libcups parses it; names as libcups
// compares them, without regard to case.
void parseInto(const QByteArray &text, QHash<QString, QString> *values)
{
    cups_option_t *parsed = nullptr;
    const int count = cupsParseOptions(text.constData(), 0, &parsed);
    for (int i = 0; i < count; ++i)
        values->insert(QString::fromUtf8(parsed[i].name).toLower(), QString::fromUtf8(parsed[i].value));
    cupsFreeOptions(count, parsed);
}

bool holdsAll(const QHash<QString, QString> &held, const QHash<QString, QString> &wanted)
{
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const auto found = held.constFind(it.key().toLower());
        if (found == held.cend() || *found != it.value())
            return false;
    }
    return true;
}

// The printer's options in the user's lpoptions file, which libcups reads last
// and lets win over the server's and the system's: every "Dest" or "Default"
// line of the printer without an instance, a later line winning.
QHash<QString, QString> userFileOptions(const QString &printer)
{
    QHash<QString, QString> options;
    const QByteArray home = qgetenv("HOME");
    if (home.isEmpty())
        return options;
    QFile file(QFile::decodeName(home) + QLatin1String("/.cups/lpoptions"));
    if (!file.open(QIODevice::ReadOnly))
        return options;
    // The user's own file; far more than lpoptions ever writes.
    const QByteArray text = file.read(4 * 1024 * 1024);
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const int kindEnd = trimmed.indexOf(' ');
        if (kindEnd < 0)
            continue;
        const QByteArray kind = trimmed.left(kindEnd).toLower();
        if (kind != "dest" && kind != "default")
            continue;
        const QByteArray rest = trimmed.mid(kindEnd).trimmed();
        int nameEnd = 0;
        while (nameEnd < rest.size() && !isspace(static_cast<unsigned char>(rest[nameEnd])))
            ++nameEnd;
        if (QString::fromUtf8(rest.left(nameEnd)).compare(printer, Qt::CaseInsensitive) != 0)
            continue;
        parseInto(rest.mid(nameEnd), &options);
    }
    return options;
}

enum class Held { Yes, No, Unknown };

// The printer's defaults as libcups gives them to any program, the server's
// merged with the lpoptions files, over a bounded connection of our own.
Held serverHolds(const QString &printer, const QHash<QString, QString> &wanted)
{
    Held held = Held::Unknown;
    BusyWait::run([&] {
        CupsConnection connection;
        if (!connection.http())
            return;
        cups_dest_t *dest = nullptr;
        {
            const CupsConnection::Operation operation(connection);
            dest = cupsGetNamedDest(connection.http(), printer.toUtf8().constData(), nullptr);
        }
        if (connection.timedOut()) {
            cupsFreeDests(dest ? 1 : 0, dest);
            return;
        }
        if (!dest) {
            // A queue CUPS no longer knows holds nothing; any other failure
            // tells nothing.
            if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
                held = Held::No;
            return;
        }
        QHash<QString, QString> options;
        for (int i = 0; i < dest->num_options; ++i)
            options.insert(QString::fromUtf8(dest->options[i].name).toLower(),
                           QString::fromUtf8(dest->options[i].value));
        cupsFreeDests(1, dest);
        held = holdsAll(options, wanted) ? Held::Yes : Held::No;
    });
    return held;
}

} // namespace

QHash<QString, QString> LpOptionsRunner::storedValues(const QList<QPair<QString, QString>> &options)
{
    QHash<QString, QString> values;
    for (const auto &option : options)
        parseInto(optionArgument(option).toUtf8(), &values);
    return values;
}

LpOptionsRunner::Outcome LpOptionsRunner::setDefaults(const QString &printer,
                                                      const QList<QPair<QString, QString>> &options, int timeoutMs)
{
    QStringList args{QStringLiteral("-p"), printer};
    for (const auto &option : options)
        args << QStringLiteral("-o") << optionArgument(option);
    const QDeadlineTimer deadline(timeoutMs);
    ChildProcess lpoptions;
    lpoptions.start(QStringLiteral("lpoptions"), args);
    bool unanswered = false;
    if (!CupsProbe::waitFor(lpoptions, deadline, &unanswered)) {
        lpoptions.end();
        return unanswered ? Outcome::Unanswered : Outcome::Failed;
    }
    if (lpoptions.exitStatus() != QProcess::NormalExit || lpoptions.exitCode() != 0)
        return Outcome::Failed;
    // lpoptions writes every value into the user's file, unless the server
    // already holds it; its status says nothing about either.
    const QHash<QString, QString> wanted = storedValues(options);
    if (holdsAll(userFileOptions(printer), wanted))
        return Outcome::Confirmed;
    switch (serverHolds(printer, wanted)) {
    case Held::Yes:
        return Outcome::Confirmed;
    case Held::No:
        return Outcome::NotConfirmed;
    case Held::Unknown:
        break;
    }
    CupsWaitLimit::markSilent();
    return Outcome::Unanswered;
}
