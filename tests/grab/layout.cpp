/*
 * Registers the layout picture: a BookletTab added to the harness as a page.
 */
#include "booklettab.h"
#include "grabregistry.h"
#include "pageharness.h"

QB_GRAB(layout, 20)
{
    auto *page = new BookletTab(harness);
    harness->addPage(page);
    return page;
}
