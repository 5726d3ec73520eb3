#include "finishingtab.h"
#include "grabregistry.h"
#include "pageharness.h"

QB_GRAB_FROM(finishing, 30, "tests/fixtures/ppd/velmora-finishing.ppd")
{
    auto *page = new FinishingTab(harness);
    harness->addPage(page);
    return page;
}
