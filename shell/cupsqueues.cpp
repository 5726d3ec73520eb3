#include "cupsqueues.h"

#include "cupsconnection.h"
#include "cupsprobe.h"
#include "destinationnames.h"
#include "lpoptionsrunner.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include <cups/cups.h>
#include <cups/ppd.h>

namespace {

const int kMaxStatusBytes = 1022;
// PPD fetches side by side at a listing; each thread keeps a connection.
int fetchConnections = CupsQueues::kListingConnections;

bool containsAny(const QString &text, const char *const *words)
{
    for (; *words; ++words) {
        if (text.contains(QString::fromUtf8(*words)))
            return true;
    }
    return false;
}

QString errorText()
{
    return QCoreApplication::translate("QObject", "Error: Printer does not exist or lpstat failed.");
}

using Destination = DestinationNames::Destination;

// Unread: no answer came for the queue. Unopened: an answer came (or our own
// side failed to take it in) that gave no PPD to read; that is no silence.
enum class QueueKind : char { Other, Maker, Unread, Unopened };

// Whether each named queue has the maker's PPD, fetched by a few threads. One
// deadline covers them all: a queue whose PPD has not come by then is unread,
// and the others still count.
std::vector<QueueKind> queueKinds(const QStringList &names)
{
    std::vector<QueueKind> kinds(size_t(names.size()), QueueKind::Unread);
    std::atomic<int> next(0);
    const QDeadlineTimer deadline(CupsConnection::kOperationMs);
    const CupsWaitLimit::Shared limit = CupsWaitLimit::current();
    auto work = [&] {
        const CupsWaitLimit::Join joined(limit);
        CupsConnection connection(CupsConnection::Silence::EndsRequest);
        for (int i = next++; i < names.size(); i = next++) {
            if (deadline.hasExpired())
                continue;
            // The listing's one deadline bounds every download.
            const QueuePpd ppd(names.at(i), &connection, deadline);
            if (ppd.unreadable() || ppd.reply() == CupsReply::Failed) {
                kinds[size_t(i)] = QueueKind::Unopened;
                continue;
            }
            // No answer for the queue tells nothing of it: it stays unread.
            if (ppd.reply() != CupsReply::Answered)
                continue;
            kinds[size_t(i)] = CupsQueues::isMakerPPD(ppd.ppd()) ? QueueKind::Maker : QueueKind::Other;
        }
    };
    const int threads = qMin(fetchConnections, names.size());
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error &) {
            // Fewer threads only make the listing slower.
            break;
        }
    }
    work();
    for (std::thread &thread : pool)
        thread.join();
    return kinds;
}

// The status text of one queue from the lines lpstat printed for it.
QString stateText(QByteArray output)
{
    output.replace('\n', QByteArray());
    output.truncate(kMaxStatusBytes);
    const int nul = output.indexOf('\0');
    if (nul >= 0)
        output.truncate(nul);
    return classifyPrinterState(QString::fromUtf8(output));
}

// Runs lpstat with the arguments until it ends or the deadline passes; false
// when it did not end in time or did not start.
bool runLpstat(ChildProcess &lpstat, const QStringList &args, const QDeadlineTimer &deadline)
{
    // An argument list, never a shell: queue names may hold $, ` or ;.
    lpstat.setProcessChannelMode(QProcess::SeparateChannels);
    lpstat.start(QStringLiteral("lpstat"), args, QIODevice::ReadOnly);
    return CupsProbe::waitFor(lpstat, deadline);
}

// A run that ended unfinished: still running at its bound, or when our own
// connection found CUPS silent, means CUPS kept it waiting, which the action
// hears as a silent server.
QString unfinishedRun(ChildProcess &lpstat)
{
    if (lpstat.state() == QProcess::NotRunning)
        return errorText();
    lpstat.end();
    CupsWaitLimit::markSilent();
    return QString();
}

QString stateOfOne(const QString &printer, const QDeadlineTimer &deadline)
{
    // lpstat would wait on such a user's options file, whatever CUPS does.
    const QString fileProblem = LpOptionsRunner::optionsFileProblem();
    if (!fileProblem.isEmpty())
        return fileProblem;
    ChildProcess lpstat;
    if (!runLpstat(lpstat, {QStringLiteral("-p"), printer}, deadline))
        return unfinishedRun(lpstat);
    return stateText(lpstat.readAllStandardOutput());
}

