#include "queueppd.h"

#include "cupsconnection.h"
#include "cupsexchange.h"
#include "cupsqueues.h"
#include "ppdfile.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Opens the PPD while CUPS is still sending it: CUPS sends a large PPD far
// more slowly than libcups reads it, so the read then costs next to nothing.
// Without a thread to spare, the body goes to a temporary copy, opened once
// it is whole.
class OpeningSink : public CupsBodySink
{
public:
    explicit OpeningSink(const QString &name)
        : m_name(name)
    {
    }
    ~OpeningSink() override
    {
        endParse();
        dropCopy();
    }
    OpeningSink(const OpeningSink &) = delete;
    OpeningSink &operator=(const OpeningSink &) = delete;

    bool begin() override
    {
        // What an earlier try sent was cut short: it is forgotten.
        endParse();
        dropCopy();
        m_file.reset();
        m_error.clear();
        m_parseFailure.clear();
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return startCopy();
        try {
            const int readEnd = ends[0];
            m_parser = std::thread([this, readEnd] { parse(readEnd); });
        } catch (const std::system_error &) {
            ::close(ends[0]);
            ::close(ends[1]);
            return startCopy();
        }
        m_writeEnd = ends[1];
        return true;
    }
    bool write(const char *data, size_t size) override
    {
        CupsFdSink target(m_writeEnd >= 0 ? m_writeEnd : m_copyFd);
        if (target.write(data, size))
            return true;
        m_error = m_writeEnd >= 0 ? target.error() : copyFolder() + ": " + target.error();
        return false;
    }
    std::string error() const override { return m_error; }
    // Why our side could not even begin to parse the body; empty when it did.
    std::string parseFailure() const { return m_parseFailure; }

    // The body is whole: the PPD as it opened, or null.
    std::unique_ptr<PpdFile> finish()
    {
        endParse();
        if (m_copyFd >= 0) {
            ::close(m_copyFd);
            m_copyFd = -1;
            m_file.reset(new PpdFile(QFile::decodeName(m_copyPath)));
            dropCopy();
        }
        return std::move(m_file);
    }

private:
    void parse(int fd)
    {
        // libcups reads, and closes, a descriptor of its own. Ours is read to
        // the end of the body whatever the parse made of it (a PPD that stops
        // parsing, a compressed stream that breaks): the download never
        // writes into a pipe nobody reads, and the whole body stays an answer.
        const int parsed = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        cups_file_t *file = parsed >= 0 ? cupsFileOpenFd(parsed, "r") : nullptr;
        if (file) {
            m_file.reset(new PpdFile(file, m_name));
            cupsFileClose(file);
        } else {
            // libcups fails only for want of memory when it has a descriptor.
            m_parseFailure = std::strerror(parsed < 0 ? errno : ENOMEM);
            if (parsed >= 0)
                ::close(parsed);
        }
        char rest[8192];
        for (;;) {
            const ssize_t got = ::read(fd, rest, sizeof rest);
            if (got == 0 || (got < 0 && errno != EINTR))
                break;
        }
        ::close(fd);
    }
    void endParse()
    {
        if (m_writeEnd >= 0)
            ::close(m_writeEnd);
        m_writeEnd = -1;
        if (m_parser.joinable())
            m_parser.join();
    }
    bool startCopy()
    {
        char path[1024];
        m_copyFd = cupsTempFd(path, sizeof path);
        if (m_copyFd < 0) {
            m_error = copyFolder() + ": " + std::strerror(errno);
            return false;
        }
        m_copyPath = path;
        return true;
    }
    // Where libcups puts the copy, to name it when it fails.
    std::string copyFolder() const
    {
        if (!m_copyPath.isEmpty())
            return QFileInfo(QFile::decodeName(m_copyPath)).absolutePath().toStdString();
        const char *folder = std::getenv("TMPDIR");
        return folder && *folder ? folder : "/tmp";
    }
    void dropCopy()
    {
        if (m_copyFd >= 0)
            ::close(m_copyFd);
        m_copyFd = -1;
        if (!m_copyPath.isEmpty())
            ::unlink(m_copyPath.constData());
        m_copyPath.clear();
    }

    const QString m_name;
    std::thread m_parser;
    int m_writeEnd = -1;
    int m_copyFd = -1;
    QByteArray m_copyPath;
    std::unique_ptr<PpdFile> m_file;
    std::string m_error;
    std::string m_parseFailure;
};

} // namespace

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
    // A plain GET on our own connection: cupsGetPPD2 would open one of its
    // own, and cupsGetFd reopens a closed one, waits no deadline of ours
    // covers; cupsGetFd also takes a body cut short for the whole file.
    // As it stands: libcups encodes the resource itself, and CUPS names hold
    // neither blanks nor slashes.
    const QByteArray resource = "/printers/" + queueName.toUtf8() + ".ppd";
    OpeningSink sink(QString::fromUtf8(resource));
    QString refusal;
    bool notFound = false;
    m_reply = connection->get(resource.constData(), sink, deadline, &refusal, &notFound);
    std::unique_ptr<PpdFile> file = sink.finish();
    // CUPS has no PPD for the queue (notFound): an answer that there is none.
    if (m_reply == CupsReply::Answered && !notFound && !sink.parseFailure().empty()) {
        m_reply = CupsReply::Failed;
        refusal = QString::fromStdString(sink.parseFailure());
    } else if (m_reply == CupsReply::Answered && !notFound) {
        m_file = std::move(file);
        m_unreadable = !ppd();
        return;
    }
    if (m_reply == CupsReply::Failed)
        m_failure = refusal;
    connection->noteUnusable(m_reply, refusal);
}

QueuePpd::~QueuePpd() = default;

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
    result.unreadable = copy.unreadable();
    result.failure = copy.failure();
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
