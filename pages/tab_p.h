#pragma once

// What the page base's files share; not for the pages themselves.

#include "comboboxex.h"

#include <QString>

namespace tabdetail {

inline const QString kTrue = QStringLiteral("True");
inline const QString kFalse = QStringLiteral("False");

inline int findItemByText(const ComboBoxEx *combo, const QString &text)
{
    return combo->findData(text, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace tabdetail
