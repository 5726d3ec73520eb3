#pragma once

// What the files of the network-manager page share.

#include "globals.h"
#include "optionmodel.h"
#include "settingsfiles.h"

#include <QString>

namespace qtxtab {

inline const QString kTitle = QStringLiteral("Quorvane");
// The stored switch on, and the model's policy choices.
inline const QString kOn = QStringLiteral("ON");
inline const QString kChoiceOn = QStringLiteral("On");
inline const QString kChoiceOff = QStringLiteral("Off");

inline QString stored(const QString &key)
{
    return readValueForKey(currentOptionModel ? currentOptionModel->printerName() : QString(), key);
}

// The policies of the service's answer: JSON key in "Policies", the value
// that turns the policy on, and the model option it drives.
struct PolicyRow
{
    const char *jsonKey;
    const char *trigger;
    const char *option;
};
inline constexpr PolicyRow kPolicyRows[] = {
    {"JE.FullColorPrint", "ON", "QTXColorMode"},
    {"DR.EcoPrintRestriction", "PV.On", "QTXEcoprint"},
    {"DR.DuplexRestriction", "PV.On", "QTXDuplex"},
};

} // namespace qtxtab
