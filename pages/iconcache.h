#pragma once

#include <QIcon>
#include <QString>

class QAbstractButton;

// One shared icon per resource path. Reading a path anew parses the picture
// again and, for a scalable one, renders it afresh at every size it is drawn;
// a shared icon is rendered once per size. Shared icons also compare equal
// (same cache key), so an unchanged icon need not be set again.
// Load icons by their name with the type's suffix (".svg"): each picture also
// has its name without one, but for such a name QIcon asks the MIME database
// for the type, three times per icon, which cost the window's start-up more
// than a tenth of its time.
QIcon cachedIcon(const QString &path);

// Sets the button's icon unless it already shows that very icon: setting one
// relays the button out and repaints it even when nothing changed.
void setIconIfChanged(QAbstractButton *button, const QIcon &icon);
