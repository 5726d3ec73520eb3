#pragma once

#include <QMap>
#include <QString>

// The settings of one named custom watermark: field name -> current index of
// the matching combo box ("repeat" is 1 or 0). An absent field reads as 0.
typedef QMap<QString, int> WatermarkRecord;

// The seven fields in stored order: font, size, color, angle, style, fill, repeat.
extern const char *const watermarkRecordFields[7];

// The stored form "name=font size color angle style fill repeat".
QString watermarkRecordLine(const QString &name, const WatermarkRecord &record);

// Reads a stored value, split at its last "=". False (and nothing written) for
// a value that is not one of ours: no "=", an empty name or a numbers part of
// more than 127 bytes. Fields missing at the end are left absent.
bool parseWatermarkRecordLine(const QString &value, QString *name, WatermarkRecord *record);

// A custom text as lpoptions decodes an "-o" value back into exactly that
// text: a backslash before each blank, "!", "#", "$", "@", backslash and
// double quote, all of it in double quotes.
QString quotedWatermarkText(const QString &text);
