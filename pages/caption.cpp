/*
 * Adds and strips a caption's colon through the same translated "%1:" form, so the two stay
 * inverse.
 */
#include "caption.h"

#include <QCoreApplication>

QString withColon(const QString &caption)
{
    return QCoreApplication::translate("Caption", "%1:").arg(caption);
}

QString withoutColon(const QString &text)
{
    const QString form = QCoreApplication::translate("Caption", "%1:");
    const int at = form.indexOf(QLatin1String("%1"));
    const QString before = form.left(at);
    const QString after = form.mid(at + 2);
    // Text outside that form comes back unchanged; with "%1 :", "Punch :" yields "Punch".
    if (at < 0 || text.size() < before.size() + after.size() || !text.startsWith(before) || !text.endsWith(after))
        return text;
    return text.mid(before.size(), text.size() - before.size() - after.size());
}
