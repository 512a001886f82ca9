#include "platform/stops.h"
#include "platform/clock.h"

#include <atomic>
#include <csignal>
#include <cstring>

namespace platform {

namespace {
// Written by the handler, on whichever thread the signal comes; read by the clocks. Each continue
// adds one before and one after writing its time: the sum is odd while a time is being written,
// so a reader never pairs a count with a time half written. Two continues handled at once on two
// threads each add both of theirs, and the sum ends even.
std::atomic<uint32_t> writes{0};
std::atomic<uint64_t> continuedAt{0};
std::atomic<bool> watching{false};

extern "C" void OnContinue(int) {
    writes.fetch_add(1, std::memory_order_acq_rel);
    continuedAt.store(ClockCounter(), std::memory_order_relaxed);   // clock_gettime: signal-safe
    writes.fetch_add(1, std::memory_order_release);
}

Continued ReadContinued() {
    for (;;) {
        const uint32_t w = writes.load(std::memory_order_acquire);
        if (w & 1) continue;   // a handler on another thread is between its two stores
        Continued c{w / 2, continuedAt.load(std::memory_order_relaxed)};
        std::atomic_thread_fence(std::memory_order_acquire);
        if (writes.load(std::memory_order_relaxed) == w) return c;
    }
}
}

Continued (*StopFilter::source)() = LastContinued;

void WatchForStops() {
    if (watching.exchange(true)) return;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnContinue;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGCONT, &sa, nullptr);
}

Continued LastContinued() { return ReadContinued(); }

void StopFilter::Start() { seen_ = source().count; }

uint64_t StopFilter::Dropped(uint64_t since, uint64_t now) {
    const Continued c = source();
    if (c.count == seen_) return 0;
    seen_ = c.count;
    const uint64_t until = c.at < now ? c.at : now;
    return until > since ? until - since : 0;
}

}