// Splits `lpstat -p` output into its queues' parts: a part begins with a line
// that does not begin with a blank, and its further lines are indented.
QList<QByteArray> outputParts(const QByteArray &output)
{
    QList<QByteArray> parts;
    for (const QByteArray &line : output.split('\n')) {
        if (line.isEmpty())
            continue;
        if (parts.isEmpty() || !(line.startsWith(' ') || line.startsWith('\t')))
            parts.append(QByteArray());
        parts.last() += line + '\n';
    }
    return parts;
}

// Which part belongs to which wanted queue. The first line names the queue as
// one of its words, in whatever language lpstat speaks. A part that names
// several wanted queues (one called like a word of the message) goes to the
// one the other parts leave over; a queue that two parts name alone stays
// unresolved, and the caller asks lpstat about it by name.
QHash<QString, QByteArray> partsByQueue(const QList<QByteArray> &parts, const QSet<QString> &wanted)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QList<QSet<QString>> candidates;
    for (const QByteArray &part : parts) {
        const QString firstLine = QString::fromUtf8(part.left(part.indexOf('\n')));
        QSet<QString> names;
        for (const QString &word : firstLine.split(blanks, Qt::SkipEmptyParts)) {
            if (wanted.contains(word))
                names.insert(word);
        }
        candidates.append(names);
    }
    QHash<QString, QByteArray> found;
    QSet<QString> settled;
    for (bool progress = true; progress;) {
        progress = false;
        // Parts whose one open name is the key.
        QHash<QString, QList<int>> alone;
        for (int i = 0; i < parts.size(); ++i) {
            const QSet<QString> open = candidates[i] - settled;
            if (open.size() == 1)
                alone[*open.begin()].append(i);
        }
        for (auto it = alone.cbegin(); it != alone.cend(); ++it) {
            if (it.value().size() == 1)
                found.insert(it.key(), parts[it.value().first()]);
            settled.insert(it.key());
            for (int i : it.value())
                candidates[i].clear();
            progress = true;
        }
    }
    return found;
}

} // namespace

bool CupsQueues::isMakerPPD(ppd_file_t *ppd)
{
    if (!ppd || !ppd->manufacturer)
        return false;
    const QString maker = QString::fromUtf8(ppd->manufacturer);
    if (maker != QLatin1String("Velmora") && maker != QLatin1String("QB_RENX"))
        return false;
    static const char *const filters[] = {"velfilter_F", "velfilter_ras_F", "velfilter_pdf_F", nullptr};
    for (int i = 0; i < ppd->num_filters; ++i) {
        if (!containsAny(QString::fromUtf8(ppd->filters[i]), filters))
            continue;
        ppd_attr_t *id = ppdFindAttr(ppd, "1284DeviceID", nullptr);
        return id && id->value && QString::fromUtf8(id->value).contains(QLatin1String("MFG:Velm"));
    }
    return false;
}

QStringList CupsQueues::listMakerQueues(QSet<QString> *allDestinations, QHash<QString, QString> *deviceUris,
                                        QSet<QString> *unread)
{
    // The request the printer-list check makes, with the device URIs: both
    // compare alike. No usable answer lists nothing, and the action hears it.
    const DestinationNames::Listing found = DestinationNames::fetch(true);
    if (!found.answered())
        return QStringList();
    QSet<QString> allNames;
    QStringList names;
    QHash<QString, QString> uris;
    for (const Destination &dest : found.destinations) {
        allNames.insert(dest.name);
        if (uris.contains(dest.name))
            continue;
        uris.insert(dest.name, dest.deviceUri);
        names.append(dest.name);
    }
    const std::vector<QueueKind> kinds = queueKinds(names);
    // Not one queue answered: that is a silent server, not a slow queue.
    if (!names.isEmpty() && std::all_of(kinds.cbegin(), kinds.cend(), [](QueueKind k) { return k == QueueKind::Unread; })) {
        CupsWaitLimit::markSilent();
        return QStringList();
    }
    if (allDestinations)
        allDestinations->unite(allNames);
    QStringList queues;
    for (int i = 0; i < names.size(); ++i) {
        const QueueKind kind = kinds[size_t(i)];
        if (kind == QueueKind::Other)
            continue;
        // A queue that could not be read may be the maker's: it is listed, and
        // choosing it reads it again.
        if ((kind == QueueKind::Unread || kind == QueueKind::Unopened) && unread)
            unread->insert(names.at(i));
        queues.append(names.at(i));
        if (deviceUris)
            deviceUris->insert(names.at(i), uris.value(names.at(i)));
    }
    return queues;
}

