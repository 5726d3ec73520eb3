#pragma once

// Helpers that the files of the Job page share.

#include "globals.h"
#include "optionmodel.h"
#include "settingsfiles.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace jobtab {

inline QString stored(const QString &key)
{
    return readValueForKey(currentOptionModel ? currentOptionModel->printerName() : QString(), key);
}

inline zOption *modelOption(const QString &keyword)
{
    return currentOptionModel ? currentOptionModel->option(keyword) : nullptr;
}

inline int itemIndex(const QComboBox *combo, const QString &text)
{
    return combo->findData(text, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

inline QRegularExpressionValidator *newValidator(const QString &pattern, QObject *parent,
                                                 QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption)
{
    return new QRegularExpressionValidator(QRegularExpression(pattern, options), parent);
}

// Account IDs in the order a reader looks for them: by number where both are
// numbers (9 before 10), as texts otherwise; numbers come first, and equal
// numbers ("007", "7") go by text.
bool accountIdLess(const QString &a, const QString &b);
QStringList sortedAccountIds(QStringList ids);

} // namespace jobtab
