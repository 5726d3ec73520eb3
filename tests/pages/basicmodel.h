/*
 * Fills an option model with the Basic page's options, each with keyword, text, choices and
 * default. A ColorModel option is added only when the colour-mode list is not empty, and its
 * default is the list's first keyword.
 */
#pragma once

#include "pagemodel.h"

// The Basic page's options as a printer's PPD gives them, texts included.
inline void addBasicOptions(OptionModel *model, const QList<ChoiceDef> &colorModes)
{
    addTextOption(model, "PageSize", "Media Size",
                  {{"Letter", "Letter"}, {"A4", "A4"}, {"Custom", "Custom Size"}, {"Legal", "Custom"}}, "A4");
    addTextOption(model, "MediaType", "Media Type", {{"Plain", "Plain"}, {"Thick", "Thick"}}, "Plain");
    addTextOption(model, "InputSlot", "Paper Source", {{"Auto", "Auto"}, {"Tray1", "Tray 1"}}, "Auto");
    addTextOption(model, "OutputBin", "Output Bin", {{"Top", "Top tray"}}, "Top");
    addTextOption(model, "Coll", "Collate", {{"False", "Off"}, {"True", "On"}}, "True");
    addTextOption(model, "Duplex", "Duplex",
                  {{"None", "Off"}, {"DuplexNoTumble", "Long edge"}, {"DuplexTumble", "Short edge"}}, "None");
    if (!colorModes.isEmpty())
        addTextOption(model, "ColorModel", "Color Mode", colorModes, colorModes.first().first);
}

inline QList<ChoiceDef> twoColorModes()
{
    // CMYK comes first, so addBasicOptions makes it the ColorModel default.
    return {{"CMYK", "Full color"}, {"Gray", "Black & white"}};
}
