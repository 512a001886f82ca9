#include "platform/machine_memory.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {

const long long kNone = -1;   // a value that could not be read, or a limit that is not set

// The number after "key" in a file of "key value" lines (/proc/meminfo, memory.stat), times unit.
long long Field(const std::string& file, const char* key, long long unit) {
    std::FILE* f = std::fopen(file.c_str(), "r");
    if (!f) return kNone;
    char name[128];
    long long value = 0, found = kNone;
    while (std::fscanf(f, "%127s %lld%*[^\n]", name, &value) == 2) {
        size_t n = std::strlen(name);
        if (n && name[n - 1] == ':') name[n - 1] = '\0';
        if (std::strcmp(name, key) == 0) {
            found = value * unit;
            break;
        }
    }
    std::fclose(f);
    return found;
}

// The one number of a control-group file; kNone when missing or "max" (no limit). cgroup v1
// writes "no limit" as a number near 2^63.
long long Number(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "r");
    if (!f) return kNone;
    long long value = kNone;
    if (std::fscanf(f, "%lld", &value) != 1 || value < 0 || value >= (1LL << 62)) value = kNone;
    std::fclose(f);
    return value;
}

// Field i (from 0) of the process's statm, in bytes.
long long Statm(const std::string& root, int i) {
    std::FILE* f = std::fopen((root + "/proc/self/statm").c_str(), "r");
    if (!f) return kNone;
    long long v[7] = {};
    int got = 0;
    while (got < 7 && std::fscanf(f, "%lld", &v[got]) == 1) got++;
    std::fclose(f);
    return i < got ? v[i] * sysconf(_SC_PAGESIZE) : kNone;
}

struct Room {
    long long bytes = kNone;
    const char* what = "";
    void Least(long long b, const char* w) {
        if (b == kNone) return;
        if (b < 0) b = 0;
        if (bytes == kNone || b < bytes) {
            bytes = b;
            what = w;
        }
    }
};

// A soft limit of the process (RLIMIT_AS, RLIMIT_DATA); kNone when not set.
long long SoftLimit(int resource) {
    rlimit r{};
    if (getrlimit(resource, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return kNone;
    return (long long)std::min<rlim_t>(r.rlim_cur, rlim_t(1) << 62);
}

// The room a process limit leaves: the soft limit less what the process holds of it (statm field).
long long LimitRoom(const std::string& root, long long limit, int statmField) {
    if (limit == kNone) return kNone;
    return limit - std::max(Statm(root, statmField), 0LL);
}

// The folder of each group of the process's memory hierarchies, and whether it is cgroup v2:
// "0::/path" (v2) and "N:...memory...:/path" (v1) in /proc/self/cgroup.
struct Group {
    std::string folder;
    bool v2;
};
std::vector<Group> Groups(const std::string& root) {
    std::vector<Group> groups;
    std::FILE* f = std::fopen((root + "/proc/self/cgroup").c_str(), "r");
    if (!f) return groups;
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
        std::string s(line);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        const size_t a = s.find(':'), b = a == std::string::npos ? a : s.find(':', a + 1);
        if (b == std::string::npos) continue;
        const std::string controllers = s.substr(a + 1, b - a - 1), path = s.substr(b + 1);
        if (s.compare(0, a, "0") == 0 && controllers.empty()) {
            groups.push_back({root + "/sys/fs/cgroup" + path, true});
            continue;
        }
        const std::string list = "," + controllers + ",";
        if (list.find(",memory,") != std::string::npos) groups.push_back({root + "/sys/fs/cgroup/memory" + path, false});
    }
    std::fclose(f);
    return groups;
}

// The room one group's limits leave: its limit less its usage without the page cache, which
// the kernel reclaims before it ends anything, plus the swap the group may still use.
long long GroupRoom(const std::string& dir, bool v2, long long swapFree) {
    const std::string f = dir + "/";
    const long long limit = Number(f + (v2 ? "memory.max" : "memory.limit_in_bytes"));
    if (limit == kNone) return kNone;
    long long used = Number(f + (v2 ? "memory.current" : "memory.usage_in_bytes"));
    if (used == kNone) used = 0;
    const std::string stat = f + "memory.stat";
    for (const char* cache : v2 ? std::vector<const char*>{"active_file", "inactive_file"}
                                : std::vector<const char*>{"total_active_file", "total_inactive_file"}) {
        const long long c = Field(stat, cache, 1);
        if (c > 0) used -= c;
    }
    long long swap = std::max(swapFree, 0LL);
    if (v2) {
        const long long swapLimit = Number(f + "memory.swap.max");
        if (swapLimit != kNone) swap = std::min(swap, swapLimit - std::max(Number(f + "memory.swap.current"), 0LL));
    } else {
        const long long both = Number(f + "memory.memsw.limit_in_bytes");
        if (both != kNone) swap = std::min(swap, both - limit);
    }
    return limit - std::max(used, 0LL) + std::max(swap, 0LL);
}

// The groups' room, each group and those above it up to the hierarchy's root (the folder that
// is mounted may be the process's own group, or a root above it).
void GroupsRoom(Room& room, const std::string& root, long long swapFree) {
    for (const Group& g : Groups(root)) {
        const std::string top = root + (g.v2 ? "/sys/fs/cgroup" : "/sys/fs/cgroup/memory");
        for (std::string dir = g.folder;;) {
            room.Least(GroupRoom(dir, g.v2, swapFree), "the memory limit of its control group");
            if (dir.size() <= top.size()) break;
            dir.erase(dir.rfind('/'));
        }
    }
}

}  // namespace

MemoryRoom MemoryHeadroom() { return MemoryHeadroom(MemorySources{}); }

MemoryRoom MemoryHeadroom(const MemorySources& from) {
    Room room;
    const std::string& root = from.root;
    const std::string meminfo = root + "/proc/meminfo";
    long long available = Field(meminfo, "MemAvailable", 1024);
    if (available == kNone && root.empty()) available = (long long)sysconf(_SC_AVPHYS_PAGES) * sysconf(_SC_PAGESIZE);
    const long long swapFree = std::max(Field(meminfo, "SwapFree", 1024), 0LL);
    if (available > 0) room.Least(available + swapFree, "the machine's available memory and free swap");
    const long long address = from.addressLimit == MemorySources::kRead ? SoftLimit(RLIMIT_AS) : from.addressLimit;
    const long long data = from.dataLimit == MemorySources::kRead ? SoftLimit(RLIMIT_DATA) : from.dataLimit;
    room.Least(LimitRoom(root, address, 0), "the address-space limit of the process (ulimit -v)");
    room.Least(LimitRoom(root, data, 5), "the data-size limit of the process (ulimit -d)");
    GroupsRoom(room, root, swapFree);
    if (room.bytes == kNone) return MemoryRoom{1LL << 62, "no limit that can be read"};
    return MemoryRoom{room.bytes, room.what};
}

long long HeapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 m = mallinfo2();
    return (long long)(m.uordblks + m.hblkhd);
#else
    return -1;
#endif
}

}  // namespace platform
