#pragma once

#include "pagesetuptable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class OptionMap;

// After new CUPS defaults are written, other applications' cached print
// settings under the user's home would go on offering the old ones: this
// removes them, rewrites their page setup for the applied paper size and turns
// collation on in the office suite's settings. It acts only on the user's own
// regular files whose path ends in a target's whole name, never in the trash,
// and stays on the home's own mount, a file bound onto a path being another's; it never follows a symbolic link and
// never starts a process; paths are kept as the raw bytes found.
class AppSettingsCleaner
{
public:
    explicit AppSettingsCleaner(const OptionMap *options);
    ~AppSettingsCleaner();
    AppSettingsCleaner(const AppSettingsCleaner &) = delete;
    AppSettingsCleaner &operator=(const AppSettingsCleaner &) = delete;

    // The walk over the home for the targets, on a thread of its own that the
    // window's thread waits for, blocked (no event loop runs meanwhile: the
    // busy cursor shows once it lasts), at most `limitMs` in all: a walk that
    // does not end in time finds nothing, so apply() then touches nothing.
    void findFiles(int limitMs = kWalkLimitMs);
    void apply();
    // Whether the latest walk ended within its time.
    bool walkFinished() const { return finished; }

    static const int kWalkLimitMs = 30000;

    // Empty when no home directory was found; then nothing is touched.
    QByteArray homePath() const { return home; }
    // The target whose action applies to a regular file at `path`, or empty.
    static QString matchTarget(const QByteArray &path);

private:
    struct Found
    {
        int target;
        QByteArray relativePath; // below home, without a leading slash
    };

    struct Boundary;
    struct WalkState;
    // Fills the new contents from the old; false leaves the file as it is.
    using Change = std::function<bool(const QByteArray &old, QByteArray *data)>;

    static QByteArray resolveHome();
    static int targetIndex(const QByteArray &path);
    static void walk(WalkState &state, int dirFd, QByteArray &path);
    // `path` is the file's below home, as the walk found it.
    void removeFile(int dirFd, const QByteArray &name, const QByteArray &path);
    void patchCollate(int dirFd, const QByteArray &name, const QByteArray &path);
    void rewritePageSetup(int dirFd, const QByteArray &name, const QByteArray &path);
    void rewriteOwnFile(int dirFd, const QByteArray &name, const QByteArray &path, const Change &change);

    const OptionMap *options;
    PageSetupTable table;
    QList<Found> foundFiles;
    std::shared_ptr<const Boundary> boundary;
    bool finished = false;
    QByteArray home;
    int homeFd = -1;
};
