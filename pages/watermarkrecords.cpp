/*
 * Converts a custom watermark record to its stored line and back, and quotes a custom text for an
 * option value. Writing puts the name, "=" and the seven numbers in watermarkRecordFields order.
 * Reading splits at the last "=", so a name may itself hold "=", and fills the fields in that same
 * order.
 */
#include "watermarkrecords.h"

#include <QByteArray>
#include <QList>

#include <climits>
#include <cstdlib>

const char *const watermarkRecordFields[7] = {"font", "size", "color", "angle", "style", "fill", "repeat"};

namespace {

const int kMaxNumbersBytes = 127;

// strtol's reading, kept inside the range of an int.
int readNumber(const QByteArray &token)
{
    // Non-digits after a number are ignored and a token without leading digits reads as 0: "12x"
    // gives 12, "x" gives 0.
    const long value = std::strtol(token.constData(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

QString watermarkRecordLine(const QString &name, const WatermarkRecord &record)
{
    QString line = name + QLatin1Char('=');
    for (int i = 0; i < 7; ++i) {
        if (i > 0)
            line += QLatin1Char(' ');
        line += QString::number(record.value(QLatin1String(watermarkRecordFields[i]), 0));
    }
    return line;
}

bool parseWatermarkRecordLine(const QString &value, QString *name, WatermarkRecord *record)
{
    const int eq = value.lastIndexOf(QLatin1Char('='));
    if (eq <= 0)
        return false;
    const QByteArray numbers = value.mid(eq + 1).toUtf8();
    if (numbers.size() > kMaxNumbersBytes)
        return false;
    const QList<QByteArray> tokens = numbers.split(' ');
    WatermarkRecord read;
    int field = 0;
    // Runs of blanks make empty tokens, which are skipped: "Mine=2  8" sets font 2 and size 8.
    // Tokens past the seventh are dropped.
    for (const QByteArray &token : tokens) {
        if (token.isEmpty())
            continue;
        if (field == 7)
            break;
        read.insert(QLatin1String(watermarkRecordFields[field++]), readNumber(token));
    }
    *name = value.left(eq);
    *record = read;
    return true;
}

QString quotedWatermarkText(const QString &text)
{
    static const QString escaped = QStringLiteral(" !#$@\\\"");
    QString quoted = QStringLiteral("\"");
    for (const QChar ch : text) {
        if (escaped.contains(ch))
            quoted += QLatin1Char('\\');
        quoted += ch;
    }
    return quoted + QLatin1Char('"');
}
