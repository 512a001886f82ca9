#pragma once
#include <cstdint>

// Stops of the process. A process stopped (SIGSTOP, SIGTSTP: Ctrl+Z) is told when it goes on
// again (SIGCONT); nothing else tells a stop from a long wait, since a blocked display or a busy
// machine can hold a thread as long, and as idle. A continue alone proves nothing either: anyone
// may send SIGCONT to a running process, as often as they like. So a thread of its own ticks
// while the process runs, and a continue counts as a stop only as far as that thread stood still
// before it. The clocks that must stand still while the process does (the script's, the silent
// music's) drop that time, and keep every other wait.
namespace platform {

// The continues so far: how many, when the last came (in counts of ClockCounter), and how long
// the process stood still before them in all (counts).
struct Continued {
    uint32_t count = 0;
    uint64_t at = 0;
    uint64_t stopped = 0;
};

// Starts watching for continues (once; later calls do nothing): the handler only reads the clock
// and counts, and interrupted calls are restarted.
void WatchForStops();
Continued LastContinued();

// The time a continue coming `gap` counts after the watching thread last ticked says the process
// stood still: nothing when the gap is no longer than a tick and the delay of a busy machine,
// else the gap less one tick (the stop may have come up to a tick after the last one).
uint64_t StoodStill(uint64_t gap);

// For one clock read again and again: the part of each wait that the process spent stopped.
class StopFilter {
public:
    // Forgets the continues so far: a clock that starts now.
    void Start();
    // The part of the wait from `since` to `now` to drop: the time the process stood still before
    // the continues that came since the last call, at most the wait. A continue without a stop (a
    // SIGCONT sent to a running process) drops nothing.
    uint64_t Dropped(uint64_t since, uint64_t now);

    // Where the continues are read from: tests give their own.
    static Continued (*source)();

private:
    uint32_t seen_ = 0;
    uint64_t stoppedSeen_ = 0;
};

}
