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
    // The sample PPD that shows the page best, relative to the source tree.
    const char *ppd;
    // Run after the pages were reloaded and the constraint pass settled, to
    // bring the picture into a state no sample PPD starts in (a conflict).
    void (*settle)(QWidget *target, PageHarness *harness) = nullptr;
};

int registerGrab(const GrabEntry &entry);

// Something a picture shows that is not as the application would show it:
// told, and the tool then exits with a failure.
void noteGrabProblem(const QString &what);

// Registers a picture from its own source file, filled from the demo PPD that
// has every option of every page unless a sample is named:
// QB_GRAB(layout, 20) { ... } or
// QB_GRAB_FROM(watermark, 80, "tests/fixtures/queues/watermark.ppd") { ... }
#define QB_GRAB_FROM(NAME, ORDER, PPD)                                                             \
    static QWidget *qbGrab_##NAME(PageHarness *harness);                                           \
    static const int qbGrabRegistered_##NAME = registerGrab({#NAME, ORDER, &qbGrab_##NAME, PPD}); \
    static QWidget *qbGrab_##NAME(PageHarness *harness)
#define QB_GRAB(NAME, ORDER) QB_GRAB_FROM(NAME, ORDER, "demo/ppd/velmora-qb8060ci.ppd")
