#pragma once
#include <cstddef>

// The memory the engine's large arrays hold together (pixels, meshes, metaball grids, balls,
// particles, 8-bit surfaces, spline keys, the packed entry being decoded), counted against what
// the machine can give. Each array is bounded on its own; this bounds their sum, so that a script
// asking for more than the machine has ends with the system's message, naming its line and what
// it asked, before the kernel ends the process. The arrays are zero-filled when made, so what is
// counted is really used.

// Counts bytes more as held. Past the limit the program ends through wErreur with
// "<who> : plus de memoire (...)": what was asked, what was held and the limit, with its source.
void MemoryTake(size_t bytes, const char* who);
void MemoryGive(size_t bytes);
long long MemoryHeld();

// The most the counted arrays may hold together is what they held when the machine was measured
// (at the first take) plus the room it had left then (platform::MemoryHeadroom), less what the
// rest of the program needs (an eighth of the room, at most 256 MB). A take past it measures the
// machine again before it is refused (the first measure may have met a busy moment). No other
// bound: a script the machine can play is never refused.
// For tests: sets that limit in bytes; 0 measures the machine again at the next take.
void SetMemoryLimit(long long bytes);

// What one owner's arrays hold, given back when they go (or when the owner goes).
class wMemoryShare {
public:
    wMemoryShare() = default;
    ~wMemoryShare() { Give(); }
    wMemoryShare(const wMemoryShare&) = delete;
    wMemoryShare& operator=(const wMemoryShare&) = delete;

    void Take(size_t bytes, const char* who);   // bytes more; fatal past the limit
    void Give();                                // all of it back
    size_t Held() const { return held; }

private:
    size_t held = 0;
};
