/*
 * Init must be called before Read: it zeroes the seconds and starts the stop filter. Each Read
 * turns the counts since the last reading into seconds with cpu.frequency and adds them.
 */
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
    followed = Follow();
}

float wTimer::Read() { return Read(Follow()); }

float wTimer::Read(const Follow& follow) {
    uint64_t now = counter();
    // The full 64-bit difference: a long load must not wrap the clock.
    int64_t diff = int64_t(now - last) - int64_t(stops.Dropped(last, now));
    // Within one followed run, the followed clock's advance replaces the counter's. A count that
    // goes backwards adds nothing.
    if (follow.on && followed.on && follow.run == followed.run)
        diff = follow.counts > followed.counts ? int64_t(follow.counts - followed.counts) : 0;
    followed = follow;
    seconds = float(double(seconds) + double(diff) / double(cpu.frequency));
    last = now;
    return seconds;
}
