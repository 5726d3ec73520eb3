/*
 * Guards every file kept in the per-user directory. directoryProblem is the gate the other
 * functions pass first: the folder must be a real directory owned by the real user, and one that
 * others may write to is narrowed to 0700 through an opened descriptor. readLines opens without
 * following links and accepts only the user's regular file. writeFile fills and syncs a fresh
 * mkostemp file, asks the optional refusal, renames the file over the name and syncs the folder.
 * removeTemporaries clears stale temporaries, and rewriteInPlace changes a file through its
 * descriptor when it cannot be replaced.
 */
#include "userfiles.h"

#include "globals.h"

#include <QCoreApplication>
#include <QFile>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Set by every failed writeFile and cleared by each successful one. It is shared by all callers,
// so lastError reports the latest write of any caller.
QString lastWriteError;

// A write of ours takes milliseconds: a temporary file this old is no write under way.
constexpr time_t kLeftoverSeconds = 10;

// mkostemp's name for a temporary file of `file`: "file." and six letters or digits.
bool isTemporaryOf(const QByteArray &name, const std::function<bool(const QByteArray &)> &isOurs)
{
    // Checks from the end: the dot sits seven bytes before the end, so "a.cfg.Ab3xYz" (12 bytes)
    // gives dot 5 and base "a.cfg". A name of seven bytes or fewer, or one whose six-byte suffix
    // holds anything but letters and digits, is rejected before isOurs is asked.
    const int dot = name.size() - 7;
    if (dot <= 0 || name[dot] != '.')
        return false;
    for (int i = dot + 1; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    }
    return isOurs(name.left(dot));
}

bool isSettingsName(const QByteArray &name)
{
    return name.endsWith(".cfg") || name == "Settings";
}

QString tr(const char *text)
{
    return QCoreApplication::translate("UserFiles", text);
}

