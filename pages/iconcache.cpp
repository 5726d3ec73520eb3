#include "iconcache.h"

#include <QAbstractButton>
#include <QHash>

QIcon cachedIcon(const QString &path)
{
    // GUI thread only, as every icon. Never destroyed: icons must not
    // outlive the application object.
    static auto *icons = new QHash<QString, QIcon>;
    auto found = icons->constFind(path);
    if (found != icons->constEnd())
        return found.value();
    const QIcon icon(path);
    icons->insert(path, icon);
    return icon;
}

void setIconIfChanged(QAbstractButton *button, const QIcon &icon)
{
    if (button->icon().cacheKey() != icon.cacheKey())
        button->setIcon(icon);
}
