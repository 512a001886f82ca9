#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "demo/wbouboule.h"
#include "gfx/particules.h"
#include "gfx/surface_checksum.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/scoped_value.h"
#include "support/shots.h"
#include "support/surfaces.h"
#include "utils/crand.h"
#include "utils/wbudgets.h"

namespace {
const wPixel32 kBlack = wRGB(0, 0, 0, 0), kRing1 = wRGB(255, 220, 120), kRing2 = wRGB(40, 90, 255);

// Puts ball i at a fixed place: no motion, top-left corner of its sprite at (x, y).
void Pin(wBouboule& b, int i, float x, float y) {
    b.AmplitudeX[i] = b.AmplitudeY[i] = 0;
    b.CentreX[i] = x;
    b.CentreY[i] = y;
}

int At(const wSurface8& s, int x, int y) { return s.data[y * s.x + x]; }
}  // namespace

TEST(Balls, InitDrawsEightNumbersPerBallInOrderAndTheSameOnEveryStart) {
    CRandReset();
    wBouboule b;
    b.Init(3, 64);
    const int next = CRand();

    CRandReset();
    std::vector<int> draws;
    for (int k = 0; k < 25; k++) draws.push_back(CRand());
    auto w = [&](int k, int n) { return (draws[k] * n) >> 15; };
    ASSERT_EQ(b.nbboule, 3);
    for (int i = 0; i < 3; i++) {
        const int k = 8 * i;
        EXPECT_EQ(b.PhaseX[i], float(w(k + 0, 100) / 30.0));
        EXPECT_EQ(b.PhaseY[i], float(w(k + 1, 100) / 30.0));
        EXPECT_EQ(b.VitesseX[i], float(w(k + 2, 100) / 30.0));
        EXPECT_EQ(b.VitesseY[i], float(w(k + 3, 100) / 30.0));
        EXPECT_EQ(b.AmplitudeX[i], float(w(k + 4, 80) + 20));
        EXPECT_EQ(b.AmplitudeY[i], float(w(k + 5, 80) + 20));
        EXPECT_EQ(b.CentreX[i], float(w(k + 6, 256)));
        EXPECT_EQ(b.CentreY[i], float(w(k + 7, 128)));
    }
    EXPECT_EQ(next, draws[24]);

    wSurface8 ball(64, 64);
    ball.Boule();
    ASSERT_EQ(b.Sprite.x, 64);
    ASSERT_EQ(b.Sprite.y, 64);
    EXPECT_EQ(std::memcmp(b.Sprite.data, ball.data, 64 * 64), 0);
    EXPECT_EQ(b.Reserve.data, nullptr);
}

TEST(Balls, BallAtTimeZeroSitsWhereItsPhasesPutIt) {
    CRandReset();
    wBouboule b;
    b.Init(1, 32);
    wSurface8 field(512, 256);
    wSurface32 dest = Black(512, 256);
    for (float t : {0.0f, 1.75f, -4.5f}) {
        b.Run(dest, field, t, 0, 0, kRing1, kRing2);
        const int bx = int(std::sin(double(t) * b.VitesseX[0] + b.PhaseX[0]) * b.AmplitudeX[0] + b.CentreX[0]);
        const int by = int(std::cos(double(t) * b.VitesseY[0] + b.PhaseY[0]) * b.AmplitudeY[0] + b.CentreY[0]);
        ASSERT_GE(bx, 0);
        ASSERT_GE(by, 0);
        EXPECT_EQ(At(field, bx + 16, by + 16), 255) << t;   // the sprite's centre
        long sum = 0;
        for (int i = 0; i < 512 * 256; i++) sum += field.data[i];
        long spriteSum = 0;
        for (int i = 0; i < 32 * 32; i++) spriteSum += b.Sprite.data[i];
        EXPECT_EQ(sum, spriteSum) << t;   // nothing else in the field
    }
}

TEST(Balls, NoBallClearsTheFieldAndDrawsNothing) {
    for (int count : {0, -3, INT_MIN}) {
        CRandReset();
        wBouboule b;
        b.Init(count, 64);
        const int next = CRand();
        CRandReset();
        EXPECT_EQ(next, CRand()) << "no draw for " << count;
        EXPECT_EQ(b.nbboule, 0);
        wSurface8 field(64, 32);
        field.setcolor(70);   // would be in the first band
        wSurface32 dest = Black(64, 32);
        b.Run(dest, field, 1.0f, 0, 0, kRing1, kRing2);
        for (int i = 0; i < 64 * 32; i++) ASSERT_EQ(field.data[i], 0);
        EXPECT_EQ(SurfaceChecksum(dest), SurfaceChecksum(Black(64, 32)));
    }
}

