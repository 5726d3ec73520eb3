#pragma once

#include <time.h>

// The clock every deadline of ours is taken from, the window's and the
// tool's: monotonic, in milliseconds (QDeadlineTimer reads the same clock).
namespace CupsClock {

inline long long nowMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

} // namespace CupsClock
