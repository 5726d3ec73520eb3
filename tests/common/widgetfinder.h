#pragma once

#include <QString>
#include <QWidget>

// findChild matches object names; pages name their controls through the
// accessible name instead.
template <typename T>
T *findByAccessibleName(const QWidget *root, const QString &name)
{
    for (T *child : root->findChildren<T *>()) {
        if (child->accessibleName() == name)
            return child;
    }
    return nullptr;
}
