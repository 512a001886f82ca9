#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/machine_memory.h"
#include "support/temp_dir.h"

namespace {

const long long MB = 1LL << 20;

// A machine described by its files under a fake root, and the process limits it sets.
struct Machine {
    const char* what;
    std::map<std::string, std::string> files;   // path under the root -> contents
    long long addressLimit = platform::MemorySources::kNoLimit;
    long long dataLimit = platform::MemorySources::kNoLimit;
    long long room;           // expected, in bytes
    const char* limitNamed;   // a piece of the words that name the limit that leaves it
};

// 100 pages of address space (field 0) and 30 of data (field 5), in 4096-byte pages when the
// machine's pages are those.
std::string Statm(long long sizePages, long long dataPages) {
    return std::to_string(sizePages) + " 10 5 1 0 " + std::to_string(dataPages) + " 0\n";
}

std::string Kb(long long bytes) { return std::to_string(bytes / 1024) + " kB\n"; }

// Every reading the room is made of, each where it is the least: the machine's available
// memory with its free swap, the process limits less what the process holds of them, and the
// limits of the control groups (v2 and v1, the group's own and those above) less their usage
// without the page cache, plus the swap they may use.
TEST(MachineMemory, TheRoomIsTheLeastOfEveryReading) {
    const long long page = sysconf(_SC_PAGESIZE);
    const std::string meminfo = "MemTotal: " + Kb(8000 * MB) + "MemFree: " + Kb(100 * MB) +
                                "MemAvailable: " + Kb(3000 * MB) + "SwapTotal: " + Kb(2000 * MB);
    const std::string noSwap = meminfo + "SwapFree: " + Kb(0);
    const std::string swap = meminfo + "SwapFree: " + Kb(500 * MB);
    const std::string statm = Statm(100 * MB / page, 30 * MB / page);
    const Machine machines[] = {
        {"available memory alone", {{"proc/meminfo", noSwap}}, -1, -1, 3000 * MB, "available memory"},
        {"free swap adds", {{"proc/meminfo", swap}}, -1, -1, 3500 * MB, "available memory and free swap"},
        {"ulimit -v less the address space held",
         {{"proc/meminfo", swap}, {"proc/self/statm", statm}}, 1000 * MB, -1, 900 * MB, "ulimit -v"},
        {"ulimit -d less the data held",
         {{"proc/meminfo", swap}, {"proc/self/statm", statm}}, 1000 * MB, 500 * MB, 470 * MB, "ulimit -d"},
        {"cgroup v2: limit less usage without the page cache, no swap",
         {{"proc/meminfo", noSwap},
          {"proc/self/cgroup", "0::/a/b\n"},
          {"sys/fs/cgroup/a/b/memory.max", "2147483648\n"},
          {"sys/fs/cgroup/a/b/memory.current", std::to_string(700 * MB) + "\n"},
          {"sys/fs/cgroup/a/b/memory.stat", "anon 1\nactive_file " + std::to_string(100 * MB) +
                                                "\ninactive_file " + std::to_string(200 * MB) + "\n"}},
         -1, -1, 2048 * MB - 400 * MB, "control group"},
        {"cgroup v2: the swap it may still use, no more than the machine's free swap",
         {{"proc/meminfo", swap},
          {"proc/self/cgroup", "0::/a/b\n"},
          {"sys/fs/cgroup/a/b/memory.max", std::to_string(1000 * MB) + "\n"},
          {"sys/fs/cgroup/a/b/memory.current", std::to_string(600 * MB) + "\n"},
          {"sys/fs/cgroup/a/b/memory.swap.max", std::to_string(300 * MB) + "\n"},
          {"sys/fs/cgroup/a/b/memory.swap.current", std::to_string(100 * MB) + "\n"}},
         -1, -1, 400 * MB + 200 * MB, "control group"},
        {"cgroup v2: a group above with less room, the group's own unlimited",
         {{"proc/meminfo", swap},
          {"proc/self/cgroup", "0::/a/b\n"},
          {"sys/fs/cgroup/a/b/memory.max", "max\n"},
          {"sys/fs/cgroup/a/memory.max", std::to_string(900 * MB) + "\n"},
          {"sys/fs/cgroup/a/memory.current", std::to_string(850 * MB) + "\n"},
          {"sys/fs/cgroup/a/memory.swap.max", "0\n"}},
         -1, -1, 50 * MB, "control group"},
        {"cgroup v1: limit less usage without the page cache, swap within memsw",
         {{"proc/meminfo", swap},
          {"proc/self/cgroup", "5:cpu:/x\n4:memory:/g\n"},
          {"sys/fs/cgroup/memory/g/memory.limit_in_bytes", std::to_string(1000 * MB) + "\n"},
          {"sys/fs/cgroup/memory/g/memory.usage_in_bytes", std::to_string(800 * MB) + "\n"},
          {"sys/fs/cgroup/memory/g/memory.stat", "cache 9\ntotal_inactive_file " + std::to_string(300 * MB) + "\n"},
          {"sys/fs/cgroup/memory/g/memory.memsw.limit_in_bytes", std::to_string(1100 * MB) + "\n"}},
         -1, -1, 500 * MB + 100 * MB, "control group"},
        {"cgroup v1: no limit is a number near 2^63",
         {{"proc/meminfo", noSwap},
          {"proc/self/cgroup", "4:memory:/g\n"},
          {"sys/fs/cgroup/memory/g/memory.limit_in_bytes", "9223372036854771712\n"},
          {"sys/fs/cgroup/memory/g/memory.usage_in_bytes", std::to_string(800 * MB) + "\n"}},
         -1, -1, 3000 * MB, "available memory"},
    };
    for (const Machine& m : machines) {
        TempDir dir;
        for (const auto& [name, text] : m.files) WriteFile(name, text);
        platform::MemorySources from;
        from.root = dir.path.string();
        from.addressLimit = m.addressLimit;
        from.dataLimit = m.dataLimit;
        const platform::MemoryRoom room = platform::MemoryHeadroom(from);
        EXPECT_EQ(room.bytes, m.room) << m.what;
        EXPECT_NE(std::string(room.what).find(m.limitNamed), std::string::npos) << m.what << ": " << room.what;
    }
}

}  // namespace
