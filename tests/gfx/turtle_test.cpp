#include <gtest/gtest.h>

#include <climits>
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

// rec is an animated number: any depth plays. With one branch per level the pattern is a
// single walk to one leaf, however deep; past kMaxRec levels it stops descending there.
TEST(Turtle, AnyDepthDrawsItsOneLeafWithoutEndingTheProgram) {
    CatchFatal fatal;
    wSurface32 dot = Dot();
    const int deepest = wEffetTortue::kMaxRec;
    std::set<Spot> atCap;
    for (int rec : {33, 40, 1000, deepest, deepest + 1, 1 << 30, INT_MAX}) {
        fx::GuardedFrame f(64, 64);
        wEffetTortue e;
        // Levels shrink by half, so the leaf stays near the start however deep the walk.
        e.Run(f.frame, dot, 0.7f, 32.0f, 32.0f, 0.05f, 1, 1.0f, 0.5f, rec);
        EXPECT_EQ(e.sprites, 1) << rec;
        const std::set<Spot> lit = LitPixels(f.frame);
        EXPECT_EQ(lit.size(), 1u) << rec;
        if (rec == deepest) atCap = lit;
        if (rec > deepest) {
            EXPECT_EQ(lit, atCap) << rec;
        }
    }
}

// Past kMaxSprites sprites in one frame the drawing stops: what was drawn is the start of the
// pattern, and the program goes on.
TEST(Turtle, SpritesPastTheFrameBudgetAreNotDrawn) {
    CatchFatal fatal;
    wSurface32 dot = Dot();
    const long long budget = wEffetTortue::kMaxSprites;
    struct Case { int wnb, rec; long long sprites; } cases[] = {
        {4, 8, 65536}, {5, 8, budget}, {4, 10, budget}, {2, 21, budget}, {4, 11, budget}, {1000, 3, budget},
        {INT_MAX, 1, budget}, {INT_MAX, INT_MAX, budget}, {2, INT_MAX, budget}};
    for (const Case& c : cases) {
        wSurface32 frame(8, 8);
        wEffetTortue e;
        e.Run(frame, dot, 0.3f, 4, 4, 0.001f, c.wnb, 0.5f, 0.5f, c.rec);
        EXPECT_EQ(e.sprites, c.sprites) << c.wnb << "^" << c.rec;
    }
    // A sprite of 64x64 pixels spends the frame's pixels first.
    wSurface32 big(64, 64);
    wEffetTortue large;
    wSurface32 frame(8, 8);
    large.Run(frame, big, 0.3f, 4, 4, 0.001f, 1000, 0.5f, 0.5f, 3);
    EXPECT_EQ(large.sprites, wEffetTortue::kMaxSpritePixels / (64 * 64));
    // Two branches 19 deep: the budget holds exactly the first top-level branch, so the frame
    // shows that branch and nothing of the second.
    const float time = 0.8f, zoom = 0.6f, precfact = 0.5f, prec2fact = 0.62f;
    fx::GuardedFrame whole;
    wEffetTortue e;
    e.Run(whole.frame, dot, time, 256, 128, zoom, 2, precfact, prec2fact, 19);
    EXPECT_EQ(whole.Trampled(), 0);
    fx::GuardedFrame first;
    wEffetTortue branch;
    branch.dest = &first.frame;
    branch.src = &dot;
    branch.wnb = 2;
    branch.precfact = precfact;
    branch.prec2fact = prec2fact;
    const float r = float(zoom * 140.0), a = -time;
    wTortue t;
    t.x = 256;
    t.y = 128;
    t.angle = float(-time / 2.0);
    t.Av(float(double(r) * precfact));
    t.Td(a);
    branch.Eff1Recur(t, 18, float(double(r) * prec2fact), -a);
    EXPECT_EQ(branch.sprites, budget);
    EXPECT_EQ(SurfaceChecksum(whole.frame), SurfaceChecksum(first.frame));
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
