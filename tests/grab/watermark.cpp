/*
 * Registers the watermark picture, whose state comes from a profile written before the tab is
 * built.
 */
#include "globals.h"
#include "grabregistry.h"
#include "optionmap.h"
#include "pageharness.h"
#include "settingsfiles.h"
#include "watermarktab.h"

// Shown switched on with a custom text selected, so every control is drawn
// enabled.
QB_GRAB(watermark, 80)
{
    // Main reloads each supported page after build, and that reload reads what is written here, so
    // the page opens on these stored values.
    OptionMap stored;
    stored.insert(QStringLiteral("Wren"), QStringLiteral("True"));
    stored.insert(QStringLiteral("cSuper"), QStringLiteral("True"));
    stored.insert(QStringLiteral("ZVSuperWatermark"), QStringLiteral("SFAll"));
    stored.insertMulti(QStringLiteral("CustomWatermarkStore"), QStringLiteral("Not for sale!=1 6 0 23 0 1 1"));
    stored.insert(QStringLiteral("CustomWatermarkSet"), QStringLiteral("Not for sale!"));
    writeProfileFile(currentProfilePath, stored, true);
    auto *page = new WatermarkTab(harness);
    harness->addPage(page);
    return page;
}
