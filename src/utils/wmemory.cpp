#include "utils/wmemory.h"

#include "platform/machine_memory.h"
#include "utils/newarray.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace {
std::atomic<long long> total{0};   // held by every share and the pixel pool
long long limit = 0;   // 0: not measured yet
const char* limitWhat = "";

std::string Megabytes(long long bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
    return text;
}

void Measure() {
    const platform::MemoryRoom room = platform::MemoryHeadroom();
    limit = total + room.bytes;
    limitWhat = room.what;
    if (limit <= 0) limit = 1;   // measured: nothing more may be taken
}
}  // namespace

void MemoryTake(size_t bytes, const char* who) {
    if (limit == 0) Measure();
    const long long before = total;
    if (bytes > size_t(limit) || (long long)bytes > limit - before) {
        OutOfMemory(who, Megabytes((long long)bytes) + " asked with " + Megabytes(before) + " already held, past the " +
                             Megabytes(limit) + " that can be held in all: " + limitWhat);
    }
    total += (long long)bytes;
}

void MemoryGive(size_t bytes) { total -= (long long)bytes; }

long long MemoryHeld() { return total; }

long long MemoryLimit() {
    if (limit == 0) Measure();
    return limit;
}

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
