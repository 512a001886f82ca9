#pragma once

// What memory this process may still take: beyond it the machine refuses an allocation, or the
// kernel ends the process for lack of memory.
namespace platform {

struct MemoryRoom {
    long long bytes;   // the room left, at least 0
    const char* what;  // the limit that leaves the least, in words: "the available memory and swap" ...
};

// The smallest of: the memory the machine has available (reclaimable cache included) with its
// free swap; the address-space and data-size limits of the process (ulimit -v, -d) less what it
// holds of them; the memory limit of its control group and of the groups above (cgroup v2 and
// v1) less what the group holds, page cache aside, plus the swap the group may still use. Each
// call reads them anew.
MemoryRoom MemoryHeadroom();

}
