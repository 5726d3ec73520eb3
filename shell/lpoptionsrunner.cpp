#include "lpoptionsrunner.h"

#include <QProcess>
#include <QStringList>

bool LpOptionsRunner::setDefaults(const QString &printer, const QString &optionArgs)
{
    const int timeoutMs = 30000;
    QStringList args{QStringLiteral("-p"), printer};
    args += QProcess::splitCommand(optionArgs);
    QProcess lpoptions;
    lpoptions.start(QStringLiteral("lpoptions"), args);
    const bool finished = lpoptions.waitForStarted(timeoutMs) && lpoptions.waitForFinished(timeoutMs);
    if (!finished) {
        lpoptions.kill();
        lpoptions.waitForFinished(1000);
        return false;
    }
    return lpoptions.exitStatus() == QProcess::NormalExit && lpoptions.exitCode() == 0;
}
