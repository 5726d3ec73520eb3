#pragma once

#include "optionmap.h"

#include <QString>
#include <QStringList>

// Readers of the file named by currentProfilePath. The first argument is kept
// for the callers' sake and not used.
QString readValueForKey(const QString &printerName, const QString &key);
QStringList readValuesForKey(const QString &printerName, const QString &key);

// Write the map as key=value lines (after the profile header unless bare) to a
// temporary file renamed over `path`, so a failed write leaves the old file.
bool writeProfileFile(const QString &path, const OptionMap &map, bool bare);
bool writeNamedProfileFile(const QString &path, const OptionMap &map, bool bare, const QString &description);

bool profileFileExists(const QString &name);
void ensureUserDir();
// Replaces or adds one key=value line of the per-user Settings file.
bool writeSettingsValue(const QString &key, const QString &value);
