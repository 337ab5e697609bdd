// The performance counter on other systems: the monotonic clock, counted in
// nanoseconds.
#include "platform/WinApi.h"

#include <time.h>

BOOL QueryPerformanceCounter(LARGE_INTEGER *count) {
    timespec now;
    if (!count || clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return 0;
    count->QuadPart = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    return 1;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER *frequency) {
    if (!frequency)
        return 0;
    frequency->QuadPart = 1000000000LL;
    return 1;
}
