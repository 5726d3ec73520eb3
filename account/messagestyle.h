#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QString>
#include <QWidget>

// The red inline message of the account pages; its frame has the page's
// background colour, so it shows only as room around the text.
inline QString redMessageStyle(const QWidget *page)
{
    return QStringLiteral("QLabel{color: red; font-family: Sans; font-size: 12px; border-width: 1px; border-color: %1; "
                          "border-style: solid}")
        .arg(QGuiApplication::palette().brush(QPalette::Current, page->backgroundRole()).color().name());
}
