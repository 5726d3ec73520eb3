#pragma once

#include <QFrame>

// The plain separator lines the pages draw between their sections.
inline QFrame *newLine(QWidget *parent, QFrame::Shape shape)
{
    QFrame *line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setFocusPolicy(Qt::NoFocus);
    return line;
}
