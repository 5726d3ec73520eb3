#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A CUPS options file (the user's ~/.cups/lpoptions, the system's
// lpoptions): its "Dest name[/instance] options" and "Default name[/instance]
// options" lines read as libcups reads them, and the file read and written
// without ever blocking on something that is not a regular file.
namespace CupsOptionsFile {

// The most of a file held whole: a bigger one is not read whole at all, so
// nothing is ever written back from a part of it; it is read line by line
// (printerOptions, outline), as libcups reads it, whatever its size.
constexpr qint64 maxBytes = 32 * 1024 * 1024;

struct Entry
{
    bool isDefault = false;
    QByteArray name;
    // Whether the line names an instance ("name/instance"; "name/" names
    // one called ""), else the destination itself.
    bool hasInstance = false;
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

// Adds what CUPS option text ("a=1 b='two words'") gives over `values`, as
// libcups parses it; names lower-cased, as they compare without regard to case.
void addParsed(const QByteArray &options, QHash<QString, QString> *values);

// Adds the options that the file's lines give `printer` itself (no instance)
// over `options`: every line of it in turn, a later value winning; names
// lower-cased, as they compare without regard to case.
void addOptions(const QByteArray &text, const QString &printer, QHash<QString, QString> *options);

// What one lpoptions run on `printer` left, and what must be put back.
struct Run
{
    // The file right before the run and right after it.
    QByteArray before;
    QByteArray after;
    QString printer;
    // The option names the run set, lower-cased.
    QSet<QString> written;
    // Whether CUPS lists the destination (its name lower-cased); asked only
    // for an entry the run dropped while its listing did not fail.
    std::function<bool(const QByteArray &)> known;
    // CUPS no longer lists `printer`: what the run wrote for it goes again.
    bool printerGone = false;
    // The run failed or was ended, maybe in the middle of its write: every
    // entry it left out counts as dropped by it.
    bool cutShort = false;
};

// The file that puts back what lpoptions dropped in `run`, null when it
// dropped nothing. lpoptions drops an entry (a destination or instance
// line, or the Default line) in two ways only: when its own listing fails
// it writes the file from the printer alone, and otherwise it leaves out
// destinations CUPS does not know. Such an entry, absent after the run and
// present before it, comes back as it was; any other change (an entry gone,
// changed or added) is another program's and stays. The printer itself keeps
// every option it held before that the run did not set. `putBack` gets the
// labels of what the file puts back, `lost` those of what it cannot (an
// option that no line could give back as it was). Its cost grows with the
// files' length.
QByteArray restored(const Run &run, QStringList *putBack = nullptr, QStringList *lost = nullptr);

// Of the labels `putBack` (as restored() gives them), those whose lines in
// `mended` the file's text `now` does not hold, each of them: what a write
// of `mended` did not keep, whatever another program added or changed
// besides.
QStringList missing(const QByteArray &mended, const QByteArray &now, const QStringList &putBack);

enum class Read { Regular, Missing, NotRegular, Unreadable, TooLarge };
// Reads a regular file whole, links followed; one over maxBytes is TooLarge
// and gives no text. A FIFO or a device is never opened for reading in a way
// that could wait.
Read read(const QString &path, QByteArray *text);

// The options a file gives `printer` itself (no instance), read however
// large the file is, as read() opens it: `held` as libcups reads the lines,
// `whole` as they are written. They differ where a line is longer than
// libcups reads: it reads the rest as a line of its own. Names lower-cased,
// values as bytes, a later line winning.
struct PrinterOptions
{
    QHash<QString, QByteArray> held;
    QHash<QString, QByteArray> whole;
    // The names of `whole` as written.
    QHash<QString, QString> spelled;
    // The names, as written, whose value `held` lacks or holds otherwise
    // than `whole`.
    QStringList cut() const;
};
Read printerOptions(const QString &path, const QString &printer, PrinterOptions *options);
PrinterOptions printerOptions(const QByteArray &text, const QString &printer);

// The file's entries without their options, the lines of `printer` itself
// kept whole: all that restored() needs to tell what a run dropped, for a
// file too large to be held. Read however large the file is; TooLarge only
// when the outline itself is over maxBytes. `options`, when given, gets the
// printer's own options as printerOptions() reads them, in the same pass.
Read outline(const QString &path, const QString &printer, QByteArray *text, PrinterOptions *options = nullptr);
QByteArray outline(const QByteArray &text, const QString &printer);

// Writes `text` as the whole new file, the one a link at `path` points to:
// through a temporary file renamed over it where the folder takes one and the
// file has no other hard link, else in place, its inode and links kept, as
// lpoptions writes it (room for a longer text is taken before a byte is
// written, a shorter one is cut after); in place too where the filesystem
// has no room left for a second copy. The old file's mode is kept, or made
// owner-only with `ownerOnly`; modes are set on the file, never through the
// process's umask. False, with the reason, when the old file is not the
// user's own or a step fails; a failed rename leaves it untouched.
bool write(const QString &path, const QByteArray &text, bool ownerOnly, QString *why = nullptr);

enum class Written { Done, Changed, Failed };
// As write(), for a text made from `was`, the file as it was read: written
// only while the file still holds it, checked right before the rename (or
// the write in place). What another program appended to it meanwhile goes
// after `text`, also when it reached the old file after the check (a
// program that keeps the old file open and writes on after the rename
// writes into the old file alone). Changed, nothing written, when another
// program changed the file otherwise: `now` then holds its text, for a new
// text to be made from.
Written writeOver(const QString &path, const QByteArray &was, const QByteArray &text, bool ownerOnly,
                  QByteArray *now, QString *why = nullptr);

// Removes what an interrupted write of ours left beside the file at `path`
// (or the file a link there points to): temporary files older than a few
// seconds.
void removeLeftovers(const QString &path);

// Makes the file readable and writable by its owner only, creating it empty
// (and its folder, owner-only) when missing. False when it is no regular file
// of the user's or cannot be changed.
bool makeOwnerOnly(const QString &path);

} // namespace CupsOptionsFile
