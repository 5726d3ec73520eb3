#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A CUPS options file (the user's ~/.cups/lpoptions, the system's
// lpoptions): its "Dest name[/instance] options" and "Default name[/instance]
// options" lines read as libcups reads them, and the file read and written
// without ever blocking on something that is not a regular file.
namespace CupsOptionsFile {

// Far more than lpoptions ever writes; a bigger file is read this far.
constexpr qint64 maxBytes = 4 * 1024 * 1024;

struct Entry
{
    bool isDefault = false;
    QByteArray name;
    // Empty for the destination itself.
    QByteArray instance;
    // What follows the name, up to a comment.
    QByteArray options;
    // The line as the file holds it.
    QByteArray line;
    // "name" or "name/instance", as lpoptions names it.
    QString label() const;
    // Destinations and instances compare without regard to case, as libcups's do.
    QByteArray key() const;
};

// The file's lines in order; lines that are no entry come with an empty name.
QList<Entry> entries(const QByteArray &text);

// Adds the options that the file's lines give `printer` itself (no instance)
// over `options`: every line of it in turn, a later value winning; names
// lower-cased, as they compare without regard to case.
void addOptions(const QByteArray &text, const QString &printer, QHash<QString, QString> *options);

// The file that keeps what `before` held for every destination other than
// `printer` itself, with what `after` holds for `printer`; null when `after`
// lost nothing of the others. `lost` gets the labels of what would be lost.
QByteArray restored(const QByteArray &before, const QByteArray &after, const QString &printer,
                    QStringList *lost = nullptr);

enum class Read { Regular, Missing, NotRegular, Unreadable };
// Reads at most maxBytes of a regular file, links followed; a FIFO or a device
// is never opened for reading in a way that could wait.
Read read(const QString &path, QByteArray *text);

// Writes `text` as the whole new file through a temporary file renamed over
// it, in the directory of the file a link at `path` points to; the old file's
// mode is kept, or made owner-only with `ownerOnly`. False, with the reason,
// when the old file is not the user's own or a step fails; it is then
// untouched.
bool write(const QString &path, const QByteArray &text, bool ownerOnly, QString *why = nullptr);

// Makes the file readable and writable by its owner only, creating it empty
// (and its folder, owner-only) when missing. False when it is no regular file
// of the user's or cannot be changed.
bool makeOwnerOnly(const QString &path);

} // namespace CupsOptionsFile
