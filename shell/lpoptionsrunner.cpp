#include "lpoptionsrunner.h"

#include "busywait.h"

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

// A value that is already one whole double-quoted string of that syntax (the
// Watermark page quotes its custom text so) goes as it is: escaping it again
// would hand CUPS the quotes and backslashes themselves.
bool isQuotedOptionText(const QString &value)
{
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')))
        return false;
    for (int i = 1; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\'))
            ++i;
        else if (value[i] == QLatin1Char('"'))
            return i == value.size() - 1;
    }
    return false;
}

} // namespace

bool LpOptionsRunner::setDefaults(const QString &printer, const QList<QPair<QString, QString>> &options,
                                 int timeoutMs, bool *timedOut)
{
    if (timedOut)
        *timedOut = false;
    QStringList args{QStringLiteral("-p"), printer};
    for (const auto &option : options)
        args << QStringLiteral("-o") << option.first + QLatin1Char('=')
                                          + (isQuotedOptionText(option.second) ? option.second
                                                                                : escapedValue(option.second));
    const QDeadlineTimer deadline(timeoutMs);
    ChildProcess lpoptions;
    lpoptions.start(QStringLiteral("lpoptions"), args);
    if (!BusyWait::finished(lpoptions, deadline)) {
        if (timedOut)
            *timedOut = lpoptions.state() != QProcess::NotRunning;
        lpoptions.end();
        return false;
    }
    return lpoptions.exitStatus() == QProcess::NormalExit && lpoptions.exitCode() == 0;
}

