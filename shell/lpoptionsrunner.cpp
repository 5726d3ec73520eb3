#include "lpoptionsrunner.h"

#include <QProcess>
#include <QStringList>

bool LpOptionsRunner::setDefaults(const QString &printer, const QString &optionArgs)
{
    return setDefaults(printer, QProcess::splitCommand(optionArgs));
}

bool LpOptionsRunner::setDefaults(const QString &printer, const QStringList &optionArgs)
{
    const int timeoutMs = 30000;
    const QStringList args = QStringList{QStringLiteral("-p"), printer} + optionArgs;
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
