#pragma once
#include <sys/resource.h>

#include <csignal>

// Files may grow to limit bytes only, as on a disk that fills up on the way; writes past it fail
// (the signal they would raise is ignored, as a full disk raises none).
struct FileSizeLimit {
    rlimit saved{};
    void (*savedSignal)(int);
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved);
        savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = saved;
        l.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
    }
};
