#include "queueppd.h"

#include "cupsconnection.h"
#include "cupsqueues.h"
#include "ppdfile.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <QFile>

#include <unistd.h>

QueuePpd::QueuePpd(const QString &queueName, CupsConnection *connection)
    : QueuePpd(queueName, connection, QDeadlineTimer(QDeadlineTimer::Forever))
{
}

QueuePpd::QueuePpd(const QString &queueName, CupsConnection *connection, const QDeadlineTimer &deadline)
{
    std::unique_ptr<CupsConnection> own;
    if (!connection) {
        own.reset(new CupsConnection);
        connection = own.get();
    }
    if (!connection->http())
        return;
    m_path = download(queueName, connection, deadline);
    if (!m_path.isEmpty())
        m_file.reset(new PpdFile(QFile::decodeName(m_path)));
}

QByteArray QueuePpd::download(const QString &queueName, CupsConnection *connection, const QDeadlineTimer &deadline)
{
    // A plain GET on our own connection: cupsGetPPD2 would open one of its
    // own, whose waits no deadline of ours covers (a stalled download held
    // the window for two minutes).
    // As it stands: libcups encodes the resource itself, and CUPS names hold
    // neither blanks nor slashes.
    const QByteArray resource = "/printers/" + queueName.toUtf8() + ".ppd";
    // Every try shares one bound, as an IPP request's do.
    QDeadlineTimer bound(CupsConnection::kOperationMs);
    if (!deadline.isForever() && deadline.deadline() < bound.deadline())
        bound = deadline;
    QString refusal;
    QDeadlineTimer restart(QDeadlineTimer::Forever);
    for (bool again = true; again && connection->http();
         // A connection closed before its answer (a restart): asked again on a new one.
         again = connection->reconnectAfterClose(bound, &restart)) {
        char name[1024];
        const int fd = cupsTempFd(name, sizeof name);
        if (fd < 0)
            return QByteArray();
        http_status_t status;
        {
            const CupsConnection::Operation operation(*connection, bound);
            status = cupsGetFd(connection->http(), resource.constData(), fd);
        }
        const bool closed = ::close(fd) == 0;
        // A download that ran out of time is cut short, whatever the status said.
        if (status == HTTP_STATUS_OK && !connection->timedOut() && closed) {
            m_reply = CupsReply::Answered;
            return QByteArray(name);
        }
        ::unlink(name);
        if (connection->timedOut())
            break;
        // CUPS has no PPD for the queue: an answer that there is none.
        if (status == HTTP_STATUS_NOT_FOUND) {
            m_reply = CupsReply::Answered;
            return QByteArray();
        }
        if (status >= HTTP_STATUS_BAD_REQUEST) {
            refusal = QString::number(int(status)) + QLatin1Char(' ') + QString::fromUtf8(httpStatus(status));
            m_reply = CupsReply::Refused;
            break;
        }
    }
    connection->noteUnusable(m_reply, refusal);
    return QByteArray();
}

QueuePpd::~QueuePpd()
{
    m_file.reset();
    if (!m_path.isEmpty())
        ::unlink(m_path.constData());
}

ppd_file_t *QueuePpd::ppd() const
{
    return m_file ? m_file->ppd() : nullptr;
}

QStringList QueuePpd::topLevelKeywords() const
{
    QStringList keywords;
    const ppd_file_t *file = ppd();
    if (!file)
        return keywords;
    for (int g = 0; g < file->num_groups; ++g) {
        const ppd_group_t &group = file->groups[g];
        for (int o = 0; o < group.num_options; ++o)
            keywords.append(QString::fromUtf8(group.options[o].keyword));
    }
    return keywords;
}

QueueOptions QueueOptions::fetch(const QString &queueName)
{
    const QueuePpd copy(queueName);
    return read(copy);
}

QueueOptions QueueOptions::read(const QueuePpd &copy)
{
    QueueOptions result;
    result.reply = copy.reply();
    ppd_file_t *ppd = copy.ppd();
    if (!ppd)
        return result;
    result.fetched = true;
    result.maker = CupsQueues::isMakerPPD(ppd);
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t &group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o) {
            ppd_option_t &source = group.options[o];
            Option option;
            option.keyword = QString::fromUtf8(source.keyword);
            for (int c = 0; c < source.num_choices; ++c)
                option.choices.append(QString::fromUtf8(source.choices[c].choice));
            option.custom = ppdFindCustomOption(ppd, source.keyword) != nullptr;
            option.defaultChoice = QString::fromUtf8(source.defchoice);
            result.options.append(option);
        }
    }
    return result;
}

bool QueueOptions::accepts(const Option &option, const QString &value)
{
    return option.custom || option.choices.contains(value);
}
