#include "caption.h"

#include <QCoreApplication>

QString withColon(const QString &caption)
{
    return QCoreApplication::translate("Caption", "%1:").arg(caption);
}
