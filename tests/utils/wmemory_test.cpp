#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>
#include <string>

#include "3d2/Metaball/w3dmetaball.h"
#include "3d2/w3dgeneral.h"
#include "demo/wbouboule.h"
#include "gfx/particules.h"
#include "gfx/pixelpool.h"
#include "gfx/surface8.h"
#include "gfx/wsurface16.h"
#include "math/bezier/splinebezier.h"
#include "platform/machine_memory.h"
#include "support/fatal.h"
#include "support/memory_limit.h"
#include "support/temp_dir.h"
#include "utils/datafile.h"
#include "utils/datafile_writer.h"
#include "utils/wfile.h"
#include "utils/wmemory.h"

namespace {

// What an owner holds while it lives, given back when it goes or takes new arrays, so that
// the total follows what is really held however many objects come and go.
TEST(Memory, EveryOwnerGivesBackWhatItHeld) {
    struct Case {
        const char* who;
        long long bytes;                   // at least this much is held while f runs
        std::function<long long()> held;   // makes the owner; what is held then
    } cases[] = {
        {"wSurface32", 64 * 32 * 4,
         [] {
             pixelpool::Scope scope;
             wSurface32 s(64, 32);
             return MemoryHeld();
         }},
        {"wSurface8", 100 * 10,
         [] {
             wSurface8 s(20, 20);
             s.Init(100, 10);   // the first array is given back
             return MemoryHeld();
         }},
        {"w3dMeshPoly", w3dMeshPoly::Bytes(10, 20),
         [] {
             w3dMeshPoly m;
             m.Init(1000, 1000);
             m.Init(10, 20);
             return MemoryHeld();
         }},
        {"wParticulesFontaine", 100 * long(sizeof(ParticulePTR)),
         [] {
             wParticulesFontaine f;
             f.Init(100, 1, vector(0, 0, 0), vector(0, 0, 0), nullptr, 0, 0, 0);
             return MemoryHeld();
         }},
        {"wBouboule", 8 * 1000 * long(sizeof(float)),
         [] {
             wBouboule b;
             b.Init(1000, 4);
             return MemoryHeld();
         }},
        {"w3DMetaball", 27000 * long(sizeof(w3DMetaball::CUBE)),
         [] {
             w3DMetaball m;
             m.Init(0);
             return MemoryHeld();
         }},
        {"wDataFile", 100 * long(2 * sizeof(long) + sizeof(size_t) + sizeof("data\\e00")),
         [] {
             TempDir dir;
             std::vector<DataFileEntry> entries;
             for (int i = 0; i < 100; i++)
                 entries.push_back({"data\\e" + std::to_string(100 + i).substr(1), {'x'}, false});
             WriteFile("data.wdt", BuildDataFile(entries));
             wDataFile df;
             df.Init("data.wdt");
             return MemoryHeld();
         }},
        {"wFileBuf from the disk", 5000,
         [] {
             TempDir dir;
             WriteFile("f.bin", std::string(5000, 'f'));
             wFileBuf b;
             b.LoadRealFile("f.bin");
             wFileBuf moved(std::move(b));   // the count goes with the bytes
             return MemoryHeld();
         }},
        {"wFileBuf from a packed entry", 100000,
         [] {
             TempDir dir;
             WriteFile("data.wdt", BuildDataFile({{"data\\e", std::vector<uint8_t>(100000, 'e'), false}}));
             wDataFile df;
             df.Init("data.wdt");
             std::unique_ptr<wFileBuf> b = df.Open("|e");   // with its small directory
             return MemoryHeld();
         }},
        {"wSplineBezier", 3 * long(sizeof(WBezierPoint)),
         [] {
             wSplineBezier s;
             for (const char* line : {"0:0:0:1:1:2:2:", "1:5:5:1:1:2:2:", "2:9:9:1:1:2:2:"}) s.ReadSplineLine(line);
             return MemoryHeld();
         }},
    };
    for (const Case& c : cases) {
        const long long before = MemoryHeld();
        const long long during = c.held();
        EXPECT_GE(during - before, c.bytes) << c.who;
        EXPECT_LT(during - before, c.bytes + 4096) << c.who;
        EXPECT_EQ(MemoryHeld(), before) << c.who;
    }
}

// The most the arrays may hold is what the process may still take: an address-space or a
// data-size limit lower than the machine's memory is the one that counts, and the request past
// it ends the program with the system's message, saying what was asked and which limit it met,
// before an allocation fails.
TEST(MemoryDeathTest, AProcessLimitIsMetWithTheSystemsMessage) {
#ifdef QUENMARA_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer's allocator ignores an address-space limit";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        int resource;
        int statmField;   // what the process holds of it, in /proc/self/statm
        const char* named;
    } cases[] = {{RLIMIT_AS, 0, "ulimit -v"}, {RLIMIT_DATA, 5, "ulimit -d"}};
    for (const Case& c : cases)
        EXPECT_EXIT(
            {
                long long pages[7] = {};
                std::FILE* f = std::fopen("/proc/self/statm", "r");
                for (long long& p : pages)
                    if (!f || std::fscanf(f, "%lld", &p) != 1) std::_Exit(1);
                std::fclose(f);
                rlimit r{};
                getrlimit(c.resource, &r);
                r.rlim_cur = rlim_t(pages[c.statmField] * sysconf(_SC_PAGESIZE)) + (rlim_t(64) << 20);
                if (setrlimit(c.resource, &r) != 0) std::_Exit(1);
                SetMemoryLimit(0);   // measured again, under the new limit
                for (int i = 0; i < 100; i++) wSurface32 s(1024, 1024);
            },
            testing::ExitedWithCode(255),
            std::string("wSurface32 : plus de memoire \\(4.0 MB asked with [0-9.]+ MB already held, past the [0-9.]+ MB "
                        "that can be held in all: .*") + c.named)
            << c.named;
}

