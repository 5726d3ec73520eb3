#pragma once

#include <QSet>
#include <QString>

class OptionModel;

// Process-wide state shared by the pages, the main dialog and the profile
// dialogs; everything runs on the GUI thread.
extern OptionModel *currentOptionModel;
extern QString userSettingsDir;
extern QString currentProfilePath;
// Whether the last constraint pass left every page free of conflicts; false
// until a pass has run, as OK and Apply are disabled then.
extern bool noConflicts;
// The names of all CUPS destinations seen by the Printer page's latest listing.
extern QSet<QString> listedPrinters;

// The per-user directory "/usr/share/velmora/<user>/", ending with "/". The
// user is $USER, or the login name of the real user id when USER is unset or
// empty, so nobody writes into the shared parent directory.
QString perUserDirectory();
