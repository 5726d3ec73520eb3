// The Job page's stored settings: the account-ID list and the stored access
// code, box password and login, read on a reload and collected again.
#include "fuzzapp.h"
#include "jobtab.h"
#include "pageharness.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::application();
    fuzz::currentModel("jobpage.ppd");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static PageHarness harness;
    static JobTab *page = [] {
        JobTab *tab = new JobTab(&harness);
        harness.addPage(tab);
        return tab;
    }();
    fuzz::storeSettings(fuzz::bytes(data, size));
    currentOptionModel->unlinkAll();
    page->reloadPage();
    harness.setConstraints();
    page->hasConflict();
    page->collectOptions();
    page->collectExtraOptions();
    harness.calls.clear();
    fuzz::settle();
    return 0;
}
