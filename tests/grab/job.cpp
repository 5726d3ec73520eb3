#include "globals.h"
#include "grabregistry.h"
#include "jobtab.h"
#include "pageharness.h"
#include "testfiles.h"

QB_GRAB_FROM(job, 70, "tests/fixtures/queues/jobpage.ppd")
{
    auto *page = new JobTab(harness);
    harness->addPage(page);
    return page;
}

// Storage in the custom-box mode, with the page's other sections switched on.
QB_GRAB_FROM(job_custombox, 71, "tests/fixtures/queues/jobpage.ppd")
{
    writeBytes(currentProfilePath, "cJobStore=True\nZVCollate1=Custom2\nCustomBox=0042\ncEmail=True\n"
                                   "EMailNotification=ops@example.com\nCustomJobName=Quarterly report\n");
    auto *page = new JobTab(harness);
    harness->addPage(page);
    return page;
}
