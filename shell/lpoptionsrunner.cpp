#include "lpoptionsrunner.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

namespace {

// lpoptions reads each -o argument as CUPS option text, where blanks, quotes
// and braces are syntax: escaped, every value arrives exactly as given.
QString escapedValue(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        if (c.isSpace() || c == QLatin1Char('\\') || c == QLatin1Char('"') || c == QLatin1Char('\'')
            || c == QLatin1Char('{') || c == QLatin1Char('}'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

} // namespace

bool LpOptionsRunner::setDefaults(const QString &printer, const QList<QPair<QString, QString>> &options,
                                 int timeoutMs)
{
    QStringList args{QStringLiteral("-p"), printer};
    for (const auto &option : options)
        args << QStringLiteral("-o") << option.first + QLatin1Char('=') + escapedValue(option.second);
    const QDeadlineTimer deadline(timeoutMs);
    QProcess lpoptions;
    lpoptions.start(QStringLiteral("lpoptions"), args);
    const bool finished = lpoptions.waitForStarted(int(deadline.remainingTime()))
                          && lpoptions.waitForFinished(int(deadline.remainingTime()));
    if (!finished) {
        lpoptions.kill();
        lpoptions.waitForFinished(1000);
        return false;
    }
    return lpoptions.exitStatus() == QProcess::NormalExit && lpoptions.exitCode() == 0;
}