TEST(Balls, LoneBallShowsTwoRingsAtTheBandRadii) {
    wBouboule b;
    b.Init(1, 64);
    Pin(b, 0, 100, 50);
    wSurface8 field(512, 256);
    wSurface32 dest = Black(512, 256);
    b.Run(dest, field, 0, 7, 3, kRing1, kRing2);
    const double cx = 100 + 32 + 7, cy = 50 + 32 + 3;
    int ring1 = 0, ring2 = 0;
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 512; x++) {
            const uint32_t p = dest.Row(y)[x].Word();
            const double d = std::hypot(x - cx, y - cy);
            if (p == kRing1.Word()) {
                ring1++;
                EXPECT_TRUE(d > 12 && d < 17) << x << "," << y << " " << d;
            } else if (p == kRing2.Word()) {
                ring2++;
                EXPECT_TRUE(d > 20 && d < 24) << x << "," << y << " " << d;
            } else {
                ASSERT_EQ(p, kBlack.Word()) << x << "," << y;
            }
        }
    EXPECT_GT(ring1, 50);
    EXPECT_GT(ring2, 50);
}

TEST(Balls, BallsAtOnePlaceAddWithSaturationAndPushTheRingsOut) {
    auto run = [](int count, wSurface8& field, wSurface32& dest) {
        wBouboule b;
        b.Init(count, 64);
        for (int i = 0; i < count; i++) Pin(b, i, 20, 10);
        b.Run(dest, field, 0, 0, 0, kRing1, kRing2);
        return b.Sprite.data[0];   // keeps nothing; the sprite is compared below
    };
    wSurface8 one(128, 96), two(128, 96);
    wSurface32 dOne = Black(128, 96), dTwo = Black(128, 96);
    run(1, one, dOne);
    run(2, two, dTwo);
    for (int i = 0; i < 128 * 96; i++) ASSERT_EQ(two.data[i], std::min(255, 2 * one.data[i])) << i;
    // Along the row through the centre, the outermost first-band pixel lies further out.
    auto outermost = [](const wSurface32& d) {
        int far = 0;
        for (int x = 0; x < 128; x++)
            if (d.Row(42)[x].Word() == kRing1.Word()) far = std::max(far, std::abs(x - 52));
        return far;
    };
    EXPECT_GT(outermost(dTwo), outermost(dOne));
}

TEST(Balls, BallsOffTheFieldAreClippedOrSkipped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y;
        bool something;
    } cases[] = {
        {-20, -20, true}, {500, 240, true},      // partly outside
        {-64, 0, false},  {512, 0, false},       // just outside
        {0, -64, false},  {0, 256, false},
        {-1e9f, 1e9f, false}, {3e9f, 0, false},  // beyond any int
        {nan, 0, false},
    };
    for (const Case& c : cases) {
        wBouboule b;
        b.Init(1, 64);
        Pin(b, 0, c.x, c.y);
        wSurface8 field(512, 256);
        wSurface32 dest = Black(512, 256);
        b.Run(dest, field, 0, 0, 0, kRing1, kRing2);
        long sum = 0;
        for (int i = 0; i < 512 * 256; i++) sum += field.data[i];
        EXPECT_EQ(sum > 0, c.something) << c.x << "," << c.y;
    }
}

