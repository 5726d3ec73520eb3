#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The one owner of the per-user directory and of every file read from or
// written into it. The directory sits in a world-writable parent, so before
// any read or write the directory holding the file must be a real directory
// of the real user; one that others may write to is closed to them first. A
// file is read only when it is a regular file of the user reached without a
// link, and written whole through a new
// temporary file renamed over it, so a link at its name is replaced, never
// followed, and a failed write leaves the old file as it was.
namespace UserFiles {

// Lines longer than this read as no value; a planted file cannot make a
// reader hold more than this in memory.
constexpr int maxLineLength = 64 * 1024;

// Why `dir` (ending with "/" or not) may not hold the user's files, as a
// translated sentence naming it; empty when it may. A directory of the user's
// own that others may write to is made 0700 on the way. With `create` a
// missing per-user directory is made, for its owner only.
QString directoryProblem(const QString &dir, bool create);
// The same for the per-user directory of this process.
QString userDirectoryProblem(bool create);

// Calls `visit` for each line of the file, without its "\n", until it returns
// false. A line over maxLineLength comes as a null string and is never held
// whole. False when the file is missing, unsafe, not a regular file (a FIFO
// or device never blocks the caller) or not the user's.
bool readLines(const QString &path, const std::function<bool(const QString &)> &visit);

// Writes `contents` as the whole new file. On failure `error` (when given)
// holds a translated sentence with the file and the reason, and the old file
// is untouched. `refusal`, when given, is asked right before the new file
// takes the name: a sentence it answers keeps the old file and is the error.
bool writeFile(const QString &path, const QByteArray &contents, QString *error = nullptr,
               const std::function<QString()> &refusal = {});
// Writes all of `bytes` to `fd`, through interruptions and short writes;
// false with errno set when it could not.
bool writeAll(int fd, const QByteArray &bytes);
// The same at `offset`, for a file changed in place.
bool pwriteAll(int fd, const QByteArray &bytes, qint64 offset);
// Reads the whole file `fd` from its start into `data`, whatever its offset;
// false with errno set when it could not.
bool preadAll(int fd, QByteArray *data);
// Reads `fd` to its end onto `data`; false with errno set when it could not.
bool readAll(int fd, QByteArray *data);
// Puts `text` over a file whose content is `old`, in place, as a program
// that cannot replace the file writes it: owner, mode, inode and links stay.
// Blank lines, which the formats we rewrite pass over, stand in for the
// difference in length, so the file reads well at every step: the room for
// a longer text is taken first (a full disk fails there, the old text
// whole), then one write covers the old length, and only once it went
// through whole is a shorter text cut to size. A failed write puts the old
// text back. The file is read back whole after the write: where another
// writer changed it meanwhile, false with EAGAIN, and the old text goes back
// only while the file still holds ours (what it added after ours stays
// after it; a text it wrote over ours stays as it is). `afterWrite`, when
// given, runs between the write and that check. False, errno set, when the
// new text is not in.
bool rewriteInPlace(int fd, const QByteArray &old, const QByteArray &text,
                    const std::function<void()> &afterWrite = nullptr);

// Removes one file (a link at its name, never its target); false with the
// reason in `error` when it stays.
bool removeFile(const QString &path, QString *error = nullptr);

// Removes what interrupted writes left in `dir`, a folder of the user's
// that no one else may write to: regular files of the user named as a file
// `isOurs` accepts, then "." and six letters or digits (a write's temporary
// name), untouched for some seconds (a write under way takes far less).
void removeTemporaries(const QString &dir, const std::function<bool(const QByteArray &name)> &isOurs);
// The same for the per-user directory, whose files are settings files ending
// in ".cfg" and "Settings".
void removeUserTemporaries();
// Whether a name in the per-user directory is a write's temporary name, which
// no settings file of ours ever has.
bool isUserTemporary(const QByteArray &name);

// The last failure of writeFile, for callers behind interfaces that answer
// only true or false.
QString lastError();

} // namespace UserFiles
