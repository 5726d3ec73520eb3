#pragma once

#include <QString>

// "Rotate 180°" in the language of a locale name such as "pt_BR": the part
// before the first "_", compared exactly; any other language gets English.
// Chosen from the locale, not from the translation catalogues.
QString rotate180LabelFor(const QString &localeName);

// The same for the system locale.
QString rotate180Label();
