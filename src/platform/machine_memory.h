#pragma once
#include <string>

// What memory this process may still take: beyond it the machine refuses an allocation, or the
// kernel ends the process for lack of memory.
namespace platform {

struct MemoryRoom {
    long long bytes;   // the room left, at least 0
    const char* what;  // the limit that leaves the least, in words: "the available memory and swap" ...
};

// Where the readings come from: the machine itself by default. Tests give a folder that stands
// for the file system's root (its proc/meminfo, proc/self/statm, proc/self/cgroup and
// sys/fs/cgroup/...) and the process limits to use in place of the real ones.
struct MemorySources {
    static const long long kRead = -2;      // the process's own soft limit (getrlimit)
    static const long long kNoLimit = -1;   // no limit set
    std::string root;                       // "" for the machine's own files
    long long addressLimit = kRead;         // ulimit -v, in bytes
    long long dataLimit = kRead;            // ulimit -d, in bytes
};

// The smallest of: the memory the machine has available (reclaimable cache included) with its
// free swap; the address-space and data-size limits of the process (ulimit -v, -d) less what it
// holds of them; the memory limit of its control group and of the groups above (cgroup v2 and
// v1) less what the group holds, page cache aside, plus the swap the group may still use. Each
// call reads them anew.
MemoryRoom MemoryHeadroom();
MemoryRoom MemoryHeadroom(const MemorySources& from);

// The bytes the process's allocator has handed out and not been given back (small blocks and
// large mapped ones alike); -1 where the allocator cannot tell.
long long HeapInUse();

}
