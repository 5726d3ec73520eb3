#include "appsettingscleaner.h"

#include "busywait.h"
#include "optionmap.h"
#include "userfiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSet>
#include <QVarLengthArray>

#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#ifndef STATX_ATTR_MOUNT_ROOT
#define STATX_ATTR_MOUNT_ROOT 0x00002000
#endif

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

// A target matches whole path components only, so a file's own name must be
// a target's last component: any other name needs no look at its path.
bool mayEndATarget(const char *name)
{
    for (const char *last : {"gedit-print-settings", "gedit-page-setup", "print-settings", "eog-print-settings.ini",
                             "registrymodifications.xcu"}) {
        if (std::strcmp(name, last) == 0)
            return true;
    }
    return false;
}

// What the desktop's trash holds is the user's, kept to be restored as it was.
// It sits in the data folder, which XDG_DATA_HOME may move; the usual place
// is spared as well, a trash left there from before included.
const char trashParent[] = ".local/share/";
const char trashName[] = "Trash";

QByteArray dataHomeTrash()
{
    // Only an absolute path counts, as the desktop reads the variable.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    return dataHome.startsWith('/') ? dataHome + '/' + trashName : QByteArray();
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
    void release() { fd = -1; }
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

// An open descriptor only for a regular file of our own (never through a
// link, never a FIFO that would block): another user's file, even one we may
// write, is theirs to keep.
int openOwnRegular(int dirFd, const char *name, int access, struct stat *st)
{
    const int fd = ::openat(dirFd, name, access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode) || st->st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Every line holding the Collate attribute gets each "false" turned to
// "true". Bytes, not text: the file is UTF-8 whatever the locale says, and
// nothing else of it may change but the line endings, which become "\n".
// False when no Collate line changes: the file is then left as it is.
bool collateOn(const QByteArray &data, QByteArray *result)
{
    QByteArray &out = *result;
    out.reserve(data.size() + 16);
    bool changed = false;
    int start = 0;
    while (start < data.size()) {
        int end = data.indexOf('\n', start);
        const int next = end < 0 ? data.size() : end + 1;
        if (end < 0)
            end = data.size();
        QByteArray line = data.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.contains("name=\"Collate\"") && line.contains("false")) {
            line.replace("false", "true");
            changed = true;
        }
        out += line;
        out += '\n';
        start = next;
    }
    return changed;
}

// Mount points as the kernel's table lists them, with its octal escapes
// (blank, tab, newline, backslash) undone.
QSet<QByteArray> mountPointsBelow(const QByteArray &dir)
{
    QSet<QByteArray> points;
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return points;
    const QByteArray prefix = dir.endsWith('/') ? dir : dir + '/';
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 5)
            continue;
        const QByteArray &escaped = fields.at(4);
        QByteArray point;
        point.reserve(escaped.size());
        for (int i = 0; i < escaped.size(); ++i) {
            const auto digit = [&escaped](int at) { return escaped.at(at) - '0'; };
            const auto octal = [&digit](int at) { return digit(at) >= 0 && digit(at) <= 7; };
            if (escaped.at(i) == '\\' && i + 3 < escaped.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
                point += char(digit(i + 1) << 6 | digit(i + 2) << 3 | digit(i + 3));
                i += 3;
            } else {
                point += escaped.at(i);
            }
        }
        if (point.startsWith(prefix))
            points.insert(point);
    }
    return points;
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
        // Whole components at the path's end: "notes on gedit-print-settings.txt",
        // "gedit-page-setup~" or "evince/print-settings.c" are someone else's.
        const char *text = targets[i].text;
        if (text[0] == '/')
            ++text;
        const int length = int(std::strlen(text));
        if (path.endsWith(text) && (path.size() == length || path.at(path.size() - length - 1) == '/'))
            return i;
    }
    return -1;
}

QString AppSettingsCleaner::matchTarget(const QByteArray &path)
{
    const int index = targetIndex(path);
    return index < 0 ? QString() : QString::fromLatin1(targets[index].text);
}

