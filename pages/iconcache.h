#pragma once

#include <QIcon>
#include <QString>

class QAbstractButton;

// One shared icon per resource path. Reading a path anew costs a file-type
// probe and, for a scalable picture, a fresh render at every size it is drawn;
// a shared icon is rendered once per size. Shared icons also compare equal
// (same cache key), so an unchanged icon need not be set again.
QIcon cachedIcon(const QString &path);

// Sets the button's icon unless it already shows that very icon: setting one
// relays the button out and repaints it even when nothing changed.
void setIconIfChanged(QAbstractButton *button, const QIcon &icon);
