#include "platform/stops.h"
#include "platform/clock.h"
#include "platform/quiet_thread.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <pthread.h>

namespace platform {

namespace {
// The watching thread's tick, and how late a tick may come on a busy machine before the wait
// counts as the process standing still.
const uint64_t kTick = 20000000;    // 20 ms
const uint64_t kLate = 40000000;    // 40 ms
// How long after the watching thread's late tick the handler of the continue may come: on a busy
// machine the program's threads may wait that long for a processor after a stop.
const uint64_t kClaim = 1000000000;   // 1 s

// Written by the handler, on whichever thread the signal comes; read by the clocks. Each continue
// adds one before and one after writing its time: the sum is odd while a time is being written,
// so a reader never pairs a count with a time half written. Two continues handled at once on two
// threads each add both of theirs, and the sum ends even.
std::atomic<uint32_t> writes{0};
std::atomic<uint64_t> continuedAt{0};
std::atomic<uint64_t> stoppedTotal{0};
std::atomic<bool> watching{false};
std::atomic<bool> ticking{false};   // the watching thread runs in this process
// When the process was last seen running: the watching thread's last tick, or the last continue.
std::atomic<uint64_t> aliveAt{0};
// The watching thread's last tick that came late, and the tick before it: after a stop every
// thread goes on at once, and the watching thread may tick before the handler runs.
std::atomic<uint64_t> lateFrom{0};
std::atomic<uint64_t> lateTo{0};

extern "C" void OnContinue(int) {
    const uint64_t now = ClockCounter();   // clock_gettime: signal-safe
    if (!ticking.load(std::memory_order_acquire)) return;
    uint64_t from = aliveAt.exchange(now, std::memory_order_acq_rel);
    const uint64_t to = lateTo.exchange(0, std::memory_order_acq_rel);
    const uint64_t before = lateFrom.load(std::memory_order_acquire);
    if (to != 0 && now - to <= kClaim && before < from) from = before;
    const uint64_t still = now > from ? StoodStill(now - from) : 0;
    writes.fetch_add(1, std::memory_order_acq_rel);
    continuedAt.store(now, std::memory_order_relaxed);
    stoppedTotal.fetch_add(still, std::memory_order_relaxed);
    writes.fetch_add(1, std::memory_order_release);
}

void* Tick(void*) {
    for (;;) {
        const timespec tick{0, long(kTick)};
        clock_nanosleep(CLOCK_MONOTONIC, 0, &tick, nullptr);
        const uint64_t now = ClockCounter();
        const uint64_t last = aliveAt.load(std::memory_order_acquire);
        if (now > last && now - last > kTick + kLate) {
            lateFrom.store(last, std::memory_order_release);
            lateTo.store(now, std::memory_order_release);
        }
        // A continue handled meanwhile moved it on: keep the later time.
        uint64_t seen = last;
        while (seen < now && !aliveAt.compare_exchange_weak(seen, now, std::memory_order_acq_rel)) {
        }
    }
    return nullptr;
}

Continued ReadContinued() {
    for (;;) {
        const uint32_t w = writes.load(std::memory_order_acquire);
        if (w & 1) continue;   // a handler on another thread is between its two stores
        Continued c{w / 2, continuedAt.load(std::memory_order_relaxed), stoppedTotal.load(std::memory_order_relaxed)};
        std::atomic_thread_fence(std::memory_order_acquire);
        if (writes.load(std::memory_order_relaxed) == w) return c;
    }
}
}

Continued (*StopFilter::source)() = LastContinued;

uint64_t StoodStill(uint64_t gap) { return gap > kTick + kLate ? gap - kTick : 0; }

// A child of fork has no watching thread: it watches again when it asks, and until then its
// continues count nothing.
static void ForkedChild() {
    watching.store(false);
    ticking.store(false);
}

void WatchForStops() {
    if (watching.exchange(true)) return;
    static const int once = pthread_atfork(nullptr, nullptr, ForkedChild);
    (void)once;
    aliveAt.store(ClockCounter());
    ticking.store(true);
    // The thread runs for the life of the process.
    StartQuietThread(Tick, nullptr, 64 * 1024);
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnContinue;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGCONT, &sa, nullptr);
}

Continued LastContinued() { return ReadContinued(); }

void StopFilter::Start() {
    const Continued c = source();
    seen_ = c.count;
    stoppedSeen_ = c.stopped;
}

uint64_t StopFilter::Dropped(uint64_t since, uint64_t now) {
    const Continued c = source();
    if (c.count == seen_) return 0;
    seen_ = c.count;
    const uint64_t still = c.stopped - stoppedSeen_;
    stoppedSeen_ = c.stopped;
    const uint64_t wait = now > since ? now - since : 0;
    return still < wait ? still : wait;
}

}
