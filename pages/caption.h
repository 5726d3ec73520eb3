#pragma once

#include <QString>

// A caption followed by a colon as the user's language writes it: French puts
// a non-breaking space before the colon, so a wrapped label never starts a
// line with it.
QString withColon(const QString &caption);
