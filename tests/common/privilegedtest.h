#pragma once

#include "cupsqueues_fixture.h"
#include "privilegedrunner.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <pwd.h>
#include <unistd.h>

// Passwords that scripts/setup.sh (the test user's) and scripts/test.sh
// (root's, for the length of a run) leave where only the test user can read
// them. A null string when there is none, so tests can skip.
inline QString testPassword(const QString &account)
{
    QFile file(QStringLiteral("/var/lib/quillboard-test/%1.password").arg(account));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The login name of the real user id: tests point USER elsewhere.
inline QString loginName()
{
    const passwd *entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

inline bool privilegedToolInstalled()
{
    return QFile::exists(QStringLiteral("/usr/local/bin/velPPDWrite_F"));
}

// keyword -> the choice `lpoptions -p QUEUE -l` marks as the default.
inline QHash<QString, QString> listedDefaults(const QString &queue)
{
    QHash<QString, QString> defaults;
    QString out;
    if (!TestQueues::run(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue, QStringLiteral("-l")}, &out))
        return defaults;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString keyword = line.section(QLatin1Char('/'), 0, 0);
        for (const QString &choice : line.section(QLatin1String(": "), 1).split(QLatin1Char(' '))) {
            if (choice.startsWith(QLatin1Char('*')))
                defaults.insert(keyword, choice.mid(1));
        }
    }
    return defaults;
}

// Declares `variable` with the account's test password, or skips the test
// function when there is none or no installed helper tool. sudo forgets its
// cached login first, as the password prompt makes it: a cached login would
// let any password through.
#define QB_TEST_PASSWORD(variable, account)                                                          \
    PrivilegedRunner::dropSudoCredentials();                                                         \
    const QString variable = privilegedToolInstalled() ? testPassword(account) : QString();          \
    if (variable.isNull())                                                                           \
        QSKIP("no test password or no installed helper tool (scripts/setup.sh, scripts/test.sh)")
