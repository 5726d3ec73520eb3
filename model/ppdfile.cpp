#include "ppdfile.h"

#include <QFile>

#include <cups/ppd.h>

PpdFile::PpdFile(const QString &path)
{
    m_ppd = ppdOpenFile(QFile::encodeName(path).constData());
    if (m_ppd)
        return;
    int line = 0;
    const ppd_status_t status = ppdLastError(&line);
    m_error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(ppdErrorString(status)));
    if (status != PPD_FILE_OPEN_ERROR)
        m_error += QStringLiteral(" on line %1").arg(line);
}

PpdFile::~PpdFile()
{
    if (m_ppd)
        ppdClose(m_ppd);
}
