#pragma once

#include "optionmap.h"

#include <QString>
#include <QStringList>

// Readers of the file named by currentProfilePath. The first argument is kept
// for the callers' sake and not used.
QString readValueForKey(const QString &printerName, const QString &key);
QStringList readValuesForKey(const QString &printerName, const QString &key);

// Write the map as key=value lines (after the profile header unless bare) as
// the whole new file at `path` (see userfiles.h); on failure
// UserFiles::lastError() tells why and the old file is untouched.
bool writeProfileFile(const QString &path, const OptionMap &map, bool bare);
bool writeNamedProfileFile(const QString &path, const OptionMap &map, bool bare, const QString &description);

bool profileFileExists(const QString &name);
// Creates the per-user directory, for its owner only, when it is missing.
void ensureUserDir();
// Replaces or adds one key=value line of the per-user Settings file.
bool writeSettingsValue(const QString &key, const QString &value);
