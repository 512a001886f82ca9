#pragma once
#include <cstdint>

// Stops of the process. A process stopped (SIGSTOP, SIGTSTP: Ctrl+Z) is told when it goes on
// again (SIGCONT); nothing else tells a stop from a long wait, since a blocked display or a busy
// machine can hold a thread as long, and as idle. The clocks that must stand still while the
// process does (the script's, the silent music's) drop a wait through which the process was
// continued, and keep every other one.
namespace platform {

// When the process was last continued, in counts of ClockCounter, and how many times so far.
struct Continued {
    uint32_t count = 0;
    uint64_t at = 0;
};

// Starts watching for continues (once; later calls do nothing). The handler only counts and
// notes the time, and interrupted calls are restarted.
void WatchForStops();
Continued LastContinued();

// For one clock read again and again: the part of each wait that the process spent stopped.
class StopFilter {
public:
    // Forgets the continues so far: a clock that starts now.
    void Start();
    // The part of the wait from `since` to `now` to drop: up to the last continue when the
    // process was continued since the last call, else nothing. The time from the last reading to
    // the stop itself, at most a frame, is dropped with it; a continue without a stop (a SIGCONT
    // sent to a running process) costs no more than that.
    uint64_t Dropped(uint64_t since, uint64_t now);

    // Where the continues are read from: tests give their own.
    static Continued (*source)();

private:
    uint32_t seen_ = 0;
};

}
