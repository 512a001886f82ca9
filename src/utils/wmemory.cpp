#include "utils/wmemory.h"

#include "platform/machine_memory.h"
#include "utils/newarray.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

namespace {
std::atomic<long long> total{0};   // held by every share and the pixel pool
long long limit = 0;   // 0: not measured yet
bool measured = false;   // the limit is the machine's (not a test's): it may be measured again
const char* limitWhat = "";

// In megabytes to a tenth, or in bytes when that would show nothing.
std::string Size(long long bytes) {
    char text[32];
    if (bytes < 100 * 1024)
        std::snprintf(text, sizeof text, "%lld bytes", bytes);
    else
        std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
    return text;
}

// What the program needs besides the counted arrays (its code and libraries, the music, the
// script's small objects, what each allocation costs beyond its bytes) is kept out of the room:
// an eighth of it, at most 256 MB (the whole demo holds under 200 MB besides its arrays).
long long Reserve(long long room) { return std::min(room / 8, 256LL << 20); }

void Measure() {
    const platform::MemoryRoom room = platform::MemoryHeadroom();
    limit = total + room.bytes - Reserve(room.bytes);
    limitWhat = room.what;
    measured = true;
    if (limit <= 0) limit = 1;   // measured: nothing more may be taken
}

bool Past(size_t bytes, long long before) { return bytes > size_t(limit) || (long long)bytes > limit - before; }
}  // namespace

void MemoryTake(size_t bytes, const char* who) {
    if (limit == 0) Measure();
    const long long before = total;
    // The first measure may have been taken while the machine was busy, or under a limit raised
    // since: a request past it is refused only if the machine has no room for it now.
    if (Past(bytes, before) && measured) Measure();
    if (Past(bytes, before)) {
        OutOfMemory(who, Size((long long)bytes) + " asked with " + Size(before) + " already held, past the " +
                             Size(limit) + " that can be held in all: " + limitWhat);
    }
    total += (long long)bytes;
}

void MemoryGive(size_t bytes) { total -= (long long)bytes; }

long long MemoryHeld() { return total; }

void SetMemoryLimit(long long bytes) {
    limit = bytes > 0 ? bytes : 0;
    measured = false;
    limitWhat = "a limit set by a test";
}

void wMemoryShare::Take(size_t bytes, const char* who) {
    MemoryTake(bytes, who);
    held += bytes;
}

void wMemoryShare::Give() {
    MemoryGive(held);
    held = 0;
}
