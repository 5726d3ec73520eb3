#include "queueppd.h"

#include "ppdfile.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <QFile>

#include <unistd.h>

QueuePpd::QueuePpd(const QString &queueName)
{
    const QByteArray name = queueName.toUtf8();
    if (const char *path = cupsGetPPD(name.constData())) {
        m_path = path;
        m_file.reset(new PpdFile(QFile::decodeName(m_path)));
    }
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
