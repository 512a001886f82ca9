#pragma once
#include <cstdint>

// The high-resolution counter that stands in for the performance counter.
namespace platform {
uint64_t ClockCounter();      // monotonic, in counts
uint64_t ClockFrequency();    // counts per second (1e9: nanoseconds)
}
