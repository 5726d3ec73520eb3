#pragma once

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>

// The plain dividing line between a page's sections.
inline QFrame *newSectionLine(QWidget *parent, QFrame::Shape shape)
{
    QFrame *line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    line->setFocusPolicy(Qt::NoFocus);
    return line;
}

// The page's layout: two grids of sections with a line between them.
inline void layOutTwoColumns(QWidget *page, QGridLayout *left, QGridLayout *right)
{
    QHBoxLayout *layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addWidget(newSectionLine(page, QFrame::VLine), 1);
    layout->addLayout(right);
}
