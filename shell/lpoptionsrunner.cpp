#include "lpoptionsrunner.h"

#include "busywait.h"
#include "cupsprobe.h"
#include "terminationsignals.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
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

// As libcups compares a value with the server's when it decides what
// lpoptions writes: without regard to ASCII case.
bool sameValue(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    if (x.size() != y.size())
        return false;
    for (int i = 0; i < x.size(); ++i) {
        char c = x[i];
        char d = y[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (d >= 'A' && d <= 'Z')
            d = char(d - 'A' + 'a');
        if (c != d)
            return false;
    }
    return true;
}

bool holdsAll(const QHash<QString, QString> &held, const QHash<QString, QString> &wanted)
{
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const auto found = held.constFind(it.key().toLower());
        if (found == held.cend() || !sameValue(*found, it.value()))
            return false;
    }
    return true;
}

// The printer's options in an lpoptions file: every "Dest" or "Default" line
// of the printer without an instance, a later line winning.
void addFileOptions(const QString &path, const QString &printer, QHash<QString, QString> *options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Far more than lpoptions ever writes.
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
        parseInto(rest.mid(nameEnd), options);
    }
}

QString userFilePath()
{
    const QByteArray home = qgetenv("HOME");
    return home.isEmpty() ? QString() : QFile::decodeName(home) + QLatin1String("/.cups/lpoptions");
}

// The lpoptions files as libcups reads them over the server's defaults: the
// system's, then the user's, which wins.
void addLocalFiles(const QString &printer, QHash<QString, QString> *options)
{
    const QString serverRoot = qEnvironmentVariableIsSet("CUPS_SERVERROOT")
        ? qEnvironmentVariable("CUPS_SERVERROOT") : QStringLiteral("/etc/cups");
    addFileOptions(serverRoot + QLatin1String("/lpoptions"), printer, options);
    const QString user = userFilePath();
    if (!user.isEmpty())
        addFileOptions(user, printer, options);
}

// Whether lpoptions could have written the user's file: the file is a plain
// one we may write, or it is missing and its folder (made when missing) may
// take it.
bool userFileWritable()
{
    const QString path = userFilePath();
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    if (file.isSymLink() && !file.exists())
        return false;
    if (file.exists())
        return file.isFile() && file.isWritable();
    const QFileInfo dir(file.absolutePath());
    if (dir.exists())
        return dir.isDir() && dir.isWritable();
    const QFileInfo home(dir.absolutePath());
    return home.isDir() && home.isWritable();
}

enum class Held { Yes, No, Unknown };

// The printer's defaults as libcups gives them to any program: the server's
// "-default" attributes merged with the lpoptions files. One request on our
// own bounded connection: cupsGetNamedDest would fall back on libcups'
// default connection and browse the network when its request fails, which
// none of our bounds reach.
Held serverHolds(const QString &printer, const QHash<QString, QString> &wanted)
{
    Held held = Held::Unknown;
    BusyWait::run([&] {
        CupsConnection connection;
        const QByteArray name = printer.toUtf8();
        const IppAnswer answer = connection.ask([&name] {
            ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
            char uri[1024];
            httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                             name.constData());
            ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
            ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
            ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                         "printer-defaults");
            return request;
        });
        if (!answer.answered())
            return;
        // A queue CUPS no longer knows holds nothing.
        if (answer.notFound()) {
            held = Held::No;
            return;
        }
        QHash<QString, QString> options;
        static const char suffix[] = "-default";
        const int suffixLength = int(sizeof suffix) - 1;
        for (ipp_attribute_t *attr = ippFirstAttribute(answer.ipp()); attr; attr = ippNextAttribute(answer.ipp())) {
            const char *attrName = ippGetName(attr);
            if (!attrName || ippGetGroupTag(attr) != IPP_TAG_PRINTER)
                continue;
            const QByteArray key(attrName);
            if (!key.endsWith(suffix) || key.size() <= suffixLength)
                continue;
            char value[2048];
            ippAttributeString(attr, value, sizeof value);
            options.insert(QString::fromUtf8(key.left(key.size() - suffixLength)).toLower(), QString::fromUtf8(value));
        }
        addLocalFiles(printer, &options);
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
    const QHash<QString, QString> wanted = storedValues(options);
    // lpoptions exits 0 having written nothing when CUPS closes its
    // connection (a restart): such a run is made once more.
    Outcome outcome = Outcome::Failed;
    for (int run = 0; run < 2; ++run) {
        bool again = false;
        outcome = runOnce(printer, args, wanted, timeoutMs, &again);
        if (!again || TerminationSignals::pending())
            break;
    }
    return outcome;
}

LpOptionsRunner::Outcome LpOptionsRunner::runOnce(const QString &printer, const QStringList &args,
                                                  const QHash<QString, QString> &wanted, int timeoutMs, bool *again)
{
    const QDeadlineTimer deadline(timeoutMs);
    ChildProcess lpoptions;
    lpoptions.start(QStringLiteral("lpoptions"), args);
    bool unanswered = false;
    const bool ended = CupsProbe::waitFor(lpoptions, deadline, &unanswered);
    if (!ended)
        lpoptions.end();
    const bool exitedWell = ended && lpoptions.exitStatus() == QProcess::NormalExit && lpoptions.exitCode() == 0;
    // lpoptions writes every value into the user's file, unless the server
    // already holds it; neither its status nor its end says which. The file
    // is ours to read whatever CUPS does: a run that was ended or failed may
    // still have written it.
    QHash<QString, QString> local;
    addLocalFiles(printer, &local);
    if (holdsAll(local, wanted))
        return Outcome::Confirmed;
    if (!ended) {
        if (unanswered)
            CupsWaitLimit::markSilent();
        return unanswered ? Outcome::Unanswered : Outcome::Failed;
    }
    const Held held = serverHolds(printer, wanted);
    if (held == Held::Yes)
        return Outcome::Confirmed;
    if (held == Held::Unknown) {
        CupsWaitLimit::markSilent();
        return exitedWell ? Outcome::Unanswered : Outcome::Failed;
    }
    if (!exitedWell)
        return Outcome::Failed;
    if (!userFileWritable())
        return Outcome::FileNotWritten;
    *again = true;
    return Outcome::NotConfirmed;
}

QString LpOptionsRunner::userOptionsFile()
{
    return userFilePath();
}
