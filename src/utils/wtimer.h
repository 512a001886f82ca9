#pragma once
#include <cstdint>
#include <ctime>

// Seconds since Init, accumulated from the high-resolution counter.
class wTimer {
public:
    void Init();
    float Read();

    float seconds = 0;
    uint64_t last = 0;
    std::clock_t start = 0;

    // Tests replace the counter with a fake one.
    static uint64_t (*counter)();
};