// The machine is measured at the first request, which may come while it is busy; a request
// that is past that measure is measured again before it is refused: memory given back since,
// or a limit raised, lets a script that fits now go on.
TEST(MemoryDeathTest, ARequestPastAnOldMeasureIsMeasuredAgain) {
#ifdef QUENMARA_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer's allocator ignores an address-space limit";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            rlimit before{};
            if (getrlimit(RLIMIT_AS, &before) != 0) std::_Exit(1);
            LimitMemory(size_t(64) << 20);   // the busy moment: 64 MB left
            SetMemoryLimit(0);
            MemoryTake(1 << 20, "first");    // measured now
            if (setrlimit(RLIMIT_AS, &before) != 0) std::_Exit(1);   // room again
            MemoryTake(size_t(256) << 20, "second");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
}

const long long MB = 1LL << 20;

// A machine whose available memory the test sets, for the bound to measure in place of this one.
struct FakeMachine {
    TempDir dir;
    platform::MemorySources from;
    explicit FakeMachine(long long available) {
        from.root = dir.path.string();
        from.addressLimit = from.dataLimit = platform::MemorySources::kNoLimit;
        Available(available);
        SetMemorySources(&from);
    }
    ~FakeMachine() { SetMemorySources(nullptr); }
    void Available(long long bytes) {
        WriteFile("proc/meminfo", "MemTotal: 16000000 kB\nMemAvailable: " + std::to_string(bytes / 1024) +
                                      " kB\nSwapFree: 0 kB\n");
    }
};

