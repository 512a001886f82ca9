// The scan converter's rasterisation rules and the drawers' pixel arithmetic.
#include <gtest/gtest.h>

#include <cmath>

#include "3d2/raster_support.h"
#include "3d2/w3dpolyscanner.h"

namespace {
// Fill value that marks a pixel as undrawn; Drawn compares the whole 32-bit word against it, so a
// drawer that changes any one byte counts as having drawn.
const uint32_t kSentinel = 0x11223344;
// Bytes in b, g, r, a order, as TestTexture's layout shows: red 255 with an alpha of 204.
const wPixel32 kRed = wPixel32{0, 0, 255, 204};

// Each test starts with a 64x48 destination full of the sentinel and info3d aimed at it; loops
// call SetUp again to clear it between cases, because the drawers reach the target through info3d.
struct Raster : ::testing::Test {
    wSurface32 dest{64, 48};
    void SetUp() override {
        Fill(dest, kSentinel);
        UseDestination(dest);
    }
    bool Drawn(int x, int y) const { return dest.Row(y)[x].Word() != kSentinel; }
    int Count() const {
        int n = 0;
        for (int y = 0; y < dest.height; y++)
            for (int x = 0; x < dest.width; x++) n += Drawn(x, y);
        return n;
    }
};
}  // namespace

// Row 10 holds the top edge and is skipped; row y from 11 to 19 fills columns 10 to 29 − y, so 9 +
// 8 + … + 1 = 45 pixels, ending with the single pixel (10, 19).
TEST_F(Raster, FlatTriangleCoversRowsStrictlyBelowItsTop) {
    ScreenTriangle t(10, 10, 20, 10, 10, 20);
    t.poly.color = kRed;
    t.poly.DrawFlat();
    EXPECT_EQ(Count(), 45);
    for (int x = 0; x < 64; x++) EXPECT_FALSE(Drawn(x, 10)) << x;
    for (int x = 10; x <= 18; x++) EXPECT_TRUE(Drawn(x, 11)) << x;
    EXPECT_FALSE(Drawn(19, 11));
    EXPECT_TRUE(Drawn(10, 19));
    EXPECT_FALSE(Drawn(11, 19));
    EXPECT_EQ(dest.Row(15)[12].Word(), kRed.Word());   // all four bytes, alpha included
}

// The same triangle with its vertices in the opposite order, for which Visible2d gives false: only
// side false fills its 45 pixels and side true draws none, so the flag has to agree with the
// vertex order.
TEST_F(Raster, SideMustMatchTheWinding) {
    struct Case {
        bool side;
        int pixels;
    };
    for (Case c : {Case{false, 45}, Case{true, 0}}) {
        SetUp();
        ScreenTriangle t(10, 10, 10, 20, 20, 10, c.side);
        t.poly.color = kRed;
        t.poly.DrawFlat();
        EXPECT_EQ(Count(), c.pixels) << c.side;
    }
}

TEST_F(Raster, TrianglesOffTheDestinationDrawNothing) {
    const float cases[][6] = {
        {-30, 5, -2, 5, -30, 20},     // left of column 0
        {5, -30, 20, -30, 5, -2},     // above row 0
        {66, 5, 90, 5, 66, 20},       // right of the width
        {5, 50, 20, 50, 5, 70},       // below the height
        {64, 5, 90, 5, 64, 20},       // touching column width: set up, clipped away
        {5, 5, 30, 5, 60, 5},         // no height at all
    };
    // Each triangle goes through both flat drawers; the last case has all three vertices on row 5
    // and so no height to scan.
    for (const auto& c : cases) {
        ScreenTriangle t(c[0], c[1], c[2], c[3], c[4], c[5]);
        t.poly.color = kRed;
        t.poly.DrawFlat();
        t.poly.DrawFlatAdds();
        EXPECT_EQ(Count(), 0) << c[0] << "," << c[1];
    }
    // For a triangle wholly left of column 0, the scanner already reports sens −1.
    ScreenTriangle far(-30, 5, -2, 5, -30, 20);
    EXPECT_EQ(w3dPolyScanner(&far.poly).sens, -1);
}

TEST_F(Raster, TopClippedTriangleIsSampledAtRowZero) {
    // Slopes of half a pixel per row keep the 8.8 products exact, so the clipped triangle must
    // match the same triangle drawn 64 rows lower.
    wSurface32 tall(64, 128);
    Fill(tall, kSentinel);
    UseDestination(tall);
    // The lower copy sits 64 rows down on a 128-row surface: −10.5 + 64 = 53.5 and 29.5 + 64 =
    // 93.5.
    ScreenTriangle low(20, 53.5f, 40, 93.5f, 0, 93.5f);
    low.poly.color = kRed;
    low.poly.DrawFlat();
    // info3d has to point back at dest before the clipped copy is drawn, since the drawers take
    // their target from it.
    UseDestination(dest);
    ScreenTriangle high(20, -10.5f, 40, 29.5f, 0, 29.5f);
    high.poly.color = kRed;
    high.poly.DrawFlat();
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++) ASSERT_EQ(Drawn(x, y), tall.Row(y + 64)[x].Word() != kSentinel) << x << "," << y;
    // Row 0 itself must be reached, not only the rows below it.
    EXPECT_TRUE(Drawn(15, 0));
}

TEST_F(Raster, MiddleAboveAndBottomBelowFillsEveryRow) {
    // Two vertices lie above row 0 and one far below; the right edge from (300, −50) to (0, 400)
    // is still near x = 235 at row 47, so column 63 is inside on every visible row.
    ScreenTriangle t(0, -100, 300, -50, 0, 400);
    t.poly.color = kRed;
    t.poly.DrawFlat();
    for (int y = 0; y < 48; y++) EXPECT_TRUE(Drawn(0, y) && Drawn(63, y)) << y;
}

