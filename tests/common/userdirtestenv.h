#pragma once

#include "cupsqueues_fixture.h"
#include "globals.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// What a test of the per-user files needs without the main dialog: a HOME of
// its own (lpoptions keeps a user's defaults there), a fresh per-user
// directory with the consent question answered, and test queues removed
// again afterwards.
class UserDirTestEnv
{
public:
    UserDirTestEnv() { qputenv("HOME", m_home.path().toUtf8()); }

    // Call from init(): a new per-user directory for each test function.
    void start(const QString &prefix)
    {
        static int round = 0;
        qputenv("USER", QStringLiteral("%1-%2-%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(++round).toUtf8());
        userDir = perUserDirectory();
        QDir().mkpath(userDir);
        writeBytes(userDir + QLatin1String("Settings"), "Telemetry=False\n");
        queues.reset(new TestQueues);
    }

    // Call from cleanup().
    void finish()
    {
        queues.reset();
        QFile::setPermissions(userDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(userDir).removeRecursively();
    }

    static QString fixture(const QString &name)
    {
        return qEnvironmentVariable("QB_FIXTURES") + QLatin1String("/queues/") + name;
    }

    // The HOME the dialog and lpoptions see.
    QString home() const { return m_home.path(); }

    QString userDir;
    std::unique_ptr<TestQueues> queues;

private:
    QTemporaryDir m_home;
};
