#include "settingsfiles.h"

#include "globals.h"
#include "optionmodel.h"

#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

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
    QFile file(currentProfilePath);
    if (currentProfilePath.isEmpty() || QFileInfo(file).isDir() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QString line;
    // Whole lines: a long value must never spill over into a line of its own.
    while (in.readLineInto(&line)) {
        if (!visit(splitLine(line)))
            break;
    }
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
    ensureUserDir();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    if (!bare) {
        const QString modelName = currentOptionModel ? currentOptionModel->modelName() : QString();
        out << "[Profile]\n" << '[' << oneLine(modelName) << "]\n";
        if (description)
            out << "ProfileDescription=" << oneLine(*description) << '\n';
    }
    for (const OptionMap::Entry &entry : map)
        out << oneLine(entry.first) << '=' << oneLine(entry.second) << '\n';
    out.flush();
    if (out.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
    const QByteArray path = (userSettingsDir + name + QLatin1String(".cfg")).toUtf8();
    struct stat st;
    return ::stat(path.constData(), &st) == 0;
}

void ensureUserDir()
{
    QByteArray path = userSettingsDir.toUtf8();
    if (path.endsWith('/'))
        path.chop(1);
    if (path.isEmpty())
        return;
    struct stat st;
    for (int slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1)) {
        const QByteArray ancestor = path.left(slash);
        if (::stat(ancestor.constData(), &st) != 0)
            ::mkdir(ancestor.constData(), 0775);
    }
    if (::stat(path.constData(), &st) != 0)
        ::mkdir(path.constData(), 0775);
}

bool writeSettingsValue(const QString &key, const QString &value)
{
    const QString dir = perUserDirectory();
    const QByteArray dirBytes = QFile::encodeName(dir);
    struct stat st;
    if (::stat(dirBytes.constData(), &st) != 0)
        ::mkdir(dirBytes.constData(), 0775);

    const QString settingsPath = dir + QLatin1String("Settings");
    const QString tmpPath = dir + QLatin1String("Settings_tmp");
    QFile in(settingsPath);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QFile out(tmpPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;

    // Settings keeps the system locale's encoding, which QTextStream uses by default.
    QTextStream reader(&in);
    QTextStream writer(&out);
    const QString replacement = oneLine(key) + QLatin1Char('=') + oneLine(value);
    bool replaced = false;
    QString line;
    while (reader.readLineInto(&line)) {
        if (splitLine(line).key == key) {
            writer << replacement << '\n';
            replaced = true;
        } else {
            writer << line << '\n';
        }
    }
    if (!replaced)
        writer << replacement << '\n';
    writer.flush();
    const bool written = writer.status() == QTextStream::Ok && out.flush();
    in.close();
    out.close();
    if (!written) {
        QFile::remove(tmpPath);
        return false;
    }
    return ::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(settingsPath).constData()) == 0;
}
