/*
 * Gives the grab "basic" its widget: a GeneralTab, added to the harness.
 */
#include "generaltab.h"
#include "grabregistry.h"
#include "pageharness.h"

QB_GRAB(basic, 10)
{
    auto *page = new GeneralTab(harness);
    harness->addPage(page);
    return page;
}
