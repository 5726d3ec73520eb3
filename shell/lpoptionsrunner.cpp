#include "lpoptionsrunner.h"

#include "busywait.h"
#include "cupsoptionsfile.h"
#include "cupsprobe.h"
#include "globals.h"
#include "terminationsignals.h"
#include "userfiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <cups/cups.h>

#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The argument that makes lpoptions keep `value` with the first "#" read as
// itself: lpoptions writes a value with a backslash quoted, each backslash
// doubled, and libcups reads the first "#" of a line as a comment unless a
// backslash stands before it, which it then drops; every later "#" of the
// line it reads as it is. Bytes as they are, UTF-8 or not.
QByteArray argumentKeepingFirstHash(const QString &name, const QByteArray &value)
{
    QByteArray kept = value;
    kept.insert(kept.indexOf('#'), '\\');
    QByteArray escaped;
    for (const char c : qAsConst(kept)) {
        if (std::strchr(" \t\n\v\f\r\\\"'{}", c) && c != '\0')
            escaped += '\\';
        escaped += c;
    }
    return name.toUtf8() + '=' + escaped;
}

// Names in the order lpoptions writes a destination's options: by bytes,
// without regard to ASCII case.
bool writtenBefore(const QString &a, const QString &b)
{
    return a.toUtf8().toLower() < b.toUtf8().toLower();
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

QString userFilePath()
{
    // As libcups finds it: HOME when set, else the account's home.
    QByteArray home = qgetenv("HOME");
    if (!qEnvironmentVariableIsSet("HOME")) {
        const struct passwd *account = ::getpwuid(::getuid());
        home = account && account->pw_dir ? QByteArray(account->pw_dir) : QByteArray();
        if (home.isEmpty())
            return QString();
    }
    // "/" as home names "/.cups/lpoptions", not "//.cups/lpoptions".
    while (home.endsWith('/'))
        home.chop(1);
    return QFile::decodeName(home) + QLatin1String("/.cups/lpoptions");
}

// Read whatever the file's size, as libcups reads it.
void addFileOptions(const QString &path, const QString &printer, QHash<QString, QString> *options,
                    QStringList *cut = nullptr)
{
    CupsOptionsFile::PrinterOptions found;
    if (CupsOptionsFile::printerOptions(path, printer, &found) != CupsOptionsFile::Read::Regular)
        return;
    for (auto it = found.held.cbegin(); it != found.held.cend(); ++it)
        options->insert(it.key(), QString::fromUtf8(it.value()));
    if (cut)
        *cut = found.cut();
}

// The lpoptions files as libcups reads them over the server's defaults: the
// system's, then the user's, which wins. `cut` gets the names of the values
// the user's file writes for the printer on a line longer than libcups reads.
void addLocalFiles(const QString &printer, QHash<QString, QString> *options, QStringList *cut = nullptr)
{
    const QString serverRoot = qEnvironmentVariableIsSet("CUPS_SERVERROOT")
        ? qEnvironmentVariable("CUPS_SERVERROOT") : QStringLiteral("/etc/cups");
    addFileOptions(serverRoot + QLatin1String("/lpoptions"), printer, options);
    const QString user = userFilePath();
    if (!user.isEmpty())
        addFileOptions(user, printer, options, cut);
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

// A "-default" attribute as libcups makes it an option of the destination:
// only these value types, the name cut before "-default", a single text as
// it is, numbers and enums as numbers, several values joined by commas with
// blanks, quotes and backslashes escaped.
bool serverDefault(ipp_attribute_t *attr, QString *name, QString *value)
{
    const char *attrName = ippGetName(attr);
    if (!attrName || !strncmp(attrName, "notify-", 7) || !strncmp(attrName, "print-quality-", 14))
        return false;
    const ipp_tag_t tag = ippGetValueTag(attr);
    if (tag != IPP_TAG_BOOLEAN && tag != IPP_TAG_ENUM && tag != IPP_TAG_INTEGER && tag != IPP_TAG_KEYWORD
        && tag != IPP_TAG_NAME && tag != IPP_TAG_RANGE)
        return false;
    const char *suffix = strstr(attrName, "-default");
    if (!suffix)
        return false;
    *name = QString::fromUtf8(attrName, int(suffix - attrName)).toLower();
    const int count = ippGetCount(attr);
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ',';
        switch (tag) {
        case IPP_TAG_INTEGER:
        case IPP_TAG_ENUM:
            text += QByteArray::number(ippGetInteger(attr, i));
            break;
        case IPP_TAG_BOOLEAN:
            text += ippGetBoolean(attr, i) ? "true" : "false";
            break;
        case IPP_TAG_RANGE: {
            int upper = 0;
            const int lower = ippGetRange(attr, i, &upper);
            text += lower == upper ? QByteArray::number(lower)
                                   : QByteArray::number(lower) + '-' + QByteArray::number(upper);
            break;
        }
        default: {
            const QByteArray one(ippGetString(attr, i, nullptr));
            if (count == 1) {
                text = one;
                break;
            }
            for (const char c : one) {
                if (strchr(" \t\n\\'\"", c))
                    text += '\\';
                text += c;
            }
            break;
        }
        }
    }
    *value = QString::fromUtf8(text);
    return true;
}

enum class Held { Yes, No, Unknown };

// Windows of this application take turns with the user's file: a lock of
// ours (lpoptions knows none) on the per-user directory itself, which no one
// else may write to, so no file is added for it. Waited for within a bound;
// past it, or where the directory cannot be used, the write goes on as a
// plain lpoptions would.
class OptionsFileLock
{
public:
    explicit OptionsFileLock(int waitMs)
    {
        if (!UserFiles::userDirectoryProblem(true).isEmpty())
            return;
        const QByteArray path = QFile::encodeName(perUserDirectory());
        m_fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_fd < 0)
            return;
        BusyWait::until([this] { return ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }, QDeadlineTimer(waitMs));
    }
    ~OptionsFileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OptionsFileLock(const OptionsFileLock &) = delete;
    OptionsFileLock &operator=(const OptionsFileLock &) = delete;

private:
    int m_fd = -1;
};

