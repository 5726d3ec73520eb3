#include "grabregistry.h"
#include "pageharness.h"
#include "publishingtab.h"

QB_GRAB_FROM(publishing, 50, "tests/fixtures/queues/publisher.ppd")
{
    auto *page = new PublishingTab(harness);
    harness->addPage(page);
    return page;
}
