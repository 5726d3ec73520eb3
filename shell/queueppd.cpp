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
    // The action already found the server silent: it is not asked again.
    if (!connection->usable())
        return;
    m_path = download(queueName, connection, deadline);
    if (!m_path.isEmpty())
        m_file.reset(new PpdFile(QFile::decodeName(m_path)));
}

QByteArray QueuePpd::download(const QString &queueName, CupsConnection *connection, const QDeadlineTimer &deadline)
{
    // A plain GET on our own connection: cupsGetPPD2 would open one of its
    // own, and cupsGetFd reopens a closed one, waits no deadline of ours
    // covers; cupsGetFd also takes a body cut short for the whole file.
    // As it stands: libcups encodes the resource itself, and CUPS names hold
    // neither blanks nor slashes.
    const QByteArray resource = "/printers/" + queueName.toUtf8() + ".ppd";
    char name[1024];
    const int fd = cupsTempFd(name, sizeof name);
    if (fd < 0)
        return QByteArray();
    QString refusal;
    bool notFound = false;
    m_reply = connection->get(resource.constData(), fd, deadline, &refusal, &notFound);
    const bool closed = ::close(fd) == 0;
    // CUPS has no PPD for the queue (notFound): an answer that there is none.
    if (m_reply == CupsReply::Answered && !notFound && closed)
        return QByteArray(name);
    ::unlink(name);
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
    if (ppd->modelname)
        result.model = QString::fromUtf8(ppd->modelname);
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