Held serverHolds(const QString &printer, const QHash<QString, QString> &wanted)
{
    QHash<QString, QString> options;
    switch (LpOptionsRunner::heldDefaults(printer, &options)) {
    case LpOptionsRunner::Lookup::Found:
        return holdsAll(options, wanted) ? Held::Yes : Held::No;
    case LpOptionsRunner::Lookup::NotFound:
        // A queue CUPS no longer knows holds nothing.
        return Held::No;
    case LpOptionsRunner::Lookup::Unanswered:
        break;
    }
    return Held::Unknown;
}

} // namespace

QHash<QString, QString> LpOptionsRunner::storedValues(const QList<QPair<QString, QString>> &options)
{
    QHash<QString, QString> values;
    for (const auto &option : options)
        CupsOptionsFile::addParsed(optionArgument(option).toUtf8(), &values);
    return values;
}

QList<QByteArray> LpOptionsRunner::arguments(const QString &printer, const QList<QPair<QString, QString>> &options,
                                             const QHash<QString, QByteArray> &held)
{
    // The printer's line as lpoptions will write it: what the user's file
    // gives the printer, with these options over it.
    QHash<QString, QByteArray> line = held;
    const QHash<QString, QString> values = storedValues(options);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        line.insert(it.key(), it.value().toUtf8());
    QString firstHash;
    for (auto it = line.cbegin(); it != line.cend(); ++it) {
        if (it.value().contains('#') && (firstHash.isNull() || writtenBefore(it.key(), firstHash)))
            firstHash = it.key();
    }
    QList<QByteArray> args{"-p", printer.toUtf8()};
    for (const auto &option : options) {
        const QString name = option.first.toLower();
        args << "-o"
             << (name == firstHash ? argumentKeepingFirstHash(option.first, line.value(name))
                                   : optionArgument(option).toUtf8());
    }
    // lpoptions would write the value the file held back with its "#" bare,
    // and libcups would then cut the line there: it is given again, as it is.
    if (!firstHash.isNull() && !values.contains(firstHash))
        args << "-o" << argumentKeepingFirstHash(firstHash, line.value(firstHash));
    return args;
}