QString CupsQueues::deviceUri(const QString &queueName)
{
    for (const Destination &dest : DestinationNames::fetch(true).destinations) {
        if (dest.name == queueName)
            return dest.deviceUri;
    }
    return QString();
}

QSet<QString> CupsQueues::installedPrinterSet()
{
    return DestinationNames::fetch().names();
}

void CupsQueues::setListingConnections(int connections)
{
    fetchConnections = qMax(1, connections);
}

CupsQueues::Presence CupsQueues::presence(const QString &queueName)
{
    const DestinationNames::Listing listing = DestinationNames::fetch();
    if (!listing.answered())
        return Presence::Unknown;
    return listing.names().contains(queueName) ? Presence::Installed : Presence::Absent;
}

PrinterStates::PrinterStates() = default;

PrinterStates::~PrinterStates()
{
    discard();
}

void PrinterStates::start()
{
    discard();
    if (!LpOptionsRunner::optionsFileProblem().isEmpty())
        return;
    m_deadline = QDeadlineTimer(kTimeoutMs);
    m_run.reset(new ChildProcess);
    m_run->setProcessChannelMode(QProcess::SeparateChannels);
    m_run->start(QStringLiteral("lpstat"), {QStringLiteral("-p")}, QIODevice::ReadOnly);
}

void PrinterStates::discard()
{
    m_run.reset();
}

QStringList PrinterStates::statesOf(const QStringList &printers)
{
    if (printers.isEmpty()) {
        discard();
        return QStringList();
    }
    const QString fileProblem = LpOptionsRunner::optionsFileProblem();
    if (!fileProblem.isEmpty()) {
        discard();
        QStringList told;
        for (int i = 0; i < printers.size(); ++i)
            told.append(fileProblem);
        return told;
    }
    if (!m_run)
        start();
    const std::unique_ptr<ChildProcess> run = std::move(m_run);
    if (!CupsProbe::waitFor(*run, m_deadline)) {
        const QString text = unfinishedRun(*run);
        QStringList failed;
        for (int i = 0; i < printers.size(); ++i)
            failed.append(text);
        return failed;
    }
    const QSet<QString> wanted(printers.cbegin(), printers.cend());
    const QHash<QString, QByteArray> parts = partsByQueue(outputParts(run->readAllStandardOutput()), wanted);
    QStringList states;
    for (const QString &printer : printers) {
        auto part = parts.constFind(printer);
        // A queue the run did not tell apart (one removed meanwhile, or named
        // like a word of the message) is asked for alone, with the time its
        // own requests may take, unless CUPS has already kept a run waiting.
        if (part != parts.constEnd())
            states.append(stateText(*part));
        else
            states.append(CupsWaitLimit::serverSilent() ? QString()
                                                        : stateOfOne(printer, QDeadlineTimer(kOneTimeoutMs)));
    }
    return states;
}

QString queryPrinterState(const QString &printer)
{
    return stateOfOne(printer, QDeadlineTimer(PrinterStates::kOneTimeoutMs));
}

QStringList queryPrinterStates(const QStringList &printers)
{
    PrinterStates states;
    return states.statesOf(printers);
}

QString classifyPrinterState(const QString &output)
{
    static const char *const idle[] = {"idle", "inactiva", "inattiva", "inativa", "inactive", "inaktiv",
                                       "in attesa", "Leerlauf", "leerlauf", "ociosa", nullptr};
    static const char *const paused[] = {"Paused", "d\xc3\xa9sactiv\xc3\xa9" "e", "deaktiviert", "disabilitata",
                                         "desativada", nullptr};
    static const char *const printing[] = {"printing", "stampando ", "imprimiendo ", "impression ", "druckt ",
                                           "imprimindo ", nullptr};
    if (containsAny(output, idle))
        return QCoreApplication::translate("QObject", "Idle");
    if (containsAny(output, paused))
        return QCoreApplication::translate("QObject", "Paused");
    if (containsAny(output, printing))
        return QCoreApplication::translate("QObject", "Printing");
    return output;
}
