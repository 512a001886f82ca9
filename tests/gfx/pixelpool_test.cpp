#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "gfx/particules.h"
#include "gfx/pixelpool.h"
#include "gfx/surface8.h"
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

// The other arrays a script sizes take their part of the budget while they live: an 8-bit
// surface its pixels, a particle pool the 32-bit pixels of its bytes; past the budget each fails
// as its allocation would on a full machine.
TEST(PixelPoolScope, EightBitSurfacesAndParticlePoolsCountInTheBudget) {
    CatchFatal fatal;
    const size_t pool = pixelpool::PixelsOfBytes(10 * sizeof(ParticulePTR));
    pixelpool::Scope scope(1000 + pool);
    wSurface8 a(20, 20);
    wParticulesFontaine fountain;
    fountain.Init(10, 1.0f, vector(0, 0, 0), vector(0, 0, 0), nullptr, 1, 1, 1);
    EXPECT_EQ(scope.InUse(), 400u + pool);
    a.Init(30, 20);   // a new size replaces the old share
    EXPECT_EQ(scope.InUse(), 600u + pool);
    {
        wSurface8 b(20, 20);
        EXPECT_EQ(scope.InUse(), 1000u + pool);
    }
    EXPECT_EQ(scope.InUse(), 600u + pool);   // b gave its part back
    try {
        wSurface8 c(401, 1);
        ADD_FAILURE() << "an 8-bit surface went past the budget";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "wSurface8 : plus de memoire");
    }
    try {
        const int tooMany = int((1000 + pool) * sizeof(wPixel32) / sizeof(ParticulePTR)) + 1;
        fountain.Init(tooMany, 1.0f, vector(0, 0, 0), vector(0, 0, 0), nullptr, 1, 1, 1);
        ADD_FAILURE() << "a particle pool went past the budget";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "wParticulesFontaine : plus de memoire");
    }
    EXPECT_EQ(fountain.NbParticules, 0);
    EXPECT_EQ(scope.InUse(), 600u);
}

// Only what was taken from this scope goes back to it: arrays made before it, or in an earlier
// scope, take nothing from it when they go.
TEST(PixelPoolScope, OlderArraysGiveNothingBackToALaterScope) {
    wSurface8 outside(10, 10);
    auto earlier = std::make_unique<pixelpool::Scope>(1000);
    auto fromEarlier = std::make_unique<wSurface8>(10, 10);
    EXPECT_EQ(earlier->InUse(), 100u);
    earlier.reset();
    pixelpool::Scope scope(1000);
    wSurface8 young(5, 5);
    outside.Init(0, 0);
    fromEarlier.reset();
    EXPECT_EQ(scope.InUse(), 25u);
}