LpOptionsRunner::Outcome LpOptionsRunner::setDefaults(const QString &printer,
                                                      const QList<QPair<QString, QString>> &options, int timeoutMs,
                                                      bool ownerOnly, FileReport *report)
{
    FileReport ignored;
    if (!report)
        report = &ignored;
    *report = FileReport();
    const QHash<QString, QString> wanted = storedValues(options);
    const QString file = userFilePath();
    // lpoptions would wait on such a file with no bound of ours.
    if (!optionsFileProblem().isEmpty())
        return Outcome::FileNotRegular;
    // Another window's write runs read, run and mend whole first.
    const OptionsFileLock lock(2 * timeoutMs + ChildProcess::kMarginMs);
    if (ownerOnly && !file.isEmpty() && !CupsOptionsFile::makeOwnerOnly(file))
        return Outcome::FileNotWritten;
    CupsOptionsFile::Run mending;
    mending.printer = printer;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        mending.written.insert(it.key());
    // lpoptions exits 0 having written nothing when CUPS closes its
    // connection (a restart): such a run is made once more.
    Outcome outcome = Outcome::Failed;
    for (int run = 0; run < 2; ++run) {
        // Read as late as can be: what changes during the run alone is the
        // run's or another program's. A file too large to be held is read
        // as its outline: enough to tell whether the run dropped anything.
        CupsOptionsFile::Read read = file.isEmpty() ? CupsOptionsFile::Read::Missing
                                                    : CupsOptionsFile::read(file, &mending.before);
        if (read == CupsOptionsFile::Read::NotRegular)
            return Outcome::FileNotRegular;
        bool outlined = false;
        CupsOptionsFile::PrinterOptions held;
        if (read == CupsOptionsFile::Read::TooLarge) {
            read = CupsOptionsFile::outline(file, printer, &mending.before, &held);
            outlined = read == CupsOptionsFile::Read::Regular;
            if (read == CupsOptionsFile::Read::TooLarge)
                report->unchecked = true;
        } else if (read == CupsOptionsFile::Read::Regular) {
            held = CupsOptionsFile::printerOptions(mending.before, printer);
        }
        const QList<QByteArray> args = arguments(printer, options, held.held);
        bool again = false;
        outcome = runOnce(printer, args, wanted, timeoutMs, &again, &report->unread);
        // CUPS's destinations, asked once a run: a queue removed meanwhile
        // keeps nothing of the run, and a destination CUPS does not list is
        // one lpoptions drops.
        DestinationNames::Listing listing;
        QSet<QByteArray> names;
        bool asked = false;
        auto ask = [&] {
            if (asked)
                return;
            asked = true;
            BusyWait::run([&] { listing = DestinationNames::fetch(); });
            for (const QString &name : listing.names())
                names.insert(name.toUtf8().toLower());
        };
        mending.printerGone = false;
        if (outcome == Outcome::Confirmed) {
            ask();
            mending.printerGone = listing.answered() && !listing.names().contains(printer);
        }
        mending.cutShort = outcome == Outcome::Failed || outcome == Outcome::Unanswered;
        mending.known = [&](const QByteArray &name) {
            ask();
            return names.contains(name);
        };
        if (read == CupsOptionsFile::Read::Regular || read == CupsOptionsFile::Read::Missing)
            mend(file, mending, outlined, ownerOnly, report);
        mending.known = nullptr;
        if (asked) {
            report->listed = true;
            report->listing = listing;
        }
        if (ownerOnly && !file.isEmpty())
            CupsOptionsFile::makeOwnerOnly(file);
        if (mending.printerGone)
            return Outcome::PrinterGone;
        if (!again || TerminationSignals::pending())
            break;
    }
    return outcome;
}

void LpOptionsRunner::mend(const QString &file, CupsOptionsFile::Run run, bool outlined, bool ownerOnly,
                           FileReport *report)
{
    if (file.isEmpty())
        return;
    auto addLost = [report](const QStringList &names) {
        for (const QString &name : names) {
            if (!report->lost.contains(name))
                report->lost.append(name);
        }
    };
    switch (CupsOptionsFile::read(file, &run.after)) {
    case CupsOptionsFile::Read::Regular:
    case CupsOptionsFile::Read::Missing:
        if (outlined)
            run.after = CupsOptionsFile::outline(run.after, run.printer);
        break;
    case CupsOptionsFile::Read::TooLarge:
        if (CupsOptionsFile::outline(file, run.printer, &run.after) != CupsOptionsFile::Read::Regular) {
            report->unchecked = true;
            return;
        }
        if (!outlined)
            run.before = CupsOptionsFile::outline(run.before, run.printer);
        outlined = true;
        break;
    case CupsOptionsFile::Read::NotRegular:
    case CupsOptionsFile::Read::Unreadable: {
        QStringList names;
        for (const CupsOptionsFile::Entry &entry : CupsOptionsFile::entries(run.before)) {
            if (!entry.name.isEmpty() && QString::fromUtf8(entry.name).compare(run.printer, Qt::CaseInsensitive))
                names.append(entry.label());
        }
        addLost(names);
        return;
    }
    }
    QStringList putBack;
    QStringList unwritable;
    QByteArray mended = CupsOptionsFile::restored(run, &putBack, &unwritable);
    addLost(unwritable);
    if (mended.isNull())
        return;
    // An outline holds the names only: what it would put back is told lost,
    // unless CUPS still gives it.
    if (outlined) {
        if (putBack.contains(run.printer, Qt::CaseInsensitive) && ownStillGiven(run)) {
            for (int i = putBack.size() - 1; i >= 0; --i) {
                if (!putBack[i].compare(run.printer, Qt::CaseInsensitive))
                    putBack.removeAt(i);
            }
        }
        addLost(putBack);
        return;
    }
    // Written only over what it was made from: another program's change
    // meanwhile is read again and kept, a few times at most.
    for (int pass = 0; pass < 4; ++pass) {
        QByteArray now;
        const CupsOptionsFile::Written written = CupsOptionsFile::writeOver(file, run.after, mended, ownerOnly, &now);
        if (written != CupsOptionsFile::Written::Changed || now.size() > CupsOptionsFile::maxBytes)
            break;
        run.after = now;
        mended = CupsOptionsFile::restored(run, &putBack, &unwritable);
        addLost(unwritable);
        if (mended.isNull())
            return;
    }
    // Lost is only what the file does not hold now, whatever was added besides.
    QByteArray check;
    if (CupsOptionsFile::read(file, &check) == CupsOptionsFile::Read::Regular)
        addLost(CupsOptionsFile::missing(mended, check, putBack));
    else
        addLost(putBack);
}

