#include "globals.h"
#include "grabregistry.h"
#include "jobtab.h"
#include "pageharness.h"
#include "testfiles.h"

QB_GRAB(job, 70)
{
    auto *page = new JobTab(harness);
    harness->addPage(page);
    return page;
}

// Storage in the custom-box mode, with the page's other sections switched on.
QB_GRAB(job_custombox, 71)
{
    writeBytes(currentProfilePath, "cJobStore=True\nZVCollate1=Custom2\nCustomBox=0042\ncEmail=True\n"
                                   "EMailNotification=ops@example.com\nCustomJobName=Quarterly report\n");
    auto *page = new JobTab(harness);
    harness->addPage(page);
    return page;
}
