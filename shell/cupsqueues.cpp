#include "cupsqueues.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <memory>
#include <vector>

#include <cups/cups.h>
#include <cups/ppd.h>

QSet<QString> listedPrinters;

namespace {

const int kCommandTimeoutMs = 30000;
const int kMaxStatusBytes = 1022;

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

// Runs `use` on the named destination; false when CUPS does not know it.
template<typename Use>
bool withNamedDest(const QString &queueName, Use use)
{
    const QByteArray name = queueName.toUtf8();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return false;
    use(*dest);
    cupsFreeDests(1, dest);
    return true;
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

QStringList CupsQueues::listMakerQueues(QSet<QString> *allDestinations)
{
    QStringList queues;
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests(&dests);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(dests[i].name);
        // Instances of one queue share its name: list it once.
        if (queues.contains(name))
            continue;
        const QueuePpd ppd(name);
        if (allDestinations)
            allDestinations->insert(name);
        if (isMakerPPD(ppd.ppd()))
            queues.append(name);
    }
    cupsFreeDests(count, dests);
    return queues;
}

QString CupsQueues::deviceUri(const QString &queueName)
{
    QString uri;
    withNamedDest(queueName, [&uri](const cups_dest_t &dest) {
        if (const char *value = cupsGetOption("device-uri", dest.num_options, dest.options))
            uri = QString::fromUtf8(value);
    });
    return uri;
}

QSet<QString> CupsQueues::installedPrinterSet()
{
    QSet<QString> names;
    cups_dest_t *dests = nullptr;
    const int count = cupsGetDests(&dests);
    for (int i = 0; i < count; ++i)
        names.insert(QString::fromUtf8(dests[i].name));
    cupsFreeDests(count, dests);
    return names;
}

bool CupsQueues::isInstalled(const QString &queueName)
{
    return withNamedDest(queueName, [](const cups_dest_t &) {});
}

QString queryPrinterState(const QString &printer)
{
    return queryPrinterStates({printer}).value(0);
}

QStringList queryPrinterStates(const QStringList &printers)
{
    // One lpstat per queue, all running at once: a printer change asks for every
    // listed queue, and each run costs far more waiting than work. An argument
    // list, never a shell: queue names may hold $, ` or ;.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const QString &printer : printers) {
        runs.emplace_back(new QProcess);
        runs.back()->setProcessChannelMode(QProcess::SeparateChannels);
        runs.back()->start(QStringLiteral("lpstat"), {QStringLiteral("-p"), printer}, QIODevice::ReadOnly);
    }
    QElapsedTimer clock;
    clock.start();
    QStringList states;
    for (const auto &lpstat : runs) {
        const int left = qMax(0, kCommandTimeoutMs - int(clock.elapsed()));
        if (!lpstat->waitForStarted(left) || !lpstat->waitForFinished(qMax(0, kCommandTimeoutMs - int(clock.elapsed())))) {
            lpstat->kill();
            lpstat->waitForFinished(1000);
            states.append(errorText());
            continue;
        }
        QByteArray output = lpstat->readAllStandardOutput();
        output.replace('\n', QByteArray());
        output.truncate(kMaxStatusBytes);
        const int nul = output.indexOf('\0');
        if (nul >= 0)
            output.truncate(nul);
        states.append(classifyPrinterState(QString::fromUtf8(output)));
    }
    return states;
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