// Balls pinned across the field's edges, on sizes and placements of every odd kind: the field
// holds exactly the clipped, saturated sum of the sprites (cleared every frame), and the frame,
// a window of a larger surface, shows that field's bands at (x, y) and nothing anywhere else.
TEST(Balls, OddSizesAndPlacesStayInside) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int r, fieldW, fieldH, destW, destH, x, y;
        float time;
    } cases[] = {
        {64, 1, 1, 1, 1, 0, 0, 0},         // a field and a frame of one pixel
        {64, 0, 0, 512, 256, 0, 0, 0},     // an empty field
        {64, 512, 256, 0, 0, 0, 0, 0},     // an empty frame
        {64, 512, 256, 16, 8, -300, 90, 1},
        {64, 200, 100, 160, 90, -37, 21, 1},
        {64, 120, 80, 300, 200, 250, 150, 1},   // the field hangs over the frame's far corner
        {64, 512, 256, 512, 256, INT_MIN, INT_MAX, 1},
        {1, 16, 16, 16, 16, 0, 0, 0},      // a ball too small to have a radius
        {0, 16, 16, 16, 16, 0, 0, 0},
        {-5, 16, 16, 16, 16, 0, 0, 0},
        {300, 64, 64, 64, 64, 0, 0, 2},    // a sprite larger than the field
        {64, 512, 256, 512, 256, 0, 0, nan},   // the balls are nowhere
        {64, 512, 256, 512, 256, 0, 0, std::numeric_limits<float>::infinity()},
    };
    const wPixel32 mark = wRGB(3, 4, 5, 6);
    const int margin = 3;
    int rings = 0;
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.r) + " " + std::to_string(c.fieldW) + "x" +
                                 std::to_string(c.fieldH) + " on " + std::to_string(c.destW) + "x" +
                                 std::to_string(c.destH) + " at " + std::to_string(c.x) + "," +
                                 std::to_string(c.y) + " t " + std::to_string(c.time);
        wBouboule b;
        b.Init(6, c.r);
        const int side = b.Sprite.x;
        // Over the top-left corner, over the bottom-right corner, twice on one spot in the middle,
        // just past the right edge, just above the top.
        const int places[6][2] = {{-side / 2, -side / 2},
                                  {c.fieldW - side / 2, c.fieldH - side / 2},
                                  {c.fieldW / 2 - side / 2, c.fieldH / 2 - side / 2},
                                  {c.fieldW / 2 - side / 2, c.fieldH / 2 - side / 2},
                                  {c.fieldW, 0},
                                  {0, -side}};
        for (int i = 0; i < 6; i++) Pin(b, i, float(places[i][0]), float(places[i][1]));

        wSurface8 field(c.fieldW, c.fieldH);
        wSurface32 parent = Filled(c.destW + 2 * margin, c.destH + 2 * margin, mark);
        wSurface32 dest = wSurface32Window(parent, margin, margin, margin + c.destW, margin + c.destH);
        for (int k = 0; k < 3; k++) b.Run(dest, field, c.time + k, c.x, c.y, kRing1, kRing2);

        std::vector<int> want(size_t(c.fieldW) * size_t(c.fieldH), 0);
        if (std::isfinite(c.time))   // otherwise the paths give no place at all
            for (const auto& p : places)
                for (int j = 0; j < side; j++)
                    for (int i = 0; i < side; i++) {
                        int fx = p[0] + i, fy = p[1] + j;
                        if (fx < 0 || fy < 0 || fx >= c.fieldW || fy >= c.fieldH) continue;
                        int& v = want[size_t(fy) * c.fieldW + fx];
                        v = std::min(255, v + b.Sprite.data[j * side + i]);
                    }
        int wrongField = 0;
        for (size_t k = 0; k < want.size(); k++) wrongField += field.data[k] != want[k];
        EXPECT_EQ(wrongField, 0) << what;

        int wrongFrame = 0;
        for (int py = 0; py < parent.height; py++)
            for (int px = 0; px < parent.width; px++) {
                const long long dx = px - margin, dy = py - margin, fx = dx - c.x, fy = dy - c.y;
                wPixel32 expect = mark;
                if (dx >= 0 && dy >= 0 && dx < c.destW && dy < c.destH && fx >= 0 && fy >= 0 && fx < c.fieldW &&
                    fy < c.fieldH) {
                    int v = want[size_t(fy) * c.fieldW + size_t(fx)];
                    if (v > 64 && v < 90) expect = kRing1;
                    if (v > 20 && v < 30) expect = kRing2;
                    rings += expect.Word() != mark.Word();
                }
                wrongFrame += parent.Row(py)[px].Word() != expect.Word();
            }
        EXPECT_EQ(wrongFrame, 0) << what;
    }
    EXPECT_GT(rings, 400);   // the cases do draw
}

// Only a count whose paths would pass the bound of a script's arrays is refused (the bound is
// lowered for the cases next to it); millions of balls are made.
TEST(Balls, TooManyBallsIsFatal) {
    CatchFatal guard;
    struct Case { int count; bool made; } engine[] = {{INT_MAX, false}, {(1 << 22) + 1, true}},
                                           lowered[] = {{10, true}, {11, false}};
    auto check = [](const Case& c) {
        wBouboule b;
        try {
            b.Init(c.count, 8);
            EXPECT_TRUE(c.made) << c.count;
            EXPECT_EQ(b.CentreY.size(), size_t(c.count));
        } catch (const FatalError& e) {
            EXPECT_FALSE(c.made) << c.count;
            EXPECT_EQ(e.text, "wBouboule::Init(int,int)");
            EXPECT_EQ(e.caption, "Trop de boules");
        }
    };
    for (const Case& c : engine) check(c);
    ScopedValue<int> bound(engineBudgets.balls, 10);
    for (const Case& c : lowered) check(c);
}

