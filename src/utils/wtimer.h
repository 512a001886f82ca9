#pragma once
#include <cstdint>
#include <ctime>

#include "platform/stops.h"

// Seconds since Init, accumulated from the high-resolution counter. A stop of the process
// (SIGSTOP, Ctrl+Z) is dropped, as the music drops it: the script resumes where it stopped, in
// step with its music. Every other wait counts, however long.
class wTimer {
public:
    void Init();
    float Read();

    float seconds = 0;
    uint64_t last = 0;
    std::clock_t start = 0;
    platform::StopFilter stops;

    // Tests replace the counter with a fake one (and the continues, see StopFilter::source).
    static uint64_t (*counter)();
};