bool LpOptionsRunner::ownStillGiven(const CupsOptionsFile::Run &run)
{
    // What the outlines (the printer's own lines whole) say the run dropped of the printer.
    const QHash<QString, QByteArray> before = CupsOptionsFile::printerOptions(run.before, run.printer).held;
    const QHash<QString, QByteArray> after = CupsOptionsFile::printerOptions(run.after, run.printer).held;
    auto isDefault = [&run](const QByteArray &text) {
        for (const CupsOptionsFile::Entry &entry : CupsOptionsFile::entries(text)) {
            if (entry.isDefault && !entry.hasInstance
                && !QString::fromUtf8(entry.name).compare(run.printer, Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    if (run.printerGone || (isDefault(run.before) && !isDefault(run.after)))
        return false;
    QHash<QString, QString> given;
    if (heldDefaults(run.printer, &given) != Lookup::Found)
        return false;
    // lpoptions leaves out a value equal to the server's default: CUPS still gives it.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.contains(it.key()) || run.written.contains(it.key()))
            continue;
        const auto found = given.constFind(it.key());
        if (found == given.cend() || !sameValue(*found, QString::fromUtf8(it.value())))
            return false;
    }
    return true;
}

void LpOptionsRunner::removeLeftovers()
{
    const QString file = userFilePath();
    if (!file.isEmpty())
        CupsOptionsFile::removeLeftovers(file);
}

LpOptionsRunner::Outcome LpOptionsRunner::runOnce(const QString &printer, const QList<QByteArray> &args,
                                                  const QHash<QString, QString> &wanted, int timeoutMs, bool *again,
                                                  QStringList *unread)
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
    unread->clear();
    addLocalFiles(printer, &local, unread);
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
    // The printer's line is longer than libcups reads: another run writes it so again.
    if (!unread->isEmpty())
        return Outcome::LineTooLong;
    if (!userFileWritable())
        return Outcome::FileNotWritten;
    *again = true;
    return Outcome::NotConfirmed;
}

LpOptionsRunner::Lookup LpOptionsRunner::heldDefaults(const QString &printer, QHash<QString, QString> *options)
{
    Lookup found = Lookup::Unanswered;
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
        if (answer.notFound()) {
            found = Lookup::NotFound;
            return;
        }
        for (ipp_attribute_t *attr = ippFirstAttribute(answer.ipp()); attr; attr = ippNextAttribute(answer.ipp())) {
            if (ippGetGroupTag(attr) != IPP_TAG_PRINTER)
                continue;
            QString key;
            QString value;
            if (serverDefault(attr, &key, &value) && (key != QLatin1String("media") || !options->contains(key)))
                options->insert(key, value);
        }
        addLocalFiles(printer, options);
        found = Lookup::Found;
    });
    return found;
}

QString LpOptionsRunner::optionsFileProblem()
{
    const QString path = userFilePath();
    struct stat st;
    // stat never opens the file, so a FIFO cannot hold it.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    return QCoreApplication::translate("LpOptionsRunner",
                                       "Your CUPS options file\n%1\nis not a regular file, so the printing "
                                       "system (CUPS) cannot read it.\nPlease remove it or replace it with a "
                                       "regular file.")
        .arg(QDir::toNativeSeparators(path));
}

QString LpOptionsRunner::userOptionsFile()
{
    return userFilePath();
}
