#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "3d2/w3dgeneral.h"
#include "demo/wbouboule.h"
#include "gfx/particules.h"
#include "gfx/surface8.h"
#include "gfx/wsurface16.h"
#include "utils/wbudgets.h"

namespace {
// The address space this process holds now, plus a little: any large request fails after this.
void LimitMemory() {
    long pages = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f || std::fscanf(f, "%ld", &pages) != 1) std::_Exit(1);
    std::fclose(f);
    rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (8u << 20);
    rlimit r{limit, limit};
    if (setrlimit(RLIMIT_AS, &r) != 0) std::_Exit(1);
}
}

// Every array whose size a script sets, at the largest size the engine accepts: on a machine
// that cannot give it, the program ends with the system's message and exit code, not with an
// uncaught allocation failure.
TEST(OutOfMemoryDeathTest, ScriptSizedArraysEndWithTheFatalMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator reports a refused request itself";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer's allocator reports a refused request itself";
#endif
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* who;
        void (*allocate)();
    } cases[] = {
        {"wSurface8", [] { wSurface8 s(16384, 16384); }},
        {"wParticulesFontaine",
         [] {
             wParticulesFontaine f;
             f.Init(int(wParticulesFontaine::kMaxBytes / long(sizeof(ParticulePTR))), 1,
                    vector(0, 0, 0), vector(0, 0, 0), nullptr, 0, 0, 0);
         }},
        {"w3dMeshPoly",
         [] {
             w3dMeshPoly m;
             m.Init(1 << 18, 1 << 18);   // a floor of 2^18 triangles
         }},
        {"wBouboule",
         [] {
             wBouboule b;
             b.Init(kEngineBudgets.balls, 1);
         }},
        {"wSurface32", [] { wSurface32 s(16384, 16384); }},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(
            {
                LimitMemory();
                c.allocate();
            },
            testing::ExitedWithCode(255), std::string(c.who) + " : plus de memoire")
            << c.who;
}
