/*
 * Opens a PPD through libcups in one of three ways, keeps a readable error when opening fails, and
 * closes the PPD in the destructor. The folder-and-name constructor works through descriptors: it
 * opens the folder, checks it, opens the name relative to it and checks the file. Its type and
 * owner are checked on the very descriptor libcups then parses.
 */
#include "ppdfile.h"

#include <QFile>

#include <cups/ppd.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PpdFile::PpdFile(const QString &path)
{
    m_ppd = ppdOpenFile(QFile::encodeName(path).constData());
    if (!m_ppd)
        noteError(path);
}

PpdFile::PpdFile(cups_file_t *file, const QString &name)
{
    m_ppd = ppdOpen2(file);
    if (!m_ppd)
        noteError(name);
}

void PpdFile::noteError(const QString &path)
{
    int line = 0;
    const ppd_status_t status = ppdLastError(&line);
    m_error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(ppdErrorString(status)));
    // A failure to open the file has no line to report, so only parse errors get " on line N".
    if (status != PPD_FILE_OPEN_ERROR)
        m_error += QStringLiteral(" on line %1").arg(line);
}

PpdFile::~PpdFile()
{
    if (m_ppd)
        ppdClose(m_ppd);
}

PpdFile::PpdFile(const QString &dir, const QString &name, uid_t owner)
{
    QString folder = dir;
    // Trailing slashes are dropped but "/" itself stays, e.g. "/a/b//" becomes "/a/b".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString path = folder + QLatin1Char('/') + name;
    // Set first, so every early return leaves this error; only a successful parse clears it.
    m_error = QStringLiteral("%1: not a file of the maker's folder").arg(path);
    // name must be a single path component, so the open cannot leave the folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return;
    // A trailing slash would make the open follow a link at the folder's name.
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0)
        return;
    struct stat st;
    const bool folderSafe = ::fstat(dirFd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == owner
                            && !(st.st_mode & (S_IWGRP | S_IWOTH));
    // O_NOFOLLOW refuses a link at the name, and O_NONBLOCK keeps a FIFO from stalling the open.
    const int fd = folderSafe ? ::openat(dirFd, QFile::encodeName(name).constData(),
                                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                              : -1;
    ::close(dirFd);
    if (fd < 0)
        return;
    // Anything but a regular file of owner is refused, and fd is closed here because libcups never
    // received it.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != owner) {
        ::close(fd);
        return;
    }
    // libcups closes the descriptor, whether or not the PPD opens.
    m_ppd = ppdOpenFd(fd);
    if (m_ppd) {
        m_error.clear();
        return;
    }
    int line = 0;
    const ppd_status_t status = ppdLastError(&line);
    m_error = QStringLiteral("%1: %2 on line %3").arg(path, QString::fromUtf8(ppdErrorString(status))).arg(line);
}
