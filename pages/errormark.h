#pragma once

#include <QString>

// The conflict mark that captions carry, as rich text; always added and taken
// away whole so a caption carries at most one and reads its own text again
// once cleared. Its picture is read only when a marked caption is laid out,
// from the bytes (no type lookup by name), so the suffix-less name costs
// nothing at start-up.
inline QString errorMarker()
{
    return QStringLiteral(" <img src=':/icons/error'> ");
}

inline QString withoutErrorMarker(QString text)
{
    return text.remove(errorMarker());
}

// The look of the tool tip that explains a mark.
inline QString errorToolTipStyle()
{
    return QStringLiteral("QToolTip { color: #ffffff; background-color: #2a82da; border: 1px solid white; }");
}
