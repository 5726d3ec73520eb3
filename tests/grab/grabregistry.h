#pragma once

#include <QString>

class PageHarness;
class QWidget;

// One picture of the page-picture tool: `build` makes its page or dialog with
// the harness as parent (adding a page as a tab when it is one) and returns
// the widget to render. Pictures are taken in `order`, then by name.
struct GrabEntry
{
    const char *name;
    int order;
    QWidget *(*build)(PageHarness *harness);
};

int registerGrab(const GrabEntry &entry);

// Registers a picture from its own source file: QB_GRAB(layout, 20) { ... }
#define QB_GRAB(NAME, ORDER)                                                                  \
    static QWidget *qbGrab_##NAME(PageHarness *harness);                                      \
    static const int qbGrabRegistered_##NAME = registerGrab({#NAME, ORDER, &qbGrab_##NAME}); \
    static QWidget *qbGrab_##NAME(PageHarness *harness)
