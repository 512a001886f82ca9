#pragma once
#include <sys/resource.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "utils/wmemory.h"

// Whether the address sanitizer is in: it reserves terabytes of address space for itself, so an
// address-space limit cannot bound what the program allocates.
#if defined(__SANITIZE_ADDRESS__)
#define QUENMARA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENMARA_ADDRESS_SANITIZER 1
#endif
#endif

// For a death test's child: the address space this process holds now, plus extra bytes; any
// request past that fails. Only the soft limit is set, so a later call may raise it again.
inline void LimitMemory(size_t extra = size_t(8) << 20) {
    long pages = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f || std::fscanf(f, "%ld", &pages) != 1) std::_Exit(1);
    std::fclose(f);
    rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + extra;
    rlimit r{};
    if (getrlimit(RLIMIT_AS, &r) != 0 || (r.rlim_max != RLIM_INFINITY && r.rlim_max < limit)) std::_Exit(1);
    r.rlim_cur = limit;
    if (setrlimit(RLIMIT_AS, &r) != 0) std::_Exit(1);
}

// While alive, the engine's large arrays may hold room bytes more than they hold now, in place of
// what the machine gives; the machine's limit is measured again after.
struct ScopedMemoryRoom {
    explicit ScopedMemoryRoom(long long room) { SetMemoryLimit(MemoryHeld() + room); }
    ~ScopedMemoryRoom() { SetMemoryLimit(0); }
    ScopedMemoryRoom(const ScopedMemoryRoom&) = delete;
    ScopedMemoryRoom& operator=(const ScopedMemoryRoom&) = delete;
};