// Where the walk stops: a folder that is the root of another mount (a network
// share, a removable disk, a bind mount of some other folder of the same disk)
// holds no settings of the applications in this home.
struct AppSettingsCleaner::Boundary
{
    dev_t device = 0;
    // Whether the kernel marks mount roots; older kernels do not, and then the
    // mount table tells, by the folder's real path.
    bool marked = false;
    QByteArray realHome; // with a final slash
    QSet<QByteArray> mountPoints;

    // Reads home's own mount once for the walk; false when home cannot be looked at.
    bool measure(int homeFd, const QByteArray &home)
    {
        struct statx st;
        if (::statx(homeFd, "", AT_EMPTY_PATH | AT_NO_AUTOMOUNT, STATX_TYPE, &st) != 0)
            return false;
        device = makedev(st.stx_dev_major, st.stx_dev_minor);
        marked = st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT;
        if (!marked) {
            char *real = ::realpath(home.constData(), nullptr);
            if (!real)
                return false;
            realHome = real;
            std::free(real);
            if (!realHome.endsWith('/'))
                realHome += '/';
            mountPoints = mountPointsBelow(realHome);
        }
        return true;
    }

    // `dirFd` is open on the folder whose path below home (no final slash)
    // is `path` from `from` on; the path is looked at only when the table is.
    bool isOtherMount(int dirFd, const QByteArray &path, int from) const
    {
        return isOtherMountAt(dirFd, "", AT_EMPTY_PATH, path, from);
    }
    // The same for the entry `name` of the folder `dirFd`: a file bound onto
    // a path is the root of a mount as a folder is, and belongs where it
    // came from.
    bool isOtherMount(int dirFd, const char *name, const QByteArray &path, int from) const
    {
        return isOtherMountAt(dirFd, name, AT_SYMLINK_NOFOLLOW, path, from);
    }

private:
    bool isOtherMountAt(int dirFd, const char *name, int flags, const QByteArray &path, int from) const
    {
        struct statx st;
        if (::statx(dirFd, name, flags | AT_NO_AUTOMOUNT, STATX_TYPE, &st) != 0)
            return true;
        if (makedev(st.stx_dev_major, st.stx_dev_minor) != device)
            return true;
        if (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)
            return st.stx_attributes & STATX_ATTR_MOUNT_ROOT;
        return !mountPoints.isEmpty()
            && mountPoints.contains(realHome + QByteArray::fromRawData(path.constData() + from, path.size() - from));
    }
};

// Shared by the window and the walk's thread, which may outlive the cleaner
// when a stalled mount holds it in a system call.
struct AppSettingsCleaner::WalkState
{
    QByteArray home;
    // The trash under XDG_DATA_HOME, told by what it is rather than by how
    // the variable spells it (links, "..", doubled slashes).
    QByteArray dataTrash;
    bool dataTrashFound = false;
    dev_t dataTrashDevice = 0;
    ino_t dataTrashInode = 0;
    QDeadlineTimer deadline;
    std::atomic<bool> abandoned{false};
    std::atomic<bool> done{false};
    // Written by the walk only, read once it is done.
    bool complete = true;
    Boundary boundary;
    QList<Found> found;

