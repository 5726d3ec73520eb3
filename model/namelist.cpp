/*
 * Builds a NameList's shown and detail texts, cutting a long list to its first names plus a
 * translated, plural-aware "…and N more".
 */
#include "namelist.h"

#include <QCoreApplication>

namespace {

QString joined(const QStringList &names, int count, NameList::Layout layout)
{
    const QStringList first = names.mid(0, count);
    if (count >= names.size())
        return first.join(layout == NameList::Layout::Inline ? QStringLiteral(", ") : QStringLiteral("\n"));
    const int more = names.size() - count;
    if (layout == NameList::Layout::Inline)
        return QCoreApplication::translate("NameList", "%1 …and %Ln more", nullptr, more)
            .arg(first.join(QStringLiteral(", ")));
    return QCoreApplication::translate("NameList", "%1\n…and %Ln more", nullptr, more)
        .arg(first.join(QLatin1Char('\n')));
}

} // namespace

NameList NameList::of(const QStringList &names, Layout layout)
{
    NameList list;
    if (names.size() <= kWholeNames) {
        list.shown = joined(names, names.size(), layout);
        return list;
    }
    list.shown = joined(names, kShownNames, layout);
    // With 7 names, shown holds 4 names and "…and 3 more", while details holds all 7. Up to 1001
    // names go into details whole instead of 1000 plus "…and 1 more".
    list.details = joined(names, names.size() <= kDetailNames + 1 ? names.size() : kDetailNames, Layout::Lines);
    return list;
}
