#include "platform/quit_watchdog.h"
#include "platform/quiet_thread.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

namespace platform {

namespace {
// The frame loop takes a quit signal within a frame and the demo's orderly end takes some 40 ms:
// half a second is plenty for both, and leaves the end within a second.
const long kGraceNanoseconds = 500000000;

// Read by the signal handler and the watchdog's thread: lock-free atomics.
sem_t signalled;
std::atomic<bool> armed{false};
std::atomic<int> exitCode{0};

void* Watch(void*) {
    while (sem_wait(&signalled) != 0) {}   // interrupted: wait on
    timespec end;
    clock_gettime(CLOCK_MONOTONIC, &end);
    end.tv_nsec += kGraceNanoseconds;
    if (end.tv_nsec >= 1000000000) {
        end.tv_sec++;
        end.tv_nsec -= 1000000000;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr) == EINTR) {}
    _exit(exitCode);
}
}

void ArmQuitWatchdog(int code) {
    exitCode = code;
    if (armed) return;
    if (sem_init(&signalled, 0, 0) != 0) return;
    // No signal reaches this thread: the frame loop's thread takes them as it did before.
    if (!StartQuietThread(Watch, "quit watchdog")) return;
    armed = true;
}

void QuitWatchdogSignal() {
    if (armed) sem_post(&signalled);
}

}
