#pragma once
#include <cstdint>

// The high-resolution counter that stands in for the performance counter.
namespace platform {
uint64_t ClockCounter();      // monotonic, in counts
uint64_t ClockFrequency();    // counts per second (1e9: nanoseconds)
// The time the calling thread has spent running, in the same counts: it stands still while the
// process is stopped (a stop signal, a debugger) or its machine suspended.
uint64_t ThreadWorkCounter();
}
