/*
 * Counts monotonic-clock nanoseconds in one 64-bit value, so the frequency is fixed at 1e9.
 */
#include "platform/clock.h"
#include <time.h>

namespace platform {
uint64_t ClockCounter() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec);
}
uint64_t ClockFrequency() { return 1000000000u; }
}