// Keeps a lone "/" so the root still names a folder; "/a/b//" gives "/a/b".
QString withoutSlash(QString dir)
{
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

// A path with no slash, or whose last slash is its first character, gives "/": "x" and "/x" both
// map to "/", and "/a/b" maps to "/a".
QString directoryOf(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString reasonText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// "." and ".." or a name with "/" would put the directory somewhere else.
bool userNameUsable(const QString &dir)
{
    // Only the per-user directory is checked; any other folder passes. Its name is taken as the
    // text after a fixed prefix's length and must be one plain name.
    if (withoutSlash(dir) != withoutSlash(perUserDirectory()))
        return true;
    const QString prefix = QStringLiteral("/usr/share/velmora/");
    const QString name = withoutSlash(dir).mid(prefix.size());
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
           && name != QLatin1String("..");
}

// Earlier installations made the folder 0775, and a user may have opened it:
// ours, it is closed again. Through the opened folder, so a folder swapped in
// since the lstat is never the one changed.
bool closeToOthers(const QByteArray &dir, const struct stat &seen)
{
    // O_NOFOLLOW and O_DIRECTORY make the open fail on a link or a non-folder. The device and
    // inode must match what lstat saw and the owner must be the real user before fchmod runs; any
    // mismatch returns false, and the caller then refuses the folder.
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    const bool closed = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
                        && st.st_dev == seen.st_dev && st.st_ino == seen.st_ino && ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return closed;
}

} // namespace

// The steps run in order. First the name check, then lstat, so a link is seen as a link rather
// than its target. The folder is created 0700 only when missing and create is set. Then come the
// folder, owner and write-bit checks. EEXIST from mkdir passes because another process may make
// the folder between lstat and mkdir, and the second lstat then examines what is there.
QString UserFiles::directoryProblem(const QString &dirPath, bool create)
{
    const QString dir = withoutSlash(dirPath);
    if (!userNameUsable(dir))
        return tr("Your settings folder %1 cannot be used: the user name does not name a folder. "
                  "Nothing is read from or saved to it.").arg(dir);
    const QByteArray bytes = QFile::encodeName(dir);
    struct stat st;
    if (::lstat(bytes.constData(), &st) != 0) {
        if (errno != ENOENT || !create)
            return tr("Your settings folder %1 cannot be used: %2").arg(dir, reasonText(errno));
        if (::mkdir(bytes.constData(), 0700) != 0 && errno != EEXIST)
            return tr("Your settings folder %1 could not be created: %2").arg(dir, reasonText(errno));
        if (::lstat(bytes.constData(), &st) != 0)
            return tr("Your settings folder %1 cannot be used: %2").arg(dir, reasonText(errno));
    }
    if (!S_ISDIR(st.st_mode))
        return tr("Your settings folder %1 cannot be used: it is a link or not a folder. "
                  "Nothing is read from or saved to it.").arg(dir);
    if (st.st_uid != ::getuid())
        return tr("Your settings folder %1 cannot be used: it belongs to another user. An administrator must "
                  "remove it; until then nothing is read from or saved to it.").arg(dir);
    // Group or world write bits call closeToOthers; a folder it cannot narrow is refused rather
    // than used.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !closeToOthers(bytes, st))
        return tr("Your settings folder %1 cannot be used: other users may change it. "
                  "Nothing is read from or saved to it.").arg(dir);
    return QString();
}

QString UserFiles::userDirectoryProblem(bool create)
{
    return directoryProblem(perUserDirectory(), create);
}

// Returns true once the file opened and passed the checks, even when visit stopped early or a read
// failed partway, so true does not mean the whole file was read.
bool UserFiles::readLines(const QString &path, const std::function<bool(const QString &)> &visit)
{
    if (path.isEmpty() || !directoryProblem(directoryOf(path), false).isEmpty())
        return false;
    // O_NOFOLLOW refuses a link at the name, and O_NONBLOCK keeps the open of a FIFO from waiting
    // for a writer; fstat then rejects the FIFO as not regular.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    // The folder may have been open to others before it was closed: what
    // they left in it is not the user's.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        return false;
    }
    QByteArray line;
    bool overlong = false;
    bool going = true;
    // Strips one trailing "\r", so CRLF files give the same lines. An overlong line is passed as a
    // null string, never as its bytes.
    auto finishLine = [&] {
        if (line.endsWith('\r'))
            line.chop(1);
        going = visit(overlong ? QString() : QString::fromUtf8(line));
        line.clear();
        overlong = false;
    };
    char buffer[16384];
    while (going) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        const char *at = buffer;
        const char *end = buffer + got;
        while (going && at < end) {
            const char *newline = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at)));
            const char *stop = newline ? newline : end;
            if (!overlong) {
                // A line is assembled across reads until its "\n". A line of exactly maxLineLength
                // bytes (a trailing "\r" counted) is kept, and one byte more makes it overlong.
                // Its bytes are then dropped and the rest up to the next "\n" skipped, so memory
                // stays within maxLineLength plus the buffer.
                if (line.size() + (stop - at) > maxLineLength) {
                    overlong = true;
                    line.clear();
                } else {
                    line.append(at, int(stop - at));
                }
            }
            at = stop;
            if (newline) {
                ++at;
                finishLine();
            }
        }
    }
    // A last line without "\n" is still visited. An empty file, or one ending in "\n", gives no
    // extra empty line.
    if (going && (overlong || !line.isEmpty()))
        finishLine();
    ::close(fd);
    return true;
}

