/*
 * Reads and writes the key=value settings files. Readers walk the file named by currentProfilePath
 * line by line through UserFiles::readLines and split each line at its first "=". Writers build
 * the whole text in memory and hand it to UserFiles::writeFile. A profile starts with "[Profile]"
 * and a bracketed model name, while a printer's bare settings have no header. keptFile tells the
 * two apart on disk and is asked by writeFile right before the rename, so neither kind replaces
 * the other. writeSettingsValue rewrites the per-user Settings file whole, replacing or appending
 * one key.
 */
#include "settingsfiles.h"

#include "globals.h"
#include "optionmodel.h"
#include "userfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// One stored line split at its first "="; when there is none, the key holds the whole line.
struct Line
{
    QString key;
    QString value; // null when the line has no "="
};

// Only the first "=" splits, so a value may hold further "=" signs: "a=b=c" gives key "a" and
// value "b=c", and "a=" gives an empty but non-null value.
Line splitLine(const QString &line)
{
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return {line, QString()};
    return {line.left(eq), line.mid(eq + 1)};
}

// Calls `visit` for each line of the current settings file until it returns false.
template<typename Visit>
void forEachStoredLine(Visit visit)
{
    // Nothing is visited when currentProfilePath is empty, its folder fails the checks in
    // UserFiles, or the file is missing. The result of readLines is dropped, so callers see these
    // cases as an empty file.
    UserFiles::readLines(currentProfilePath, [&](const QString &line) {
        // A line too long to be ours carries no value.
        return line.isNull() || visit(splitLine(line));
    });
}

// A line break inside a key or value would split it into two lines on reading.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Names the file in messages: "/x/Office.cfg" gives "Office", and a name without ".cfg" is shown
// whole.
QString nameOf(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QLatin1String(".cfg")))
        name.chop(4);
    return name;
}

} // namespace

// With bare, only an existing profile stops the write. A missing or unreadable file reads as no
// profile and may be replaced.
QString keptFile(const QString &path, bool bare)
{
    if (bare) {
        if (!holdsProfile(path))
            return QString();
        return QCoreApplication::translate("SettingsFiles",
                                           "The file\n%1\nholds your profile \"%2\", which was kept: a printer's "
                                           "settings are never saved over a profile. Give the profile another name "
                                           "so that this printer's settings can be saved.")
            .arg(path, nameOf(path));
    }
    // lstat does not follow a link, so a link at the name is never taken for the printer file it
    // points to, and the profile may replace it.
    struct stat st;
    // Only a regular file can hold a printer's settings; a profile may
    // replace its own older copy.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || holdsProfile(path))
        return QString();
    return QCoreApplication::translate("SettingsFiles",
                                       "The file\n%1\nholds the settings of the printer \"%2\", which were kept: a "
                                       "profile is never saved over a printer's settings. Choose another name for "
                                       "the profile.")
        .arg(path, nameOf(path));
}

namespace {

// For a profile, the text is "[Profile]", then the current model name in brackets (empty when no
// option model is loaded), then an optional description line, then one line per map entry in the
// map's order. keptFile is passed as the refusal, so it judges whatever sits at the path just
// before the rename.
bool writeSettingsFile(const QString &path, const OptionMap &map, bool bare, const QString *description)
{
    QString text;
    if (!bare) {
        const QString modelName = currentOptionModel ? currentOptionModel->modelName() : QString();
        text += QLatin1String("[Profile]\n[") + oneLine(modelName) + QLatin1String("]\n");
        if (description)
            text += QLatin1String("ProfileDescription=") + oneLine(*description) + QLatin1Char('\n');
    }
    for (const OptionMap::Entry &entry : map)
        text += oneLine(entry.first) + QLatin1Char('=') + oneLine(entry.second) + QLatin1Char('\n');
    return UserFiles::writeFile(path, text.toUtf8(), nullptr, [&] { return keptFile(path, bare); });
}

} // namespace

// Stops at the first line with the key, so a later duplicate is never read. A key absent from the
// file and a key stored with an empty value both give a null string.
QString readValueForKey(const QString &, const QString &key)
{
    QString found;
    forEachStoredLine([&](const Line &line) {
        if (line.key != key)
            return true;
        // An empty stored value reads as "nothing stored".
        found = line.value.isEmpty() ? QString() : line.value;
        return false;
    });
    return found;
}

// Collects every value of the key in file order, duplicates included. A line without "=" whose
// whole text equals the key adds a null string.
QStringList readValuesForKey(const QString &, const QString &key)
{
    QStringList found;
    forEachStoredLine([&](const Line &line) {
        if (line.key == key)
            found.append(line.value);
        return true;
    });
    return found;
}

bool writeProfileFile(const QString &path, const OptionMap &map, bool bare)
{
    return writeSettingsFile(path, map, bare, nullptr);
}

bool writeNamedProfileFile(const QString &path, const OptionMap &map, bool bare, const QString &description)
{
    return writeSettingsFile(path, map, bare, &description);
}

// lstat alone decides, so any entry at the name counts, a link or folder included. An unusable
// settings folder reads as no file.
bool profileFileExists(const QString &name)
{
    if (!UserFiles::directoryProblem(userSettingsDir, false).isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(userSettingsDir + name + QLatin1String(".cfg"));
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

// Only the first line is looked at, because the visitor returns false at once. "[Profile]=x"
// counts as the header, "[Profile]=a=b" does not, and a missing file gives false.
bool holdsProfile(const QString &path)
{
    // The writer's header, or the header as the Profiles list has always
    // taken it: "[Profile]" with one "=" and text without another.
    bool header = false;
    UserFiles::readLines(path, [&](const QString &line) {
        const QStringList parts = line.split(QLatin1Char('='));
        header = line == QLatin1String("[Profile]")
                 || (parts.size() == 2 && parts.first() == QLatin1String("[Profile]"));
        return false;
    });
    return header;
}

// The answer is dropped; later reads and writes check the folder again themselves.
void ensureUserDir()
{
    UserFiles::directoryProblem(userSettingsDir, true);
}

// Every other line is copied as read, and every line with the key becomes the new line, so
// duplicates all change. The line is appended when none matched, and overlong lines are left out
// of the new text. When readLines fails, which includes a missing Settings file, false is returned
// before anything is written.
bool writeSettingsValue(const QString &key, const QString &value)
{
    if (!UserFiles::userDirectoryProblem(true).isEmpty())
        return false;
    const QString settingsPath = perUserDirectory() + QLatin1String("Settings");
    const QString replacement = oneLine(key) + QLatin1Char('=') + oneLine(value);
    QString text;
    bool replaced = false;
    const bool read = UserFiles::readLines(settingsPath, [&](const QString &line) {
        if (line.isNull())
            return true;
        if (splitLine(line).key == key) {
            text += replacement + QLatin1Char('\n');
            replaced = true;
        } else {
            text += line + QLatin1Char('\n');
        }
        return true;
    });
    if (!read)
        return false;
    if (!replaced)
        text += replacement + QLatin1Char('\n');
    return UserFiles::writeFile(settingsPath, text.toUtf8());
}
