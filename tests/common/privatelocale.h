#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Locales made for the test alone with localedef, in a directory of its own
// that LOCPATH names: the machine need not have them, and an ordinary user
// can make them. glibc then finds such a locale as an installed one.
class PrivateLocales
{
public:
    // Makes `name` (e.g. "de_DE@euro") from the source `input` ("de_DE") and
    // the character map `charmap`; false, with why in `error`, when it failed.
    bool make(const QString &name, const QString &input, const QString &charmap, QString *error = nullptr)
    {
        if (!m_dir.isValid()) {
            if (error)
                *error = QStringLiteral("no temporary directory");
            return false;
        }
        QProcess localedef;
        localedef.setProcessChannelMode(QProcess::MergedChannels);
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), input, QStringLiteral("-f"), charmap, m_dir.filePath(name)});
        const bool finished = localedef.waitForFinished(60000);
        // localedef warns about sources it takes anyway, and says so by exit status 1.
        const bool made = finished && localedef.exitStatus() == QProcess::NormalExit && localedef.exitCode() <= 1
                          && QFile::exists(m_dir.filePath(name) + QLatin1String("/LC_MESSAGES"));
        if (!made && error)
            *error = QStringLiteral("localedef %1: %2").arg(name, QString::fromLocal8Bit(localedef.readAll()));
        return made;
    }

    // The value for LOCPATH.
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
