/*
 * Fills an option model with colour and mono adjustment options: on/off switches, a colour space,
 * the hue rows named in hueKeys, and fixed balance and mono level rows. pairValue finds one key's
 * value in a list of keyword pairs.
 */
#pragma once

#include "pagemodel.h"

#include <QStringList>

// Options of the colour and monochrome adjustment as a printer's PPD has them:
// whole tens of degrees for the master hue, whole units for the other rows.
inline void addAdjustmentOptions(OptionModel *model, const QStringList &hueKeys = QStringList{
                                     "CaHueMaster", "CaHr", "CaHy", "CaHg", "CaHc", "CaHb", "CaHm"})
{
    addTextOption(model, "Cadj", "Color Adjustment", {{"False", "Off"}, {"True", "On"}}, "False");
    addTextOption(model, "CaColorSpace", "Color Space", {{"-1", "Off"}, {"0", "HSL"}, {"1", "Balance"}}, "-1");
    QList<ChoiceDef> hue;
    // 37 choices of whole tens from -180 to 180; zero's keyword is 00 while its text is 0.
    for (int v = -180; v <= 180; v += 10)
        hue.append({v == 0 ? QString("00") : QString::number(v), QString::number(v)});
    QList<ChoiceDef> level;
    // 21 choices, keyword and text alike, -10.0 to 10.0.
    for (int v = -10; v <= 10; ++v)
        level.append({QString::number(v) + ".0", QString::number(v) + ".0"});
    const QStringList texts{"Master", "Red", "Yellow", "Green", "Cyan", "Blue", "Magenta"};
    const QStringList allHues{"CaHueMaster", "CaHr", "CaHy", "CaHg", "CaHc", "CaHb", "CaHm"};
    // texts and allHues run in parallel, and rows follow allHues' order whatever order hueKeys
    // has; index 0, the master, takes the hue list.
    for (int i = 0; i < allHues.size(); ++i) {
        if (hueKeys.contains(allHues.at(i)))
            addTextOption(model, allHues.at(i), texts.at(i), i == 0 ? hue : level, i == 0 ? "00" : "0.0");
    }
    for (const char *key : {"Cast", "Cabt", "Cact", "CaCR", "CaMG", "CaYB"})
        addTextOption(model, key, key, level, "0.0");
    addTextOption(model, "Madj", "Mono Adjustment", {{"False", "Off"}, {"True", "On"}}, "False");
    addTextOption(model, "Malt", "Brightness", level, "0.0");
    addTextOption(model, "Mact", "Contrast", level, "0.0");
}

// Returns the value of the last pair with that key, or an empty string when none matches.
inline QString pairValue(const QList<QPair<QString, QString>> &pairs, const QString &key)
{
    QString value;
    for (const auto &pair : pairs) {
        if (pair.first == key)
            value = pair.second;
    }
    return value;
}
