/*
 * Fetches a queue's PPD from CUPS into a temporary file with cupsGetPPD and opens it with libcups'
 * PPD reader. The destructor closes it and unlinks the file; the path is kept even when opening
 * fails, so the file is still removed.
 */
#include "ppdfile.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <unistd.h>

PpdFile::PpdFile(const QString &queueName)
{
    const QByteArray name = queueName.toUtf8();
    if (const char *path = cupsGetPPD(name.constData())) {
        m_path = path;
        m_ppd = ppdOpenFile(path);
    }
}

PpdFile::~PpdFile()
{
    if (m_ppd)
        ppdClose(m_ppd);
    if (!m_path.isEmpty())
        ::unlink(m_path.constData());
}

QStringList PpdFile::topLevelKeywords() const
{
    QStringList keywords;
    if (!m_ppd)
        return keywords;
    for (int g = 0; g < m_ppd->num_groups; ++g) {
        const ppd_group_t &group = m_ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o)
            keywords.append(QString::fromUtf8(group.options[o].keyword));
    }
    return keywords;
}