// Contents are fsync'd before the rename, so the name never points at partial data. The refusal
// runs on a complete temporary just before the rename, and the folder is synced afterwards so the
// rename itself lasts. The folder sync's result is ignored: once the rename succeeded, the file
// counts as saved.
bool UserFiles::writeFile(const QString &path, const QByteArray &contents, QString *error,
                          const std::function<QString()> &refusal)
{
    auto fail = [&](const QString &why) {
        lastWriteError = why;
        if (error)
            *error = why;
        return false;
    };
    const QString dir = directoryOf(path);
    const QString problem = directoryProblem(dir, true);
    if (!problem.isEmpty())
        return fail(problem);

    // A name of our own making in a directory nobody else may write to: no
    // link can stand there.
    QByteArray tmp = QFile::encodeName(path) + ".XXXXXX";
    // mkostemp replaces the six X's and creates the file exclusively, readable and writable by its
    // owner only.
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(tr("Could not save %1: %2").arg(path, reasonText(errno)));
    bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    // errno is kept right after writing, so close cannot overwrite the reason; a close failure
    // replaces it only when writing had succeeded.
    int saved = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        saved = errno;
    }
    // A refusal removes the finished temporary and leaves the old file. No refusal is asked when
    // writing already failed.
    if (written && refusal) {
        const QString refused = refusal();
        if (!refused.isEmpty()) {
            ::unlink(tmp.constData());
            return fail(refused);
        }
    }
    if (written && ::rename(tmp.constData(), QFile::encodeName(path).constData()) == 0) {
        const int dirFd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        lastWriteError.clear();
        return true;
    }
    // When writing failed, saved already holds that reason; otherwise errno here comes from
    // rename.
    if (written)
        saved = errno;
    ::unlink(tmp.constData());
    return fail(tr("Could not save %1: %2").arg(path, reasonText(saved)));
}

// unlink removes a link itself, and a file already gone counts as removed. With an unusable folder
// nothing is unlinked and the folder's problem is the error.
bool UserFiles::removeFile(const QString &path, QString *error)
{
    QString why = directoryProblem(directoryOf(path), false);
    if (why.isEmpty() && ::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        why = tr("Could not remove %1: %2").arg(path, reasonText(errno));
    if (why.isEmpty())
        return true;
    if (error)
        *error = why;
    return false;
}

// Works through one descriptor of the folder: fstat checks the folder actually opened, and fstatat
// and unlinkat resolve names relative to it, so a folder swapped in meanwhile is not the one
// cleaned. On success, fdopendir takes over dirFd and closedir closes it.
void UserFiles::removeTemporaries(const QString &dirPath, const std::function<bool(const QByteArray &)> &isOurs)
{
    const int dirFd = ::open(QFile::encodeName(dirPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    struct stat st;
    DIR *dir = nullptr;
    if (::fstat(dirFd, &st) != 0 || st.st_uid != ::getuid() || (st.st_mode & (S_IWGRP | S_IWOTH))
        || !(dir = ::fdopendir(dirFd))) {
        ::close(dirFd);
        return;
    }
    const time_t now = ::time(nullptr);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // Skips names that are not our temporaries, anything but the user's regular file
        // (AT_SYMLINK_NOFOLLOW sees a link as itself), and files changed less than
        // kLeftoverSeconds ago; a file written 3 seconds ago may still be a write under way. A
        // failed unlinkat is ignored.
        if (!isTemporaryOf(name, isOurs) || ::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() || now - st.st_mtime < kLeftoverSeconds)
            continue;
        ::unlinkat(dirFd, name.constData(), 0);
    }
    ::closedir(dir);
}

void UserFiles::removeUserTemporaries()
{
    if (!userDirectoryProblem(false).isEmpty())
        return;
    removeTemporaries(perUserDirectory(), isSettingsName);
}

bool UserFiles::isUserTemporary(const QByteArray &name)
{
    return isTemporaryOf(name, isSettingsName);
}

QString UserFiles::lastError()
{
    return lastWriteError;
}

namespace {

// `put(at, size, done)` writes once at `done` bytes in; repeated through
// interruptions and short writes.
template <typename Put>
bool putAll(const QByteArray &bytes, Put put)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t now = put(bytes.constData() + done, size_t(bytes.size() - done), done);
        if (now < 0 && errno == EINTR)
            continue;
        // A return of 0 makes no progress, so it is reported as EIO rather than looping forever;
        // EINTR retries the same chunk.
        if (now <= 0) {
            if (now == 0)
                errno = EIO;
            return false;
        }
        done += now;
    }
    return true;
}

} // namespace