// The room measured is net of everything the process holds, counted or not: what is kept back
// from it is a small fixed reserve, whatever the room's size, so a script whose peak fits plays
// (two 1 GB surfaces under a limit 16 MB above their peak), and a request one byte past the
// room less the reserve is refused.
TEST(Memory, TheRoomLessASmallReserveMayBeHeld) {
    struct Case {
        long long room, asked;
        bool fits;
    } cases[] = {
        {1024 * MB + 16 * MB, 1024 * MB, true},
        {4096 * MB + 16 * MB, 4096 * MB, true},
        {64 * MB, 64 * MB - kMemoryReserve, true},
        {64 * MB, 64 * MB - kMemoryReserve + 1, false},
        {kMemoryReserve, 1, false},
        {64 * MB, 60 * MB + 1, false},   // a few megabytes stay for what is not counted
    };
    EXPECT_LE(kMemoryReserve, 16 * MB);
    CatchFatal guard;
    for (const Case& c : cases) {
        FakeMachine machine(c.room);
        const long long before = MemoryHeld();
        const FatalError e = FatalOf([&] { MemoryTake(size_t(c.asked), "asked"); });
        const bool took = MemoryHeld() > before;
        if (took) MemoryGive(size_t(c.asked));
        EXPECT_EQ(took, c.fits) << c.room << " " << c.asked << ": " << e.text;
        EXPECT_EQ(e.text.empty(), c.fits) << e.text;
        if (!c.fits) {
            EXPECT_NE(e.text.find("available memory"), std::string::npos) << e.text;
        }
    }
}

// Another process takes most of the machine's memory after the first measure: the bound
// measures again as the total grows, so its message comes before the memory really left is
// gone (where the kernel would end the process), not at the room of the first measure.
TEST(Memory, TheMachineIsMeasuredAgainAsTheTotalGrows) {
    CatchFatal guard;
    FakeMachine machine(1000 * MB);
    const long long base = MemoryHeld();
    long long taken = 0;
    const FatalError e = FatalOf([&] {
        for (; taken < 1000 * MB; taken += MB) {
            // what the machine has left: 1000 MB less what the bound took, less 800 MB taken by
            // another process once 100 MB are held
            machine.Available(1000 * MB - taken - (taken >= 100 * MB ? 800 * MB : 0));
            MemoryTake(size_t(MB), "step");
        }
    });
    MemoryGive(size_t(MemoryHeld() - base));
    EXPECT_NE(e.text.find("step : plus de memoire"), std::string::npos) << e.text;
    EXPECT_GE(taken, 100 * MB);
    EXPECT_LT(taken, 200 * MB) << "the memory ran out at 200 MB";
}

// A test's limit stands in for the machine's until it is lifted.
TEST(Memory, AShareIsRefusedPastTheLimitAndKeepsNothing) {
    CatchFatal guard;
    ScopedMemoryRoom room(1000);
    wMemoryShare share;
    share.Take(600, "first");
    const FatalError e = FatalOf([&] { share.Take(600, "second"); });
    EXPECT_EQ(e.text.rfind("second : plus de memoire (600 bytes asked with ", 0), 0u) << e.text;
    EXPECT_NE(e.text.find("a limit set by a test"), std::string::npos) << e.text;
    EXPECT_EQ(share.Held(), 600u);
    share.Take(400, "third");   // exactly up to the limit
    EXPECT_EQ(share.Held(), 1000u);
}

}  // namespace

namespace {

// An allocation failure that reaches the runtime, from any thread or through a function that
// may not throw (the test's own thread has its exceptions caught by the test framework), ends the program with the system's message, not an abort; any other exception
// still aborts as it did.
TEST(MemoryDeathTest, AnEscapedAllocationFailureEndsWithTheSystemsMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const kSaid = "Quenmara : plus de memoire \\(the machine gave no more memory, with [0-9.]+ (MB|bytes) counted as held";
    struct Case {
        const char* what;
        void (*escape)();
    } cases[] = {
        {"in another thread", [] { std::thread([] { throw std::bad_alloc(); }).join(); }},
        {"through a function that may not throw",
         [] {
             static void (*const allocate)() = [] { throw std::bad_alloc(); };
             auto mayNotThrow = []() noexcept { allocate(); };
             mayNotThrow();
         }},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(
            {
                EndEscapedOutOfMemoryWithTheMessage();
                c.escape();
            },
            testing::ExitedWithCode(255), kSaid)
            << c.what;
    EXPECT_EXIT(
        {
            EndEscapedOutOfMemoryWithTheMessage();
            std::thread([] { throw std::runtime_error("not memory"); }).join();
        },
        testing::KilledBySignal(SIGABRT), "not memory");
}

}  // namespace
