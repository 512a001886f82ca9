#include <gtest/gtest.h>

#include <string>

#include "3d2/w3dgeneral.h"
#include "demo/wbouboule.h"
#include "gfx/particules.h"
#include "gfx/surface8.h"
#include "gfx/wsurface16.h"
#include "support/memory_limit.h"
#include "utils/wbudgets.h"

// Every array whose size a script sets, at the largest size the engine accepts: on a machine
// that cannot give it, the program ends with the system's message and exit code, not with an
// uncaught allocation failure.
TEST(OutOfMemoryDeathTest, ScriptSizedArraysEndWithTheFatalMessage) {
#ifdef QUENMARA_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer's allocator reports a refused request itself";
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
