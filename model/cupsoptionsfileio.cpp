#include "cupsoptionsfile_p.h"

#include "userfiles.h"

// The file read and written: never blocking on what is not a regular file,
// line by line whatever its size, written whole or not at all.

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace CupsOptionsFile {

using namespace detail;

namespace {

QString reasonText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Hands each chunk read from fd to take until the end, a read error (false)
// or take's refusal.
bool readChunks(int fd, const std::function<bool(const char *, int)> &take)
{
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        if (!take(chunk, int(got)))
            return true;
    }
}

// Opens a regular file for reading, links followed; a FIFO or a device
// never waits.
Read openRegular(const QString &path, int *fd)
{
    *fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (*fd < 0)
        return errno == ENOENT ? Read::Missing : Read::Unreadable;
    struct stat st;
    const bool seen = ::fstat(*fd, &st) == 0;
    if (!seen || !S_ISREG(st.st_mode)) {
        ::close(*fd);
        *fd = -1;
        return seen ? Read::NotRegular : Read::Unreadable;
    }
    return Read::Regular;
}

// Each raw line of the file in turn, as libcups splits them, with whether
// it was cut at libcups' line length; only a line's worth is held at once.
Read eachLine(const QString &path, const std::function<void(const QByteArray &, bool)> &visit)
{
    int fd = -1;
    const Read opened = openRegular(path, &fd);
    if (opened != Read::Regular)
        return opened;
    QByteArray buffer;
    auto take = [&](bool atEnd) {
        const int used = splitLines(buffer.constData(), buffer.size(), atEnd, [&](int start, int end, bool cut) {
            visit(QByteArray::fromRawData(buffer.constData() + start, end - start), cut);
        });
        buffer.remove(0, used);
    };
    const bool whole = readChunks(fd, [&](const char *chunk, int size) {
        buffer.append(chunk, size);
        if (buffer.size() >= 1024 * 1024)
            take(false);
        return true;
    });
    ::close(fd);
    if (!whole)
        return Read::Unreadable;
    take(true);
    return Read::Regular;
}

} // namespace

Read printerOptions(const QString &path, const QString &printer, PrinterOptions *options)
{
    OwnLines own(printer, options);
    return eachLine(path, [&own](const QByteArray &raw, bool cut) { own.take(raw, cut); });
}

Read outline(const QString &path, const QString &printer, QByteArray *text, PrinterOptions *options)
{
    text->clear();
    const QByteArray own = lowered(printer.toUtf8());
    PrinterOptions ignored;
    OwnLines ownLines(printer, options ? options : &ignored);
    bool over = false;
    const Read got = eachLine(path, [&](const QByteArray &raw, bool cut) {
        if (options)
            ownLines.take(raw, cut);
        if (!over)
            over = !addOutlineLine(raw, own, text);
    });
    if (got == Read::Regular && over) {
        text->clear();
        return Read::TooLarge;
    }
    return got;
}

Read read(const QString &path, QByteArray *text)
{
    text->clear();
    int fd = -1;
    const Read opened = openRegular(path, &fd);
    if (opened != Read::Regular)
        return opened;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return Read::Unreadable;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        return Read::TooLarge;
    }
    QByteArray bytes;
    bytes.reserve(int(st.st_size));
    bool grown = false;
    const bool whole = readChunks(fd, [&](const char *chunk, int size) {
        // Grown meanwhile past what we read whole.
        grown = bytes.size() + qint64(size) > maxBytes;
        if (!grown)
            bytes.append(chunk, size);
        return !grown;
    });
    ::close(fd);
    if (grown)
        return Read::TooLarge;
    if (!whole)
        return Read::Unreadable;
    *text = bytes;
    return Read::Regular;
}

namespace {

// The process's file mode mask, read without setting it: umask() would
// change it for every thread meanwhile.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:"))
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8) & 0777);
        }
    }
    return 022;
}

