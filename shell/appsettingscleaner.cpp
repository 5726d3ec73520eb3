#include "appsettingscleaner.h"

#include "busywait.h"
#include "optionmap.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QVarLengthArray>

#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Action { Remove, RewritePageSetup, PatchCollate };

struct Target
{
    const char *text;
    Action action;
};

// In order: a path that could match several is handled by the first.
const Target targets[] = {
    {"gedit-print-settings", Action::Remove},
    {"gedit-page-setup", Action::RewritePageSetup},
    {"evince/print-settings", Action::Remove},
    {"eog-print-settings.ini", Action::Remove},
    {"/user/registrymodifications.xcu", Action::PatchCollate},
};

// Our own temporary files, and whatever other programs are in the middle of writing.
const char skippedMark[] = ".tmp";

// Whatever part of a target falls into a file's own name holds one of these,
// so a name without any of them needs no look at its path.
bool mayEndATarget(const char *name)
{
    return std::strstr(name, "print-settings") || std::strstr(name, "page-setup")
        || std::strstr(name, "registrymodifications.xcu");
}

class OwnedFd
{
public:
    explicit OwnedFd(int fd = -1) : fd(fd) {}
    ~OwnedFd() { close(); }
    OwnedFd(const OwnedFd &) = delete;
    OwnedFd &operator=(const OwnedFd &) = delete;
    OwnedFd &operator=(OwnedFd &&other) noexcept
    {
        if (this != &other) {
            close();
            fd = other.fd;
            other.fd = -1;
        }
        return *this;
    }
    bool valid() const { return fd >= 0; }
    int get() const { return fd; }
    bool close()
    {
        const int old = fd;
        fd = -1;
        return old < 0 || ::close(old) == 0;
    }

private:
    int fd;
};

int openDirNoFollow(int dirFd, const char *name)
{
    return ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// An open descriptor only for a regular file (never through a link, never a
// FIFO that would block); its permission bits go to `mode`.
int openRegular(int dirFd, const char *name, int access, mode_t *mode)
{
    const int fd = ::openat(dirFd, name, access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    *mode = st.st_mode & 07777;
    return fd;
}

bool readAll(int fd, QByteArray *data)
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

bool writeAll(int fd, const QByteArray &data)
{
    const char *at = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, at, size_t(left));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += put;
        left -= put;
    }
    return true;
}

// A new file beside `name`, under a name that holds ".tmp" (the walk passes
// such paths over) and a random part; O_EXCL makes sure it is a file nobody
// had before, so whatever already lies there is never touched.
int createTemporary(int dirFd, const QByteArray &name, QByteArray *tmpName)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = name + skippedMark + '.';
        for (int i = 0; i < 12; ++i)
            candidate += letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
        const int fd = ::openat(dirFd, candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            *tmpName = candidate;
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    return -1;
}

// Written whole beside the file and renamed over it, so a failure at any
// point leaves the old file as it was.
void replaceContents(int dirFd, const QByteArray &name, const QByteArray &data, mode_t mode)
{
    QByteArray tmp;
    OwnedFd out(createTemporary(dirFd, name, &tmp));
    if (!out.valid())
        return;
    const bool written = writeAll(out.get(), data) && ::fchmod(out.get(), mode) == 0 && ::fsync(out.get()) == 0;
    if (!out.close() || !written || ::renameat(dirFd, tmp.constData(), dirFd, name.constData()) != 0)
        ::unlinkat(dirFd, tmp.constData(), 0);
}

// Every line holding the Collate attribute gets each "false" turned to
// "true". Bytes, not text: the file is UTF-8 whatever the locale says, and
// nothing else of it may change but the line endings, which become "\n".
QByteArray collateOn(const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size() + 16);
    int start = 0;
    while (start < data.size()) {
        int end = data.indexOf('\n', start);
        const int next = end < 0 ? data.size() : end + 1;
        if (end < 0)
            end = data.size();
        QByteArray line = data.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.contains("name=\"Collate\""))
            line.replace("false", "true");
        out += line;
        out += '\n';
        start = next;
    }
    return out;
}

} // namespace

AppSettingsCleaner::AppSettingsCleaner(const OptionMap *options)
    : options(options)
    , home(resolveHome())
{
}

AppSettingsCleaner::~AppSettingsCleaner()
{
    if (homeFd >= 0)
        ::close(homeFd);
}

QByteArray AppSettingsCleaner::resolveHome()
{
    // A relative HOME would send the walk through whatever the working
    // directory is: it counts as no HOME at all.
    QByteArray dir = qgetenv("HOME");
    if (!dir.startsWith('/')) {
        dir.clear();
        long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        QVarLengthArray<char, 4096> buffer(size > 0 ? int(size) : 16384);
        struct passwd entry;
        struct passwd *found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), size_t(buffer.size()), &found) == 0 && found
            && found->pw_dir && found->pw_dir[0] == '/')
            dir = found->pw_dir;
    }
    while (dir.size() > 1 && dir.endsWith('/'))
        dir.chop(1);
    return dir;
}

int AppSettingsCleaner::targetIndex(const QByteArray &path)
{
    if (path.contains(skippedMark))
        return -1;
    for (int i = 0; i < int(sizeof targets / sizeof targets[0]); ++i) {
        // The target must end in the file's own name: a directory that merely
        // carries a target's name says nothing about the files inside it.
        const int at = path.lastIndexOf(targets[i].text);
        if (at >= 0 && path.indexOf('/', at + int(std::strlen(targets[i].text))) < 0)
            return i;
    }
    return -1;
}

