#pragma once

#include <QString>

// A caption followed by a colon as the user's language writes it: French puts
// a non-breaking space before the colon, so a wrapped label never starts a
// line with it.
QString withColon(const QString &caption);

// The caption a label made by withColon shows, without its colon.
QString withoutColon(const QString &text);
