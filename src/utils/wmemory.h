#pragma once
#include <cstddef>
#include <string>

namespace platform {
struct MemorySources;
}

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
// How many takes have been made: a buffer that grows by doubling makes few (for tests).
long long MemoryTakes();
// bytes as messages give them: in megabytes to a tenth, or in bytes below 100 KB.
std::string MemorySize(long long bytes);

// The most the counted arrays may hold together is what they held when the machine was measured
// plus the room it had left then (platform::MemoryHeadroom), less kMemoryReserve. The room is
// measured net of all the process holds, counted or not, so the reserve only has to cover what
// grows uncounted until the next measure (the allocator's own pages, a library's buffers).
// The machine is measured at the first take, again each time the total has grown by a
// kMeasureAgainPart-th of the room last measured (at least kMeasureAgainAtLeast), since others
// may have taken memory meanwhile, and again before a take past the limit is refused (the last
// measure may have met a busy moment). No other bound: a script the machine can play is never
// refused.
const long long kMemoryReserve = 8LL << 20;
const long long kMeasureAgainPart = 16;
const long long kMeasureAgainAtLeast = 4LL << 20;

// For tests: sets that limit in bytes; 0 measures the machine again at the next take.
void SetMemoryLimit(long long bytes);
// For tests: the machine is read from these (see platform::MemorySources) until null is given
// back; the next take measures again.
void SetMemorySources(const platform::MemorySources* from);

// Where a program part that cannot lay its memory aside makes many small things (the script's
// objects, lists and texts), the heap's growth stands for what it holds: each Count charges
// share with what the heap has grown by since the start, less the arrays counted meanwhile by
// their own shares, and ends the program past the limit as a take does.
class wMemoryShare;
class wHeapGrowth {
public:
    wHeapGrowth(wMemoryShare& share, const char* who);
    void Count();

private:
    wMemoryShare& share;
    const char* who;
    long long heapStart, heldStart;
    size_t shareStart;
};

// Ends the program with "plus de memoire" through wErreur, with what the counted arrays hold,
// when an allocation failure escapes to the runtime (in any thread), in place of an abort.
// Allocations whose size a script decides say more where they are made; this is for the rest.
void EndEscapedOutOfMemoryWithTheMessage();

// What one owner's arrays hold, given back when they go (or when the owner goes).
class wMemoryShare {
public:
    wMemoryShare() = default;
    ~wMemoryShare() { Give(); }
    wMemoryShare(const wMemoryShare&) = delete;
    wMemoryShare& operator=(const wMemoryShare&) = delete;
    // What is held goes with the arrays it counts.
    wMemoryShare(wMemoryShare&& o) noexcept : held(o.held) { o.held = 0; }
    wMemoryShare& operator=(wMemoryShare&& o) noexcept;

    void Take(size_t bytes, const char* who);   // bytes more; fatal past the limit
    void Give();                                // all of it back
    size_t Held() const { return held; }

private:
    size_t held = 0;
};
