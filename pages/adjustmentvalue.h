#pragma once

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
