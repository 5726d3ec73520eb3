// Started as the test user by tst_hostileuser: uses the per-user files of
// $USER as the application would and prints what each step gave.
#include "globals.h"
#include "settingsfiles.h"
#include "userfiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    userSettingsDir = perUserDirectory();
    std::printf("problem=%s\n", qPrintable(UserFiles::userDirectoryProblem(true)));
    std::printf("settings-value=%d\n", int(writeSettingsValue(QStringLiteral("Telemetry"), QStringLiteral("False"))));
    OptionMap map;
    map.insert(QStringLiteral("PageSize"), QStringLiteral("Letter"));
    std::printf("profile=%d\n", int(writeProfileFile(userSettingsDir + QLatin1String("Q.cfg"), map, true)));
    QElapsedTimer clock;
    clock.start();
    for (const char *name : {"Settings", "Q.cfg", "F.cfg"}) {
        currentProfilePath = userSettingsDir + QLatin1String(name);
        std::printf("read %s=%s\n", name, qPrintable(readValuesForKey(QString(), QStringLiteral("Telemetry")).join(',')));
    }
    std::printf("read-ms=%lld\n", clock.elapsed());
    return 0;
}
