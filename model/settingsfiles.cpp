#include "settingsfiles.h"

#include "globals.h"
#include "optionmodel.h"
#include "userfiles.h"

#include <QFile>

#include <sys/stat.h>

namespace {

struct Line
{
    QString key;
    QString value; // null when the line has no "="
};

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
    return UserFiles::writeFile(path, text.toUtf8());
}

} // namespace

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

bool profileFileExists(const QString &name)
{
    if (!UserFiles::directoryProblem(userSettingsDir, false).isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(userSettingsDir + name + QLatin1String(".cfg"));
    struct stat st;
    return ::lstat(path.constData(), &st) == 0;
}

void ensureUserDir()
{
    UserFiles::directoryProblem(userSettingsDir, true);
}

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
