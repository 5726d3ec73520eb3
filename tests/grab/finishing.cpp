/*
 * Registers the finishing picture: a FinishingTab added to the harness as a page.
 */
#include "finishingtab.h"
#include "grabregistry.h"
#include "pageharness.h"

QB_GRAB(finishing, 30)
{
    auto *page = new FinishingTab(harness);
    harness->addPage(page);
    return page;
}