QString AppSettingsCleaner::matchTarget(const QByteArray &path)
{
    const int index = targetIndex(path);
    return index < 0 ? QString() : QString::fromLatin1(targets[index].text);
}

// Shared by the window and the walk's thread, which may outlive the cleaner
// when a stalled mount holds it in a system call.
struct AppSettingsCleaner::WalkState
{
    QByteArray home;
    QDeadlineTimer deadline;
    std::atomic<bool> abandoned{false};
    std::atomic<bool> done{false};
    // Written by the walk only, read once it is done.
    bool complete = true;
    QList<Found> found;

    bool outOfTime()
    {
        if (complete && (abandoned || deadline.hasExpired()))
            complete = false;
        return !complete;
    }
};

void AppSettingsCleaner::findFiles(int limitMs)
{
    foundFiles.clear();
    finished = false;
    if (homeFd >= 0)
        ::close(homeFd);
    homeFd = -1;
    if (home.isEmpty())
        return;
    // HOME itself may be a link (a home moved to another disk); nothing below it is followed.
    homeFd = ::open(home.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (homeFd < 0)
        return;
    QByteArray path = home;
    if (!path.endsWith('/'))
        path += '/';
    const int walkFd = ::dup(homeFd);
    if (walkFd < 0)
        return;
    auto state = std::make_shared<WalkState>();
    state->home = home;
    state->deadline = QDeadlineTimer(limitMs);
    try {
        std::thread([state, walkFd, path]() mutable {
            walk(*state, walkFd, path);
            state->done = true;
        }).detach();
    } catch (const std::system_error &) {
        ::close(walkFd);
        return;
    }
    if (!BusyWait::until([&state] { return state->done.load(); }, state->deadline)) {
        state->abandoned = true;
        return;
    }
    if (!state->complete)
        return;
    foundFiles = state->found;
    finished = true;
}

// Takes over dirFd. `path` is the directory's own path with a final slash.
void AppSettingsCleaner::walk(WalkState &state, int dirFd, QByteArray &path)
{
    const QByteArray &home = state.home;
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    const int prefix = home.endsWith('/') ? home.size() : home.size() + 1;
    const int base = path.size();
    while (const dirent *entry = ::readdir(dir)) {
        if (state.outOfTime())
            break;
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_LNK;
        }
        if (type == DT_DIR) {
            // Every path below would carry the mark and be skipped anyway.
            if (std::strstr(name, skippedMark))
                continue;
            const int child = openDirNoFollow(::dirfd(dir), name);
            if (child < 0)
                continue;
            path.append(name).append('/');
            walk(state, child, path);
            path.truncate(base);
        } else if (type == DT_REG && mayEndATarget(name)) {
            path.append(name);
            const int target = targetIndex(path);
            if (target >= 0)
                state.found.append({target, path.mid(prefix)});
            path.truncate(base);
        }
    }
    ::closedir(dir);
}

void AppSettingsCleaner::apply()
{
    for (const Found &found : qAsConst(foundFiles)) {
        // Down again from home one directory at a time, refusing links, so a
        // directory swapped for a link since the walk leads nowhere.
        const int slash = found.relativePath.lastIndexOf('/');
        OwnedFd parent;
        int dirFd = homeFd;
        bool reached = true;
        for (const QByteArray &component : found.relativePath.left(qMax(slash, 0)).split('/')) {
            if (component.isEmpty())
                continue;
            parent = OwnedFd(openDirNoFollow(dirFd, component.constData()));
            if (!parent.valid()) {
                reached = false;
                break;
            }
            dirFd = parent.get();
        }
        if (!reached)
            continue;
        const QByteArray name = found.relativePath.mid(slash + 1);
        switch (targets[found.target].action) {
        case Action::Remove:
            removeFile(dirFd, name);
            break;
        case Action::RewritePageSetup:
            rewritePageSetup(dirFd, name);
            break;
        case Action::PatchCollate:
            patchCollate(dirFd, name);
            break;
        }
    }
}

void AppSettingsCleaner::removeFile(int dirFd, const QByteArray &name)
{
    // Should it have become a link meanwhile, unlinkat removes the link, never its target.
    struct stat st;
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        ::unlinkat(dirFd, name.constData(), 0);
}

void AppSettingsCleaner::rewritePageSetup(int dirFd, const QByteArray &name)
{
    // A file we may not write stays as it is.
    mode_t mode;
    OwnedFd file(openRegular(dirFd, name.constData(), O_WRONLY, &mode));
    if (!file.valid())
        return;
    file.close();
    const QString pageSize = options ? options->value(QStringLiteral("PageSize")) : QString();
    replaceContents(dirFd, name, table.text(pageSize).toUtf8(), mode);
}

void AppSettingsCleaner::patchCollate(int dirFd, const QByteArray &name)
{
    mode_t mode;
    OwnedFd file(openRegular(dirFd, name.constData(), O_RDWR, &mode));
    QByteArray data;
    if (!file.valid() || !readAll(file.get(), &data))
        return;
    file.close();
    replaceContents(dirFd, name, collateOn(data), mode);
}
