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
    if (limit <= 0) limit = 1;   // measured: nothing more may be taken
}
}  // namespace

void MemoryTake(size_t bytes, const char* who) {
    if (limit == 0) Measure();
    const long long before = total;
    if (bytes > size_t(limit) || (long long)bytes > limit - before) {
        OutOfMemory(who, Size((long long)bytes) + " asked with " + Size(before) + " already held, past the " +
                             Size(limit) + " that can be held in all: " + limitWhat);
    }
    total += (long long)bytes;
}

void MemoryGive(size_t bytes) { total -= (long long)bytes; }

long long MemoryHeld() { return total; }

void SetMemoryLimit(long long bytes) {
    limit = bytes > 0 ? bytes : 0;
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
