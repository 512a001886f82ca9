#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "fx_fixtures.h"
#include "turtle_reference.h"
#include "gfx/effettortue.h"
#include "gfx/surface_checksum.h"
#include "gfx/tortue.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/scoped_value.h"
#include "support/shots.h"
#include "support/small_stack.h"
#include "support/surfaces.h"
#include "utils/wbudgets.h"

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
        // Levels shrink by half, so the leaf stays near the start however deep the walk. The
        // levels take no call stack.
        OnSmallStack([&] { e.Run(f.frame, dot, 0.7f, 32.0f, 32.0f, 0.05f, 1, 1.0f, 0.5f, rec); });
        EXPECT_EQ(e.sprites, 1) << rec;
        const std::set<Spot> lit = LitPixels(f.frame);
        EXPECT_EQ(lit.size(), 1u) << rec;
        if (rec == deepest) atCap = lit;
        if (rec > deepest) {
            EXPECT_EQ(lit, atCap) << rec;
        }
    }
}

// Patterns of millions of sprites draw every one of them.
TEST(Turtle, LargePatternsDrawEverySprite) {
    wSurface32 dot = Dot();
    struct Case { int wnb, rec; long long sprites; } cases[] = {{4, 8, 65536}, {5, 8, 390625}, {2, 22, 1 << 22}};
    for (const Case& c : cases) {
        wSurface32 frame(8, 8);
        wEffetTortue e;
        e.Run(frame, dot, 0.3f, 4, 4, 0.001f, c.wnb, 0.5f, 0.5f, c.rec);
        EXPECT_EQ(e.sprites, c.sprites) << c.wnb << "^" << c.rec;
        EXPECT_FALSE(e.cut) << c.wnb << "^" << c.rec;
    }
}

// A frame of 2^19 glow sprites, spilling over the frame's edges, holds exactly what the plain
// walk of the pattern draws; the pixels counted are those of the sprites' parts on the frame.
TEST(Turtle, HalfAMillionSpritesDrawAsThePlainWalk) {
    wSurface32 glow = fx::GlowSprite(8);
    const fx::TurtlePattern p{0.8f, 256, 128, 1.2f, 2, 0.5f, 0.62f, 19};
    fx::GuardedFrame f;
    wEffetTortue e;
    e.Run(f.frame, glow, p.time, p.x, p.y, p.zoom, p.wnb, p.precfact, p.prec2fact, p.rec);
    EXPECT_EQ(f.Trampled(), 0);

    const std::vector<fx::TurtleLeaf> leaves = fx::TurtleLeaves(p);
    ASSERT_EQ(leaves.size(), size_t(1) << 19);
    long long onFrame = 0, cutByAnEdge = 0;
    for (const fx::TurtleLeaf& l : leaves) {
        const long long w = std::min(l.first + 8, 512) - std::max(l.first, 0);
        const long long h = std::min(l.second + 8, 256) - std::max(l.second, 0);
        if (w > 0 && h > 0) onFrame += w * h;
        cutByAnEdge += w < 8 || h < 8;
    }
    EXPECT_GT(cutByAnEdge, 1000);   // the budget would count them whole
    wSurface32 ref = Black(512, 256);
    fx::DrawTurtleLeaves(ref, glow, leaves);
    EXPECT_EQ(e.sprites, (long long)leaves.size());
    EXPECT_FALSE(e.cut);
    EXPECT_EQ(e.pixels, onFrame);
    EXPECT_EQ(LitPixels(f.frame).size(), LitPixels(ref).size());
    EXPECT_TRUE(SamePixels(f.frame, ref));
}

// Only pixels that land on the frame spend the pixel budget: 64x64 sprites all at one place
// wholly off the frame all draw (nothing), five columns on the frame spend it 320 pixels at a
// time, whole sprites 4096 at a time. The budget is lowered to ten whole sprites. A frame cut
// counts once in the work done.
TEST(Turtle, OnlyPixelsOnTheFrameSpendThePixelBudget) {
    ScopedValue<long long> budget(engineBudgets.turtleSpritePixels, 10 * 64 * 64);
    wSurface32 big = fx::GlowSprite(64);
    struct Case { float x; long long sprites, pixels; bool cut; } cases[] = {
        {-100.5f, 1000, 0, false}, {-59.5f, 128, 128 * 320, true}, {200.5f, 10, 10 * 4096, true}};
    for (const Case& c : cases) {
        fx::GuardedFrame f;
        wEffetTortue e;
        const long long cutBefore = engineWork.turtlesCut;
        // A tiny zoom keeps the 1000 leaves within a tenth of a pixel of (x, 10.5).
        e.Run(f.frame, big, 0.3f, c.x, 10.5f, 0.001f, 1000, 0.5f, 0.5f, 1);
        EXPECT_EQ(e.sprites, c.sprites) << c.x;
        EXPECT_EQ(e.pixels, c.pixels) << c.x;
        EXPECT_EQ(e.cut, c.cut) << c.x;
        EXPECT_EQ(engineWork.turtlesCut - cutBefore, c.cut ? 1 : 0) << c.x;
        EXPECT_EQ(f.Trampled(), 0);
    }
}

// Past the budget of sprites (lowered here) the drawing stops: the frame holds the first sprites
// of the plain walk, and absurd widths and depths stop the same way while the program goes on.
TEST(Turtle, SpritesPastTheBudgetAreNotDrawn) {
    CatchFatal fatal;
    const long long kBudget = 5000;
    ScopedValue<long long> budget(engineBudgets.turtleSprites, kBudget);
    wSurface32 dot = Dot();
    struct Case { int wnb, rec; } cases[] = {{5, 8}, {1000, 3}, {INT_MAX, 1}, {INT_MAX, INT_MAX}, {2, INT_MAX}};
    for (const Case& c : cases) {
        wSurface32 frame(8, 8);
        wEffetTortue e;
        e.Run(frame, dot, 0.3f, 4, 4, 0.001f, c.wnb, 0.5f, 0.5f, c.rec);
        EXPECT_EQ(e.sprites, kBudget) << c.wnb << "^" << c.rec;
        EXPECT_TRUE(e.cut) << c.wnb << "^" << c.rec;
    }
    wSurface32 glow = fx::GlowSprite(8);
    const fx::TurtlePattern p{0.8f, 256, 128, 0.6f, 2, 0.5f, 0.62f, 19};
    fx::GuardedFrame f;
    wEffetTortue e;
    e.Run(f.frame, glow, p.time, p.x, p.y, p.zoom, p.wnb, p.precfact, p.prec2fact, p.rec);
    wSurface32 ref = Black(512, 256);
    fx::DrawTurtleLeaves(ref, glow, fx::TurtleLeaves(p, size_t(kBudget)));
    EXPECT_TRUE(SamePixels(f.frame, ref));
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
