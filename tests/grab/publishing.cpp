/*
 * Registers the publishing picture: a PublishingTab added to the harness as a page.
 */
#include "grabregistry.h"
#include "pageharness.h"
#include "publishingtab.h"

QB_GRAB(publishing, 50)
{
    auto *page = new PublishingTab(harness);
    harness->addPage(page);
    return page;
}