    void findDataTrash()
    {
        struct stat st;
        if (dataTrash.isEmpty() || ::stat(dataTrash.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            return;
        dataTrashFound = true;
        dataTrashDevice = st.st_dev;
        dataTrashInode = st.st_ino;
    }

    bool isTrash(int dirFd, const char *name, const QByteArray &path, int prefix) const
    {
        if (std::strcmp(name, trashName) != 0)
            return false;
        if (path.size() - prefix == int(sizeof trashParent - 1) && path.endsWith(trashParent))
            return true;
        struct stat st;
        return dataTrashFound && ::fstat(dirFd, &st) == 0 && st.st_dev == dataTrashDevice
            && st.st_ino == dataTrashInode;
    }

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
    state->dataTrash = dataHomeTrash();
    state->deadline = QDeadlineTimer(limitMs);
    try {
        std::thread([state, walkFd, path]() mutable {
            if (state->boundary.measure(walkFd, state->home)) {
                state->findDataTrash();
                walk(*state, walkFd, path);
            } else {
                ::close(walkFd);
            }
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
    boundary = std::make_shared<const Boundary>(state->boundary);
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
            OwnedFd child(openDirNoFollow(::dirfd(dir), name));
            if (!child.valid() || state.isTrash(child.get(), name, path, prefix))
                continue;
            path.append(name);
            if (!state.boundary.isOtherMount(child.get(), path, prefix)) {
                path.append('/');
                walk(state, child.get(), path);
                child.release();
            }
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
        // Down again from home one directory at a time, refusing links and
        // other mounts, so a directory swapped for either since the walk
        // leads nowhere.
        const int slash = found.relativePath.lastIndexOf('/');
        OwnedFd parent;
        int dirFd = homeFd;
        bool reached = true;
        int at = 0;
        while (reached && at < slash) {
            const int end = found.relativePath.indexOf('/', at);
            const QByteArray component = found.relativePath.mid(at, end - at);
            parent = OwnedFd(openDirNoFollow(dirFd, component.constData()));
            reached = parent.valid() && !boundary->isOtherMount(parent.get(), found.relativePath.left(end), 0);
            dirFd = parent.get();
            at = end + 1;
        }
        if (!reached)
            continue;
        const QByteArray name = found.relativePath.mid(slash + 1);
        switch (targets[found.target].action) {
        case Action::Remove:
            removeFile(dirFd, name, found.relativePath);
            break;
        case Action::RewritePageSetup:
            rewritePageSetup(dirFd, name, found.relativePath);
            break;
        case Action::PatchCollate:
            patchCollate(dirFd, name, found.relativePath);
            break;
        }
    }
}

void AppSettingsCleaner::removeFile(int dirFd, const QByteArray &name, const QByteArray &path)
{
    if (boundary->isOtherMount(dirFd, name.constData(), path, 0))
        return;
    // Should it have become a link meanwhile, unlinkat removes the link, never its target.
    struct stat st;
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
        && st.st_uid == ::geteuid())
        ::unlinkat(dirFd, name.constData(), 0);
}

// A file we may not write stays as it is, and so does one in a folder we may
// not write (its owner closed it against changes), and one with further
// names: written in place, it would change under those too.
void AppSettingsCleaner::rewriteOwnFile(int dirFd, const QByteArray &name, const QByteArray &path,
                                        const Change &change)
{
    if (::faccessat(dirFd, ".", W_OK, AT_EACCESS) != 0)
        return;
    struct stat st;
    OwnedFd file(openOwnRegular(dirFd, name.constData(), O_RDWR, &st));
    // A file bound here from elsewhere is that place's, as a folder is:
    // told by the file now open, so nothing swapped in since counts.
    if (file.valid() && boundary->isOtherMount(file.get(), path, 0))
        return;
    QByteArray old;
    QByteArray data;
    // In place, as the applications write these files themselves; both the
    // key-file and the XML readers pass over the blank lines it may pad with.
    if (file.valid() && st.st_nlink == 1 && UserFiles::readAll(file.get(), &old) && change(old, &data))
        UserFiles::rewriteInPlace(file.get(), old, data);
}

void AppSettingsCleaner::rewritePageSetup(int dirFd, const QByteArray &name, const QByteArray &path)
{
    const QString pageSize = options ? options->value(QStringLiteral("PageSize")) : QString();
    const QByteArray text = table.text(pageSize).toUtf8();
    rewriteOwnFile(dirFd, name, path, [&text](const QByteArray &, QByteArray *data) {
        *data = text;
        return true;
    });
}

void AppSettingsCleaner::patchCollate(int dirFd, const QByteArray &name, const QByteArray &path)
{
    rewriteOwnFile(dirFd, name, path, collateOn);
}