// offset + done places each retry after the bytes already written, and pwrite leaves the
// descriptor's own offset unchanged.
bool UserFiles::pwriteAll(int fd, const QByteArray &bytes, qint64 offset)
{
    return putAll(bytes, [&](const char *at, size_t size, qint64 done) {
        return ::pwrite(fd, at, size, off_t(offset + done));
    });
}

bool UserFiles::writeAll(int fd, const QByteArray &bytes)
{
    return putAll(bytes, [&](const char *at, size_t size, qint64) { return ::write(fd, at, size); });
}

// pread from offset 0 leaves the descriptor's offset unchanged. An empty file yields an empty,
// non-null array, so in rewriteInPlace a null result means the read did not complete.
bool UserFiles::preadAll(int fd, QByteArray *data)
{
    data->clear();
    QByteArray bytes(0, Qt::Uninitialized);
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got == 0) {
            *data = bytes.isNull() ? QByteArray("") : bytes;
            return true;
        }
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.append(buffer, int(got));
        at += got;
    }
}

// Unlike preadAll, reads from the descriptor's current offset and appends to data without clearing
// it.
bool UserFiles::readAll(int fd, QByteArray *data)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data->append(buffer, int(got));
    }
}

// With old at 10 bytes and text at 6, written is 10: text is padded with four "\n" and written at
// offset 0, the read-back must equal those 10 bytes, and only then is the file cut to 6. With text
// at 14, four "\n" are first appended at offset 10, then the 14 bytes go over the start.
bool UserFiles::rewriteInPlace(int fd, const QByteArray &old, const QByteArray &text,
                               const std::function<void()> &afterWrite)
{
    if (text == old)
        return true;
    const off_t oldSize = old.size();
    const off_t newSize = text.size();
    const off_t written = qMax(oldSize, newSize);
    // Another writer changed the length since `old` was read: what it wrote
    // is not ours to write over, nor to leave behind our text.
    auto lengthIs = [fd](off_t size) {
        struct stat st;
        if (::fstat(fd, &st) != 0)
            return false;
        if (st.st_size != size) {
            errno = EAGAIN;
            return false;
        }
        return true;
    };
    if (!lengthIs(oldSize))
        return false;
    if (newSize > oldSize && !pwriteAll(fd, QByteArray(int(newSize - oldSize), '\n'), oldSize)) {
        const int error = errno;
        // Should it fail too, the old text is still whole, blank lines after it.
        const int cut = ::ftruncate(fd, oldSize);
        Q_UNUSED(cut)
        errno = error;
        return false;
    }
    QByteArray padded = text;
    if (newSize < oldSize)
        padded.append(QByteArray(int(oldSize - newSize), '\n'));
    if (!pwriteAll(fd, padded, 0)) {
        const int error = errno;
        // Puts old back over the start and cuts the file to oldSize, syncing only when both
        // succeed. The caller still sees the errno of the failed write.
        if (pwriteAll(fd, old, 0) && ::ftruncate(fd, oldSize) == 0)
            ::fdatasync(fd);
        errno = error;
        return false;
    }
    if (afterWrite)
        afterWrite();
    // Read back whole: another writer may have kept the length and changed the text.
    QByteArray now;
    if (!lengthIs(written) || !preadAll(fd, &now) || now != padded) {
        // The old text goes back over ours only while the file holds ours:
        // what another writer added after it stays after it, and a text it
        // wrote over ours is its own.
        if (now.isNull())
            preadAll(fd, &now);
        // The restore writes old padded with "\n" up to written, so the length stays what another
        // writer last saw. When the file no longer starts with our padded text, nothing is written
        // back; either way the answer is EAGAIN.
        if (now.startsWith(padded) && pwriteAll(fd, old + QByteArray(int(written - oldSize), '\n'), 0))
            ::fdatasync(fd);
        errno = EAGAIN;
        return false;
    }
    // Should the cut fail, the padded text stays: it reads the same.
    if (newSize < oldSize) {
        const int cut = ::ftruncate(fd, newSize);
        Q_UNUSED(cut)
    }
    // The sync's result decides the answer, so a failed sync returns false even with the new text
    // in place.
    return ::fdatasync(fd) == 0;
}
