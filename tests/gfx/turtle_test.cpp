#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "fx_fixtures.h"
#include "gfx/effettortue.h"
#include "gfx/surface_checksum.h"
#include "gfx/tortue.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/shots.h"

namespace {
using Spot = std::pair<int, int>;

// A 1x1 sprite adding 1 to every byte, so each pixel counts the leaves drawn on it.
wSurface32 Dot() {
    wSurface32 s(1, 1);
    s.Row(0)[0] = wRGB(1, 1, 1, 1);
    return s;
}

std::set<Spot> LitPixels(const wSurface32& s) {
    std::set<Spot> lit;
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++)
            if (s.Row(y)[x].Word() != 0) lit.insert({x, y});
    return lit;
}

int Leaves(const wSurface32& s) {
    int n = 0;
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) n += s.Row(y)[x].b;
    return n;
}
}  // namespace

TEST(Turtle, MovesAlongItsHeading) {
    wTortue t;
    EXPECT_EQ(t.angle, 1.57078f);
    t.Av(10.0f);   // the heading starts a hair short of straight down
    EXPECT_NEAR(t.x, 0.0f, 1e-3);
    EXPECT_NEAR(t.y, 10.0f, 1e-5);
    t.Tg(1.57078f);
    t.Re(4.0f);
    EXPECT_NEAR(t.x, 4.0f, 1e-3);
    EXPECT_NEAR(t.y, 10.0f, 1e-3);
    t.Td(3.14156f);
    EXPECT_EQ(t.angle, 0.0f);
}

TEST(Turtle, NoRecursionDrawsOneSpriteAtTheTruncatedPosition) {
    wSurface32 dot = Dot();
    struct Case { float x, y; int rec; Spot at; } cases[] = {
        {10.7f, 20.2f, 0, {10, 20}},
        {-0.5f, 3.9f, 0, {0, 3}},    // truncation toward zero
        {5.0f, 6.0f, -1, {5, 6}},    // a negative depth is a leaf, not an endless recursion
        {5.0f, 6.0f, -1000000, {5, 6}},
    };
    for (const Case& c : cases) {
        fx::GuardedFrame f(64, 64);
        wEffetTortue e;
        e.Run(f.frame, dot, 1.7f, c.x, c.y, 1.0f, 5, 0.3f, 0.5f, c.rec);
        EXPECT_EQ(LitPixels(f.frame), std::set<Spot>{c.at}) << c.x << "," << c.y;
    }
}

// At time 0 the branches do not bend: four leaves a quarter turn apart, the turn of 1.57078
// being a hair short of a quarter.
TEST(Turtle, FourBranchesMakeACross) {
    wSurface32 dot = Dot();
    fx::GuardedFrame f(64, 64);
    wEffetTortue e;
    e.Run(f.frame, dot, 0.0f, 32.25f, 32.25f, 0.075f, 4, 1.0f, 0.5f, 1);
    std::set<Spot> want = {{42, 32}, {32, 21}, {21, 32}, {32, 42}};
    EXPECT_EQ(LitPixels(f.frame), want);
}

TEST(Turtle, DrawsWnbToTheRecSprites) {
    wSurface32 dot = Dot();
    struct Case { int wnb, rec, leaves; } cases[] = {
        {3, 2, 9}, {5, 3, 125}, {1, 6, 1}, {0, 4, 0}, {-2, 3, 0}, {0, 0, 1}};
    for (const Case& c : cases) {
        // A tiny zoom keeps every leaf on the one pixel, far from saturation.
        wSurface32 frame(8, 8);
        frame.SetColor(wRGB(0, 0, 0, 0));
        wEffetTortue e;
        e.Run(frame, dot, 0.9f, 4.5f, 4.5f, 0.001f, c.wnb, 1.0f, 0.5f, c.rec);
        EXPECT_EQ(Leaves(frame), c.leaves) << c.wnb << "^" << c.rec;
    }
}

TEST(Turtle, TooManySpritesAreFatal) {
    CatchFatal guard;
    wSurface32 dot = Dot();
    struct Case { int wnb, rec; } cases[] = {{1, 1000}, {4, 10}, {2, 40}, {1000, 3}, {2147483647, 2}};
    for (const Case& c : cases) {
        wSurface32 frame(8, 8);
        wEffetTortue e;
        try {
            e.Run(frame, dot, 0, 4, 4, 1, c.wnb, 0.5f, 0.5f, c.rec);
            ADD_FAILURE() << c.wnb << "^" << c.rec;
        } catch (const FatalError& err) {
            EXPECT_NE(err.text.find("wEffetTortue"), std::string::npos);
        }
    }
    // The largest pattern allowed still runs.
    wSurface32 frame(8, 8);
    frame.SetColor(wRGB(0, 0, 0, 0));
    wEffetTortue e;
    e.Run(frame, dot, 0, 4, 4, 0.0001f, 4, 0.5f, 0.5f, 9);
    EXPECT_EQ(frame.Row(4)[4].b, 255);   // 4^9 leaves, saturated
}

TEST(Turtle, LeavesOutsideTheDestinationDrawNothing) {
    wSurface32 glow = fx::GlowSprite(32);
    const float inf = INFINITY, nan = NAN;
    struct Case { float time, x, y, zoom; } cases[] = {
        {0, -40, -40, 0}, {0, 600, 10, 0}, {0, 3e9f, -3e9f, 1}, {nan, 10, 10, 1},
        {0, inf, 0, 1}, {1, 100, 100, 1e30f}, {2, 256, 128, -5}};
    for (const Case& c : cases) {
        fx::GuardedFrame f(512, 256);
        wEffetTortue e;
        e.Run(f.frame, glow, c.time, c.x, c.y, c.zoom, 5, 0.4f, 0.5f, 2);
        EXPECT_EQ(f.Trampled(), 0) << c.x << "," << c.y;
    }
}

TEST(Turtle, FullFrameIsStable) {
    wSurface32 glow = fx::GlowSprite(16);
    uint64_t sums[2];
    for (uint64_t& sum : sums) {
        fx::GuardedFrame f;
        wEffetTortue e;
        e.Run(f.frame, glow, 1.3f, 248.0f, 120.0f, 0.9f, 5, 0.55f, 0.45f, 3);
        EXPECT_EQ(f.Trampled(), 0);
        sum = SurfaceChecksum(f.frame);
        if (&sum == &sums[0]) SaveShot(f.frame, "turtle");
    }
    EXPECT_EQ(sums[0], sums[1]);
    // Pinned: it changes only when a change to the drawing is meant.
    EXPECT_EQ(sums[0], 0xe4f7586c17bb3f4full) << std::hex << sums[0];
}
