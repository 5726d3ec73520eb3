/*
 * Registers the Imaging page as one picture and its colour and monochrome adjustment dialogs as
 * two more; each dialog is taken from its own tab, built over a profile that switches the
 * adjustments on.
 */
#include "adjustmentdialog.h"
#include "globals.h"
#include "grabregistry.h"
#include "imagingtab.h"
#include "monodialog.h"
#include "pageharness.h"
#include "testfiles.h"

// The dialogs are shown with the adjustment switched on, so their rows are
// drawn enabled.
static ImagingTab *imagingWithAdjustments(PageHarness *harness)
{
    // Written before the tab is built, because main reloads each supported page after build and
    // that reload reads this profile.
    writeBytes(currentProfilePath, "Cadj=True\nCaColorSpace=0\nHueIndex=1\nfCaHr=2.5\nfCast=-1.25\n"
                                   "Madj=True\nfMalt=3.5\nfMact=-1.2\n");
    auto *page = new ImagingTab(harness);
    harness->addPage(page);
    return page;
}

QB_GRAB(imaging, 40)
{
    auto *page = new ImagingTab(harness);
    harness->addPage(page);
    return page;
}

QB_GRAB(imaging_color_adjustment, 41)
{
    return imagingWithAdjustments(harness)->colorDialog();
}

QB_GRAB(imaging_mono_adjustment, 42)
{
    return imagingWithAdjustments(harness)->monochromeDialog();
}
