#include "utils/wmemory.h"

#include "platform/machine_memory.h"
#include "utils/newarray.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

namespace {
std::atomic<long long> total{0};   // held by every share and the pixel pool
std::atomic<long long> takes{0};
long long limit = 0;   // 0: not measured yet
long long measuredAt = 0;   // the total when the machine was last measured
bool measured = false;   // the limit is the machine's (not a test's): it may be measured again
const char* limitWhat = "";
const platform::MemorySources* sources = nullptr;   // null: the machine's own

// In megabytes to a tenth, or in bytes when that would show nothing.
std::string Size(long long bytes) {
    char text[32];
    if (bytes < 100 * 1024)
        std::snprintf(text, sizeof text, "%lld bytes", bytes);
    else
        std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
    return text;
}

void Measure() {
    const platform::MemoryRoom room = sources ? platform::MemoryHeadroom(*sources) : platform::MemoryHeadroom();
    limit = total + room.bytes - kMemoryReserve;
    measuredAt = total;
    limitWhat = room.what;
    measured = true;
    if (limit <= 0) limit = 1;   // measured: nothing more may be taken
}

// Whether the total has grown far enough into the room of the last measure that the machine
// must be measured again: others may have taken memory since, and the kernel would end the
// process without a word where the old room is not there any more.
bool Stale(long long before) {
    const long long room = limit - measuredAt;
    return measured && before - measuredAt >= std::max(room / kMeasureAgainPart, kMeasureAgainAtLeast);
}

bool Past(size_t bytes, long long before) { return bytes > size_t(limit) || (long long)bytes > limit - before; }
}  // namespace

void MemoryTake(size_t bytes, const char* who) {
    takes++;
    if (limit == 0) Measure();
    const long long before = total;
    // The first measure may have been taken while the machine was busy, or under a limit raised
    // since: a request past it is refused only if the machine has no room for it now.
    if ((Past(bytes, before) || Stale(before + (long long)bytes)) && measured) Measure();
    if (Past(bytes, before)) {
        OutOfMemory(who, Size((long long)bytes) + " asked with " + Size(before) + " already held, past the " +
                             Size(limit) + " that can be held in all: " + limitWhat);
    }
    total += (long long)bytes;
}

void MemoryGive(size_t bytes) { total -= (long long)bytes; }

long long MemoryHeld() { return total; }

long long MemoryTakes() { return takes; }

std::string MemorySize(long long bytes) { return Size(bytes); }

void SetMemoryLimit(long long bytes) {
    limit = bytes > 0 ? bytes : 0;
    measuredAt = total;
    measured = false;
    limitWhat = "a limit set by a test";
}

void SetMemorySources(const platform::MemorySources* from) {
    sources = from;
    SetMemoryLimit(0);
}

wMemoryShare& wMemoryShare::operator=(wMemoryShare&& o) noexcept {
    if (this != &o) {
        Give();
        held = o.held;
        o.held = 0;
    }
    return *this;
}

wHeapGrowth::wHeapGrowth(wMemoryShare& s, const char* w)
    : share(s), who(w), heapStart(platform::HeapInUse()), heldStart(MemoryHeld()), shareStart(s.Held()) {}

void wHeapGrowth::Count() {
    const long long heap = platform::HeapInUse();
    if (heap < 0 || heapStart < 0) return;
    const long long charged = (long long)(share.Held() - shareStart);
    const long long others = MemoryHeld() - heldStart - charged;   // arrays counted on their own
    const long long grown = heap - heapStart - others;
    if (grown > charged) share.Take(size_t(grown - charged), who);
}

namespace {
std::terminate_handler previousTerminate = nullptr;
void* spare = nullptr;   // given back so that the message can be made

[[noreturn]] void EndOnTerminate() {
    static std::atomic<bool> once{false};
    if (!once.exchange(true))
        if (std::exception_ptr e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const std::bad_alloc&) {
                std::free(spare);
                spare = nullptr;
                OutOfMemory("Quenmara", "the machine gave no more memory, with " + Size(MemoryHeld()) +
                                            " counted as held");
            } catch (...) {
            }
        }
    if (previousTerminate) previousTerminate();
    std::abort();
}
}  // namespace

void EndEscapedOutOfMemoryWithTheMessage() {
    if (!spare) spare = std::malloc(size_t(1) << 20);
    std::terminate_handler before = std::set_terminate(EndOnTerminate);
    if (before != EndOnTerminate) previousTerminate = before;
}

void wMemoryShare::Take(size_t bytes, const char* who) {
    MemoryTake(bytes, who);
    held += bytes;
}

void wMemoryShare::Give() {
    MemoryGive(held);
    held = 0;
}