TEST(Balls, ASecondInitReplacesThePaths) {
    wBouboule b;
    b.Init(40, 64);
    b.Init(2, 16);
    EXPECT_EQ(b.nbboule, 2);
    EXPECT_EQ(b.PhaseX.size(), 2u);
    EXPECT_EQ(b.Sprite.x, 16);
    std::unique_ptr<wBouboule> owned(new wBouboule);   // deletable through its pointer
    owned->Init(3, 8);
}

namespace {
// Balls and a fountain initialised in either order, then one frame of the balls.
uint64_t BallsAfterFountain(bool fountainFirst) {
    CRandReset();
    wBouboule b;
    wParticulesFontaine f;
    auto initFountain = [&] { f.Init(10, 1.0f, vector(0, 0, 0), vector(0, 0, 0), nullptr, 1, 1, 1); };
    if (fountainFirst) initFountain();
    b.Init(8, 64);
    if (!fountainFirst) initFountain();
    wSurface8 field(512, 256);
    wSurface32 dest = Black(512, 256);
    b.Run(dest, field, 1.5f, 0, 0, kRing1, kRing2);
    return SurfaceChecksum(dest);
}
}  // namespace

// Every engine draws from one sequence, so initialising them in another order moves the balls;
// each order gives the same frame on every run.
TEST(Balls, InitialisationOrderMovesTheBallsAndEachOrderRepeats) {
    const uint64_t first = BallsAfterFountain(false), second = BallsAfterFountain(true);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, BallsAfterFountain(false));
    EXPECT_EQ(second, BallsAfterFountain(true));
}

TEST(Balls, BlobFrameIsStable) {
    CRandReset();
    wBouboule b;
    b.Init(14, 100);
    wSurface8 field(512, 256);
    wSurface32 frame = Black(512, 256);
    b.Run(frame, field, 2.0f, 40, 0, kRing1, kRing2);
    SaveShot(frame, "balls");
    EXPECT_EQ(SurfaceChecksum(frame), 0x3e0a58a2fa9d8863ull);
}

// A demo's balls, even tens of thousands of large ones, draw whole.
TEST(Balls, ManyLargeBallsDrawWhole) {
    struct Case { int count, r; } cases[] = {{40, 64}, {65536, 100}};
    for (const Case& c : cases) {
        wBouboule b;
        b.Init(c.count, c.r);
        wSurface32 dest(512, 256);
        wSurface8 field(512, 256);
        b.Run(dest, field, 1.5f, 0, 0, wRGB(255, 0, 0), wRGB(0, 0, 255));
        EXPECT_EQ(b.drawn, c.count) << c.count << " balls of " << c.r;
    }
}

// Past the frame's budget of pixels (lowered here to ten whole balls) the rest of the balls are
// left out of that frame. Only the pixels that land on the field count: balls off it cost
// nothing, balls half on it half as much as whole ones. A frame cut counts once in the work done.
TEST(Balls, OnlyPixelsOnTheFieldSpendTheBudget) {
    ScopedValue<long long> budget(engineBudgets.ballPixels, 10 * 64 * 64);
    struct Case { float x, y; int drawn; } cases[] = {{600, 10, 40}, {-100, 300, 40}, {100, 50, 10}, {480, 50, 20}};
    for (const Case& c : cases) {
        wBouboule b;
        b.Init(40, 64);
        for (int i = 0; i < 40; i++) Pin(b, i, c.x, c.y);
        wSurface32 dest(512, 256);
        wSurface8 field(512, 256);
        const long long cutBefore = engineWork.ballsCut;
        b.Run(dest, field, 1.5f, 0, 0, wRGB(255, 0, 0), wRGB(0, 0, 255));
        EXPECT_EQ(b.drawn, c.drawn) << c.x << "," << c.y;
        EXPECT_EQ(engineWork.ballsCut - cutBefore, c.drawn < 40 ? 1 : 0) << c.x << "," << c.y;
    }
}
