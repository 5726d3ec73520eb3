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
// UserFiles::lastError() tells why and the old file is untouched. A
// printer's settings (bare) never replace a profile, nor a profile a
// printer's settings: the file already there is kept and the error says so.
bool writeProfileFile(const QString &path, const OptionMap &map, bool bare);
bool writeNamedProfileFile(const QString &path, const OptionMap &map, bool bare, const QString &description);

// Why the file now at `path` must stay when a printer's settings (bare) or
// a profile would be written there, as a translated sentence; empty when it
// may be replaced.
QString keptFile(const QString &path, bool bare);

bool profileFileExists(const QString &name);
// Whether the file at `path` is a profile: its first line is the profile
// header. A printer's own settings may hold "[Profile]" in a value.
bool holdsProfile(const QString &path);
// Creates the per-user directory, for its owner only, when it is missing.
void ensureUserDir();
// Replaces or adds one key=value line of the per-user Settings file.
bool writeSettingsValue(const QString &key, const QString &value);