void syncFolder(const QByteArray &file)
{
    const int slash = file.lastIndexOf('/');
    const QByteArray dir = slash <= 0 ? QByteArray("/") : file.left(slash);
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Another program's text since `was` was read: what it appended after
// `was`, or Changed when it wrote anything else.
Written addedSince(const QByteArray &was, const QByteArray &now, QByteArray *added)
{
    if (!now.startsWith(was))
        return Written::Changed;
    *added = now.mid(was.size());
    return Written::Done;
}

// The new text over the old file itself; libcups passes over the blank
// lines it may pad with. The old text is read first: a failed write puts it
// back. With `was`, what another program appended since stays after the new
// text; any other change of its is Changed, `now` its text.
Written writeInPlace(int fd, const QByteArray *was, const QByteArray &text, QByteArray *now)
{
    QByteArray old;
    if (!UserFiles::preadAll(fd, &old))
        return Written::Failed;
    QByteArray added;
    if (was && addedSince(*was, old, &added) == Written::Changed) {
        *now = old;
        return Written::Changed;
    }
    if (UserFiles::rewriteInPlace(fd, old, text + added))
        return Written::Done;
    if (errno != EAGAIN)
        return Written::Failed;
    const int error = errno;
    if (!UserFiles::preadAll(fd, now))
        now->clear();
    errno = error;
    return Written::Changed;
}

// Appends what another program added to the old file (`fd`) after `was`
// to the new one (`out`) and to `taken`, until the old file holds no more;
// Changed when it changed otherwise. Bounded: a program that keeps adding
// is met again after the rename.
Written takeAdded(int fd, const QByteArray &was, QByteArray *taken, int out)
{
    QByteArray old;
    if (!UserFiles::preadAll(fd, &old))
        return Written::Failed;
    if (!old.startsWith(was) || old.size() < was.size() + taken->size()
        || QByteArray::fromRawData(old.constData() + was.size(), taken->size()) != *taken)
        return Written::Changed;
    QByteArray more = old.mid(was.size() + taken->size());
    for (int pass = 0; pass < 100 && !more.isEmpty(); ++pass) {
        if (!UserFiles::writeAll(out, more))
            return Written::Failed;
        *taken += more;
        struct stat st;
        if (::fstat(fd, &st) != 0)
            return Written::Failed;
        const qint64 checked = was.size() + taken->size();
        if (st.st_size < checked)
            return Written::Changed;
        more.resize(int(st.st_size - checked));
        const ssize_t got = ::pread(fd, more.data(), size_t(more.size()), off_t(checked));
        if (got < 0)
            return Written::Failed;
        more.truncate(int(got));
    }
    return Written::Done;
}

Written writeText(const QString &path, const QByteArray *was, const QByteArray &text, bool ownerOnly,
                  QByteArray *now, QString *why)
{
    QByteArray ignored;
    if (!now)
        now = &ignored;
    now->clear();
    auto fail = [why](int error) {
        if (why)
            *why = reasonText(error);
        return Written::Failed;
    };
    // Through a link as libcups writes: the file it points to is replaced.
    QByteArray target = QFile::encodeName(path);
    char resolved[PATH_MAX];
    if (::realpath(target.constData(), resolved))
        target = resolved;
    const int fd = ::open(target.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 && errno != ENOENT)
        return fail(errno);
    // Gone since it was read: another program's doing.
    if (fd < 0 && was && !was->isEmpty()) {
        *now = QByteArray("");
        return Written::Changed;
    }
    struct stat st;
    mode_t mode = 0666 & ~currentUmask();
    if (fd >= 0) {
        const bool seen = ::fstat(fd, &st) == 0;
        if (!seen || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            const int error = !seen ? errno : !S_ISREG(st.st_mode) ? EINVAL : EPERM;
            ::close(fd);
            return fail(error);
        }
        mode = st.st_mode & 07777;
    }
    if (ownerOnly)
        mode &= 0700;
    // Other hard links keep seeing the file only when it is changed in place.
    int tempFd = -1;
    QByteArray temp = target + ".XXXXXX";
    if (fd < 0 || st.st_nlink == 1)
        tempFd = ::mkostemp(temp.data(), O_CLOEXEC);
    auto inPlace = [&] {
        Written done = Written::Failed;
        if (!ownerOnly || ::fchmod(fd, mode) == 0)
            done = writeInPlace(fd, was, text, now);
        const int writeError = errno;
        ::close(fd);
        return done == Written::Failed ? fail(writeError) : done;
    };
    if (tempFd < 0) {
        const int error = errno;
        // A folder that takes no new file (lpoptions writes in place there).
        if (fd < 0)
            return fail(error);
        return inPlace();
    }
    auto dropTemp = [&](Written outcome, int error) {
        ::close(tempFd);
        ::unlink(temp.constData());
        if (fd >= 0)
            ::close(fd);
        return outcome == Written::Failed ? fail(error) : outcome;
    };
    bool written = ::fchmod(tempFd, mode) == 0 && UserFiles::writeAll(tempFd, text) && ::fsync(tempFd) == 0;
    // The old file must still hold what the new text was made from, checked
    // right before the rename; what another program appended meanwhile goes
    // after the new text.
    QByteArray taken;
    if (written && was && fd >= 0) {
        Written kept = takeAdded(fd, *was, &taken, tempFd);
        if (kept == Written::Done && ::fsync(tempFd) != 0)
            kept = Written::Failed;
        if (kept == Written::Done)
            kept = takeAdded(fd, *was, &taken, tempFd);
        if (kept == Written::Changed && !UserFiles::preadAll(fd, now))
            kept = Written::Failed;
        if (kept != Written::Done)
            return dropTemp(kept, errno);
    }
    int error = written ? 0 : errno;
    if (::close(tempFd) != 0 && written)
        error = errno;
    written = error == 0;
    if (!written) {
        ::unlink(temp.constData());
        // No room for a second copy beside the old file: the old one itself
        // may still take the text.
        if (fd >= 0 && (error == ENOSPC || error == EDQUOT))
            return inPlace();
        if (fd >= 0)
            ::close(fd);
        return fail(error);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int renameError = errno;
        ::unlink(temp.constData());
        if (fd >= 0)
            ::close(fd);
        return fail(renameError);
    }
    syncFolder(target);
    // What reached the old file between the check and the rename, or since
    // through a descriptor another program held open, goes after ours. A
    // program that opened the old file just before the rename writes there
    // a moment later: its lines are taken until the old file stays still for
    // a few looks, within a few milliseconds.
    if (was && fd >= 0) {
        qint64 checked = was->size() + taken.size();
        int out = -1;
        int still = 0;
        for (int look = 0; look < 20 && still < 3; ++look) {
            struct stat late;
            if (::fstat(fd, &late) != 0)
                break;
            if (late.st_size <= checked) {
                ++still;
                const struct timespec pause = {0, 1000 * 1000};
                ::nanosleep(&pause, nullptr);
                continue;
            }
            still = 0;
            QByteArray more(int(late.st_size - checked), Qt::Uninitialized);
            const ssize_t got = ::pread(fd, more.data(), size_t(more.size()), off_t(checked));
            if (got <= 0)
                break;
            if (out < 0)
                out = ::open(target.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
            if (out < 0 || !UserFiles::writeAll(out, more.left(int(got))))
                break;
            checked += got;
        }
        if (out >= 0) {
            ::fsync(out);
            ::close(out);
        }
    }
    if (fd >= 0)
        ::close(fd);
    return Written::Done;
}

} // namespace

bool write(const QString &path, const QByteArray &text, bool ownerOnly, QString *why)
{
    return writeText(path, nullptr, text, ownerOnly, nullptr, why) == Written::Done;
}

Written writeOver(const QString &path, const QByteArray &was, const QByteArray &text, bool ownerOnly,
                  QByteArray *now, QString *why)
{
    return writeText(path, &was, text, ownerOnly, now, why);
}

void removeLeftovers(const QString &path)
{
    QByteArray target = QFile::encodeName(path);
    char resolved[PATH_MAX];
    if (::realpath(target.constData(), resolved))
        target = resolved;
    const int slash = target.lastIndexOf('/');
    if (slash < 0)
        return;
    const QByteArray file = target.mid(slash + 1);
    UserFiles::removeTemporaries(QFile::decodeName(target.left(slash)),
                                 [&file](const QByteArray &name) { return name == file; });
}

bool makeOwnerOnly(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
        && ((st.st_mode & 077) == 0 || ::fchmod(fd, st.st_mode & 07700) == 0);
    ::close(fd);
    return ok;
}

} // namespace CupsOptionsFile
