#pragma once

#include <QFrame>

// The plain dividing line between a page's sections.
inline QFrame *newSectionLine(QWidget *parent, QFrame::Shape shape)
{
    QFrame *line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setFocusPolicy(Qt::NoFocus);
    return line;
}
