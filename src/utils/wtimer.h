#pragma once
#include <cstdint>
#include <ctime>

#include "platform/stops.h"

// Seconds since Init, accumulated from the high-resolution counter. A stop of the process
// (SIGSTOP, Ctrl+Z) is dropped, as the music drops it: the script resumes where it stopped, in
// step with its music. Every other wait counts, however long.
class wTimer {
public:
    // Another clock the timer follows while it runs, in place of the counter: a sound device's
    // count of the music it has played, so that the script stays with the music through the
    // sound server's gaps and stops. Each `run` counts from its own start: the first reading of
    // a run, and every reading without one, follow the counter.
    struct Follow {
        bool on = false;
        uint32_t run = 0;
        uint64_t counts = 0;   // in counts of the counter's frequency
    };

    void Init();
    float Read();
    float Read(const Follow& follow);

    float seconds = 0;
    uint64_t last = 0;
    std::clock_t start = 0;
    platform::StopFilter stops;
    Follow followed;   // at the last reading

    // Tests replace the counter with a fake one (and the continues, see StopFilter::source).
    static uint64_t (*counter)();
};
