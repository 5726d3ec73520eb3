#pragma once

#include <QString>
#include <QStringList>

// Runs lpoptions, never through a shell.
class LpOptionsRunner
{
public:
    // Sets the printer's user defaults. `optionArgs` is split the way a command
    // line is (blanks separate, a double-quoted part stays one argument). True
    // only when lpoptions ran to completion within the time limit and exited 0.
    static bool setDefaults(const QString &printer, const QString &optionArgs);
    // The same with the arguments after "-p PRINTER" given one by one, unsplit.
    static bool setDefaults(const QString &printer, const QStringList &optionArgs);
};
