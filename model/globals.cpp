/*
 * Shared program state, and the path of a per-user folder.
 */
#include "globals.h"

#include <QByteArray>

#include <pwd.h>
#include <unistd.h>

OptionModel *currentOptionModel = nullptr;
QString userSettingsDir;
QString currentProfilePath;
bool noConflicts = false;
QSet<QString> listedPrinters;

QString perUserDirectory()
{
    // USER comes first; when it is unset or empty, the name comes from the password entry of the
    // real user id, or stays empty.
    QString user = QString::fromLocal8Bit(qgetenv("USER"));
    if (user.isEmpty()) {
        if (const passwd *pw = getpwuid(getuid()))
            user = QString::fromLocal8Bit(pw->pw_name);
    }
    return QStringLiteral("/usr/share/velmora/%1/").arg(user);
}
