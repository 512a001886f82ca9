#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/pixelpool.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "utils/wfile.h"

// The pool's scope lets a fuzzer or a test drop every surface of a script it built: arrays made
// in the scope go at its end, those made before stay, and its budget behaves like a machine
// that ran out of memory.
TEST(PixelPoolScope, FreesOnlyTheArraysMadeWhileItLived) {
    wSurface32 before(3, 3);
    before.SetColor(wRGB(1, 2, 3));
    const size_t live = pixelpool::Live();
    {
        pixelpool::Scope scope;
        wSurface32 a(4, 4), b(8, 8), empty(0, 5);
        EXPECT_EQ(pixelpool::Live(), live + 3);
        EXPECT_EQ(scope.InUse(), 16u + 64u + 1u);   // an empty array still takes one slot
    }
    EXPECT_EQ(pixelpool::Live(), live);
    EXPECT_EQ(before.Row(2)[2].Word(), wRGB(1, 2, 3).Word());
    {
        pixelpool::Scope again;   // one after the other is fine
        wSurface32 c(2, 2);
        EXPECT_EQ(again.InUse(), 4u);
    }
    EXPECT_EQ(pixelpool::Live(), live);
}

TEST(PixelPoolScope, ABudgetRefusesLikeAFullMachineAndReleasesGiveItBack) {
    CatchFatal fatal;
    pixelpool::Scope scope(100);
    wSurface32 a(8, 8);   // 64 of 100
    try {
        wSurface32 b(6, 6);   // 36 more would be 100: still fits
        wSurface32 c(1, 1);
        ADD_FAILURE() << "the budget let 101 pixels through";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "wSurface32 : plus de memoire");
    }
    // Giving an array back makes room again: 36 of 100 held, so 64 more fit.
    pixelpool::Release(a.bits);
    EXPECT_EQ(scope.InUse(), 36u);   // b stays until the scope ends; c was refused
    wSurface32 d(8, 8);
    EXPECT_EQ(scope.InUse(), 100u);
}

TEST(PixelPoolScope, ReleasingAnOlderArrayLeavesTheBudgetAlone) {
    wSurface32 old(10, 10);
    pixelpool::Scope scope(50);
    wSurface32 young(5, 5);
    pixelpool::Release(old.bits);
    EXPECT_EQ(scope.InUse(), 25u);
}
