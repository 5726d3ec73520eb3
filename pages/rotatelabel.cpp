/*
 * Maps the language part of a locale name to a fixed rotate-180° label through a small table,
 * falling back to English.
 */
#include "rotatelabel.h"

#include <QLocale>
#include <QStringList>

namespace {

struct RotateText
{
    const char *language;
    const char *text;
};

const RotateText kRotateTexts[] = {
    {"fr", "Tourner 180°"},
    {"de", "Rotiert 180°"},
    {"it", "Ruotato 180°"},
    {"pt", "Girar 180°"},
    {"es", "Girado 180°"},
};

} // namespace

QString rotate180LabelFor(const QString &localeName)
{
    // Only text before the first underscore counts: "pt_BR" gives "pt" and "Girar 180°"; an empty
    // name gives an empty language, hence English.
    const QString language = localeName.split(QLatin1Char('_'), Qt::KeepEmptyParts).value(0);
    for (const RotateText &entry : kRotateTexts) {
        if (language == QLatin1String(entry.language))
            return QString::fromUtf8(entry.text);
    }
    return QString::fromUtf8("Rotate 180°");
}

QString rotate180Label()
{
    return rotate180LabelFor(QLocale::system().name());
}
