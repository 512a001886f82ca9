#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "gfx/transparence.h"
#include "gfx/wsurface16.h"
#include "utils/ftoi.h"
#include "support/random_buffers.h"
#include "support/surfaces.h"

namespace {
using Points = std::set<std::pair<int, int>>;
const wPixel32 kBlack{0, 0, 0, 0}, kWhite{255, 255, 255, 255};

Points Lit(const wSurface32& s) {
    Points p;
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++)
            if (s.Row(y)[x].Word()) p.insert({x, y});
    return p;
}
}  // namespace

TEST(Lines, PlainLines) {
    struct Case { int x1, y1, x2, y2; Points want; } cases[] = {
        {0, 0, 5, 2, {{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {0, 0, 1, 1, {{0, 1}}},
        {3, 3, 3, 3, {}},
        {-10, 5, 10, 5, {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}}},
        {-10, 5, -2, 9, {}},
    };
    for (const Case& c : cases) {
        wSurface32 s = Black(32, 16);
        s.DrawLine(c.x1, c.y1, c.x2, c.y2, kWhite);
        EXPECT_EQ(Lit(s), c.want) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST(Lines, BlendedStraightRunsAndWeights) {
    wSurface32 s = Black(32, 16);
    s.DrawLineTransparence(&transparence, 0, 5, 4, 5, kWhite);
    EXPECT_EQ(Lit(s), (Points{{0, 5}, {1, 5}, {2, 5}, {3, 5}}));
    s = Black(32, 16);
    s.DrawLineTransparence(&transparence, 0, 5, 3, 8, kWhite);
    EXPECT_EQ(Lit(s), (Points{{0, 5}, {1, 6}, {2, 7}}));

    s = Black(32, 16);
    s.DrawLineTransparence(&transparence, 0, 10, 4, 11, kWhite);
    struct Weight { int x, y, v; } weights[] = {{0, 10, 190}, {0, 9, 63}, {1, 10, 254}, {1, 9, 0},
                                                {2, 11, 62},  {2, 10, 191}, {3, 11, 126}, {3, 10, 127}};
    for (const Weight& w : weights) EXPECT_EQ(s.Row(w.y)[w.x].Word(), w.v * 0x01010101u) << w.x << "," << w.y;
}

TEST(Lines, BlendedLineKeepsOffTheOuterRows) {
    wSurface32 s = Black(32, 200);
    s.DrawLineTransparence(&transparence, 3, 0, 20, 0, kWhite);
    EXPECT_TRUE(Lit(s).empty());
    s.DrawLineTransparence(&transparence, 10, 0, 20, 100, kWhite);
    int top = 200;
    for (auto& p : Lit(s)) top = std::min(top, p.second);
    EXPECT_EQ(top, 0);   // the first step's second pixel, one row behind row 1
    EXPECT_NE(s.Row(1)[11].Word(), 0u);   // clipped onto row 1 at 20 + (10 * 99) / -100
}

// The row a step comes from may be an outer row: every step a line going down takes on row 1
// adds to row 0 (a shallow line several), every step a line going up takes on row H - 2 adds to
// row H - 1; a line going up never reaches row 0, nor one going down row H - 1.
TEST(Lines, BlendedStepsAddToTheOuterRowTheyComeFrom) {
    const wPixel32 grey{200, 200, 200, 200};
    struct Case { int x1, y1, x2, y2; std::vector<int> top, bottom; } cases[] = {
        {100, 1, 110, 2, {79, 60, 39, 20}, {}},     // shallow, down from row 1
        {300, 254, 310, 253, {}, {79, 60, 39, 20}},  // shallow, up from row 254
        {200, 1, 210, 20, {194}, {}},                // steep: its first step alone, of any weight
        {20, 1, 40, 60, {32}, {}},
        {400, 0, 410, 2, {60, 20}, {}},              // from row 0: starts on row 1
        {450, 3, 460, 1, {}, {}},                    // up onto row 1
        {60, 30, 70, 0, {}, {}},
        {80, 250, 90, 254, {}, {}},                  // down onto row 254
    };
    for (const Case& c : cases) {
        wSurface32 s = Black(512, 256);
        s.DrawLineTransparence(&transparence, c.x1, c.y1, c.x2, c.y2, grey);
        std::vector<int> top, bottom;
        for (int x = 0; x < 512; x++) {
            if (s.Row(0)[x].Word()) top.push_back(s.Row(0)[x].r);
            if (s.Row(255)[x].Word()) bottom.push_back(s.Row(255)[x].r);
        }
        EXPECT_EQ(top, c.top) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(bottom, c.bottom) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST(Lines, BlendedLineThatOnceDividedByZero) {
    // Both ends used to be clipped onto row 0, then the row clip divided by 0 - 0.
    wSurface32 s = Black(512, 256);
    s.DrawLineTransparence(&transparence, -1000, 1, 100, 0, kWhite);
    s.DrawLineTransparence(&transparence, 1000, 254, 400, 255, kWhite);
    EXPECT_TRUE(Lit(s).empty());
}

TEST(Lines, RandomLinesStayInsideTheSurface) {
    // A view inside a larger surface: anything drawn outside it would show in the border.
    wSurface32 parent = Black(80, 50);
    wSurface32 view = wSurface32Window(parent, 10, 10, 70, 40);
    uint32_t st = 99;
    auto coord = [&](int range) { return int(TestRandom(st) % uint32_t(2 * range)) - range / 2; };
    for (int i = 0; i < 20000; i++) {
        int x1 = coord(120), y1 = coord(60), x2 = coord(120), y2 = coord(60);
        view.DrawLine(x1, y1, x2, y2, kWhite);
        view.DrawLineTransparence(&transparence, x1, y1, x2, y2, kWhite);
    }
    // Far-off ends (3D wireframes) must clip exactly, not wrap.
    view.DrawLine(-2000000000, 15, 2000000000, 15, kWhite);
    view.DrawLineTransparence(&transparence, -2000000000, -2000000000, 2000000000, 2000000000, kWhite);
    for (auto& p : Lit(parent))
        ASSERT_TRUE(p.first >= 10 && p.first < 70 && p.second >= 10 && p.second < 40) << p.first << "," << p.second;
    EXPECT_EQ(view.Row(15)[0].Word(), 0xFFFFFFFFu);
}

TEST(Rectangles, ClampingAndOrder) {
    wSurface32 s = Black(512, 256);
    s.Cadre(-5, -5, 600, 10, kWhite);
    Points got = Lit(s);
    EXPECT_EQ(got.size(), size_t(512 * 2 + 9 * 2));
    EXPECT_TRUE(got.count({511, 10}) && got.count({0, 5}) && got.count({511, 9}));
    s = Black(32, 32);
    s.Cadre(10, 10, 10, 10, kWhite);
    EXPECT_EQ(Lit(s), (Points{{10, 10}}));
    s = Black(32, 32);
    s.Rectangle(12, 12, 10, 10, kWhite);
    EXPECT_EQ(Lit(s).size(), 9u);
    EXPECT_TRUE(Lit(s).count({11, 11}));
}

TEST(Rectangles, AdditiveRectangles) {
    wSurface32 s(512, 256);
    s.SetColor(wPixel32{250, 1, 2, 3});
    s.RectangleAdds(0, 0, 512, 256, wPixel32{10, 10, 10, 10});
    for (int y : {0, 255})
        for (int x : {0, 511}) EXPECT_EQ(s.Row(y)[x].Word(), (wPixel32{255, 11, 12, 13}.Word()));
    s = Black(32, 32);
    s.RectangleAdds(10, 5, 10, 8, kWhite);
    EXPECT_TRUE(Lit(s).empty());
    s.RectangleAdds(20, 0, 10, 0, kWhite);
    Points want;
    for (int x = 10; x < 20; x++) want.insert({x, 0});
    EXPECT_EQ(Lit(s), want);
}

TEST(Circles, DiscRows) {
    wSurface32 s = Black(200, 100);
    s.DrawCircleAdds(100, 50, 10, wPixel32{1, 1, 1, 1});
    auto span = [&](int y) {
        int lo = 999, hi = -1;
        for (int x = 0; x < 200; x++)
            if (s.Row(y)[x].b) lo = std::min(lo, x), hi = std::max(hi, x);
        return std::make_pair(lo, hi);
    };
    EXPECT_EQ(span(40).second, -1);
    EXPECT_EQ(span(50), std::make_pair(90, 109));
    EXPECT_EQ(span(59), std::make_pair(95, 103));
    EXPECT_EQ(span(39).second, -1);
    EXPECT_EQ(span(60).second, -1);

    s = Black(200, 100);
    s.DrawCircleAdds(5, 50, 10, kWhite);
    std::set<int> rows;
    for (auto& p : Lit(s)) {
        rows.insert(p.second);
        EXPECT_LE(p.first, 8);
    }
    EXPECT_EQ(rows, (std::set<int>{41, 59}));
}

TEST(Circles, HugeOrNotANumberEnds) {
    wSurface32 s = Black(64, 64);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float args[][3] = {{10, 10, nan}, {10, 10, inf}, {10, 10, 1e30f}, {10, 10, 1e8f},
                             {10, -1e8f, 5}, {10, 3e7f, 5}, {nan, 10, 5}, {10, nan, 5}, {-1e30f, 10, 4}};
    for (auto& a : args) s.DrawCircleAdds(a[0], a[1], a[2], kWhite);
    EXPECT_TRUE(Lit(s).empty());
}

// Discs reaching far above or beside the surface: the same pixels as the plain row-by-row
// drawing, and no work on rows that cannot show (a script's radius of 4 million once cost a frame
// millions of empty rows per disc). A disc walks its rows on the surface and at most one above;
// one wholly beside or above the surface walks none.
TEST(Circles, DiscsReachingFarBeyondTheSurfaceCostTheirVisibleRowsOnly) {
    // The plain drawing: every row from the top, each one float step further. Returns the rows
    // it walked on the surface.
    auto plain = [](wSurface32& s, float x, float y, float r, wPixel32 c) {
        const float r2 = r * r;
        int onSurface = 0;
        for (float yy = float(double(y) - double(r)); double(yy) < double(y) + double(r);) {
            const int row = FtoI(yy);
            if (row >= s.height) break;
            const int d = FtoI(double(yy) - double(y));
            const float h = float(std::sqrt(double(r2) - double(d) * double(d)));
            s.AddsSpan(FtoI(double(x) - double(h)), FtoI(double(x) + double(h)), row, c);
            if (row >= 0) onSurface++;
            const float next = float(double(yy) + 1.0);
            if (!(next > yy)) break;
            yy = next;
        }
        return onSurface;
    };
    const float discs[][3] = {{32, 10.3f, 300.6f},   {32, 0.7f, 40.2f},     {20, -0.5f, 30.25f},
                              {32, 63.9f, 5000.2f},  {60, 200.25f, 170.5f}, {32, 40.0f, 41.0f},
                              {32, -3.5f, 2.25f},    {32, 1000.1f, 1003.3f}, {32, 30.0f, 70000.5f},
                              {-4990.5f, 30, 5000},  {-100.5f, 20, 99.7f},  {-64, 20, 63.2f},
                              {70000, 30, 69950.5f}, {127.5f, 20, 64.4f},   {100, 32, 36.1f},
                              {32, 30.5f, 4000000}};
    for (const auto& d : discs) {
        wSurface32 got = Black(64, 64), want = Black(64, 64);
        const int walked = got.DrawCircleAdds(d[0], d[1], d[2], wPixel32{1, 2, 3, 0});
        const int visible = plain(want, d[0], d[1], d[2], wPixel32{1, 2, 3, 0});
        EXPECT_TRUE(SamePixels(got, want)) << d[0] << " " << d[1] << " " << d[2];
        EXPECT_LE(walked, visible + 1) << d[0] << " " << d[1] << " " << d[2];
    }
    // Wholly beside (a row's span reaches at most sqrt(r2), a hair over r), or wholly above.
    const float away[][3] = {{-100.5f, 20, 98}, {200, 20, 100},  {-5000, 30, 4000},
                             {70000, 30, 60000}, {32, -500, 400}, {32, -40000, 39000}};
    for (const auto& d : away) {
        wSurface32 got = Black(64, 64), want = Black(64, 64);
        EXPECT_EQ(got.DrawCircleAdds(d[0], d[1], d[2], wPixel32{1, 2, 3, 0}), 0) << d[0] << " " << d[1] << " " << d[2];
        plain(want, d[0], d[1], d[2], wPixel32{1, 2, 3, 0});
        EXPECT_TRUE(SamePixels(got, Black(64, 64)));
        EXPECT_TRUE(SamePixels(want, Black(64, 64)));
    }
    // By hand: the disc of radius 10 around row 50 walks rows 40 to 59.
    wSurface32 s = Black(200, 100);
    EXPECT_EQ(s.DrawCircleAdds(100, 50, 10, kWhite), 20);
}

TEST(EmptyViews, DrawNothing) {
    wSurface32 parent = Black(8, 8);
    wSurface32 views[] = {wSurface32(), wSurface32Window(parent, 8, 0, 9, 1), wSurface32Window(parent, 2, 2, 2, 6),
                          wSurface32Window(parent, 2, 2, 6, 2), wSurface32Window(parent, 0, 0, 8, 2)};
    for (wSurface32& v : views) {
        v.Cadre(0, 0, 5, 5, kWhite);
        v.Rectangle(0, 0, 5, 5, kWhite);
        v.RectangleAdds(0, 0, 5, 5, kBlack);
        v.DrawLine(-3, -3, 20, 20, kWhite);
        v.DrawLineTransparence(&transparence, -3, -3, 20, 20, kWhite);
        v.DrawCircleAdds(2, 2, 3, kBlack);
        v.SetColor(kBlack);
        v.TraineeAdds(3);
        v.TraineeOr(3);
        v.FillSpan(0, 0, 4, kBlack);
    }
    // Only the 8 x 2 view could draw, and the blended line needs three rows.
    for (auto& p : Lit(parent)) EXPECT_LT(p.second, 2);
}
