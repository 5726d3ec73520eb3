#pragma once

#include <QLocale>
#include <QRegExp>
#include <QString>
#include <QtGlobal>

#include <cmath>

// A stored or typed value in slider units, rounded to the nearest unit and
// kept inside the slider's range. Stored text is untrusted: a value that is
// not finite counts as 0.
inline int toSliderUnits(double value, double scale, int minimum, int maximum)
{
    const double units = value * scale;
    if (!std::isfinite(units))
        return 0;
    return qRound(qBound(double(minimum), units, double(maximum)));
}

// Values the dialogs only show are written in the user's language ("2,5" in
// German); what is stored or sent to CUPS stays in C form.
inline QString shownNumber(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 6);
}

// What the user typed, in the language's form or in C form; "" and a lone
// sign read as 0.
inline double typedNumber(const QString &text)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    return ok ? value : text.toDouble();
}

// A typed-value pattern written with "." for the decimal point, made to
// accept the language's decimal point too.
inline QRegExp localizedNumberPattern(QString pattern)
{
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        pattern.replace(QLatin1String("\\."), QStringLiteral("[.%1]").arg(QRegExp::escape(point)));
    return QRegExp(pattern, Qt::CaseSensitive);
}