TEST_F(Raster, AdditiveModesSaturatePerByte) {
    // Blue 200 + 100 = 300 clips to 255, green 200 + 10 = 210, red stays 200 and alpha stays 0.
    const wPixel32 under{200, 200, 200, 0}, add{100, 10, 0, 0};
    const uint32_t expect = wPixel32{255, 210, 200, 0}.Word();
    wSurface32 tex(256, 256);
    Fill(tex, add.Word());
    for (int mode = 0; mode < 2; mode++) {
        Fill(dest, under.Word());
        ScreenTriangle t(0, 0, 64, 0, 0, 48);
        t.poly.color = add;
        // Mode 0 adds the flat colour; mode 1 adds a texture filled with that same colour.
        if (mode == 0) t.poly.DrawFlatAdds();
        else t.poly.DrawTextureAdds(&tex);
        EXPECT_EQ(dest.Row(5)[5].Word(), expect) << mode;
        // Row 0 is the triangle's top row, so it stays as it was.
        EXPECT_EQ(dest.Row(0)[5].Word(), under.Word()) << mode;
    }
}

TEST_F(Raster, TwoTexturesAddBeforeTheDestination) {
    struct Case {
        uint8_t t1, t2, under, result;
    };
    // The blue sums clamp at 255: 10 + 20 + 30 = 60 and 0 + 0 + 7 = 7, while 200 + 100 saturates
    // whatever lies beneath.
    for (Case c : {Case{200, 100, 0, 255}, Case{10, 20, 30, 60}, Case{200, 100, 255, 255}, Case{0, 0, 7, 7}}) {
        wSurface32 a(256, 256), b(256, 256);
        Fill(a, c.t1);
        Fill(b, c.t2);
        Fill(dest, c.under);
        ScreenTriangle t(0, 0, 64, 0, 0, 48);
        t.poly.DrawMultiTextureAddsAdds(&a, &b);
        EXPECT_EQ(dest.Row(5)[5].b, c.result);
    }
}

TEST_F(Raster, TextureFollowsTheDefaultCoordinatesTexelForPixel) {
    wSurface32 big(512, 256);
    Fill(big, kSentinel);
    UseDestination(big);
    const wSurface32 tex = TestTexture();
    // Second case: the left edge lies 100 pixels left of column 0; spans advance to column 0.
    for (int shift : {0, -100}) {
        Fill(big, kSentinel);
        // The vertices sit on the default texel corners (0, 0), (256, 0) and (0, 256), so pixel
        // (x, y) must show texel (x − shift, y).
        ScreenTriangle t(float(shift), 0, float(shift + 256), 0, float(shift), 256);
        t.poly.DrawTexture(&tex);
        int drawn = 0;
        for (int y = 0; y < 256; y++)
            for (int x = 0; x < 512; x++) {
                const wPixel32 p = big.Row(y)[x];
                if (p.Word() == kSentinel) continue;
                drawn++;
                ASSERT_GT(y, 0);
                ASSERT_EQ(p.Word(), tex.Row(y)[x - shift].Word()) << x << "," << y;
            }
        // Row y covers 256 − y columns for y from 1 to 255, 255·256/2 in all; shifted 100 to the
        // left, only columns up to 155 − y remain, 156 − y per row, 155·156/2.
        EXPECT_EQ(drawn, shift == 0 ? 255 * 256 / 2 : 155 * 156 / 2) << shift;
    }
}

TEST_F(Raster, DepthGuardStopsAllFilledModesButFlatAdds) {
    const wSurface32 tex = TestTexture();
    // One vertex at depth 0.5 or NaN trips the guard in four of the five filled drawers.
    for (float z : {0.5f, NAN}) {
        ScreenTriangle t(0, 0, 64, 0, 0, 48, true, 3);
        t.pt[1].tpos.z = z;
        t.poly.color = kRed;
        t.poly.DrawFlat();
        t.poly.DrawTexture(&tex);
        t.poly.DrawTextureAdds(&tex);
        t.poly.DrawMultiTextureAddsAdds(&tex, &tex);
        EXPECT_EQ(Count(), 0);
        t.poly.DrawFlatAdds();
        EXPECT_GT(Count(), 0);
        // Clears the destination for the next depth.
        SetUp();
    }
}

TEST_F(Raster, TextureThatIsNotAWholeTexturePageDrawsNothing) {
    wSurface32 wrongSize(128, 256), page = TestTexture();
    wSurface32 window = wSurface32Window(page, 0, 0, 255, 256);
    ScreenTriangle t(0, 0, 64, 0, 0, 48);
    // Four textures that are not a whole 256x256 page: none, a half-width surface, a window cut
    // from a page, and a missing second texture.
    t.poly.DrawTexture(nullptr);
    t.poly.DrawTexture(&wrongSize);
    t.poly.DrawTextureAdds(&window);
    t.poly.DrawMultiTextureAddsAdds(&page, nullptr);
    EXPECT_EQ(Count(), 0);
}

TEST_F(Raster, WireFrameDrawsTheThreeEdges) {
    ScreenTriangle t(10, 10, 30, 10, 10, 30);
    t.poly.color = kRed;
    t.poly.DrawFilaire();
    EXPECT_TRUE(Drawn(20, 10));   // vertex 0 to vertex 1
    EXPECT_TRUE(Drawn(10, 20));   // vertex 0 to vertex 2
    EXPECT_TRUE(Drawn(20, 20));   // vertex 2 to vertex 1
    // (20, 20) lies on the edge from (30, 10) to (10, 30); (15, 15) is inside the triangle and
    // must stay untouched.
    EXPECT_FALSE(Drawn(15, 15));
}
