#include "utils/wtimer.h"
#include "platform/clock.h"
#include "utils/wcpu.h"

uint64_t (*wTimer::counter)() = platform::ClockCounter;

void wTimer::Init() {
    platform::WatchForStops();
    seconds = 0;
    last = counter();
    start = std::clock();
    stops.Start();
}

float wTimer::Read() {
    uint64_t now = counter();
    // The full 64-bit difference: a long load must not wrap the clock.
    int64_t diff = int64_t(now - last) - int64_t(stops.Dropped(last, now));
    seconds = float(double(seconds) + double(diff) / double(cpu.frequency));
    last = now;
    return seconds;
}
