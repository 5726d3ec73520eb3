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
