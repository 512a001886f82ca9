/*
 * Checks that wClipper turns an image placement into matching destination and source ranges, and
 * that wSurface32's copies and pixel writes stay inside them. Several tests write through a
 * wSurface32Window view and read the parent back, so rows must be found by the parent's pitch, not
 * the view's width. Pixels are compared as packed Word() values, so all four channels, alpha
 * included, must match.
 */
#include <gtest/gtest.h>

#include "gfx/cliping.h"
#include "gfx/surface8.h"
#include "gfx/wsurface16.h"
#include "support/random_buffers.h"
#include "support/surfaces.h"

namespace {
// Every channel of kBlack is 0, so a filled surface reads back as Word() 0. Every channel of
// kWhite is 255, which gives the 0xFFFFFFFF the PutPixel test expects.
const wPixel32 kBlack{0, 0, 0, 0}, kWhite{255, 255, 255, 255};
}  // namespace

TEST(Clipper, EdgesAndSizes) {
    // Ranges are half open: [Xd, Xf) on the destination against [Xds, Xfs) on the source. In the
    // first case, x = -30 with width 100 gives columns 0..70 from source columns 30..100. y = 240
    // on 256 rows keeps rows 240..256 from source rows 0..16.
    struct Case { int W, H, w, h, x, y, Xd, Xf, Xds, Xfs, Yd, Yf, Yds, Yfs; } cases[] = {
        {512, 256, 100, 50, -30, 240, 0, 70, 30, 100, 240, 256, 0, 16},
        {512, 256, 100, 50, 512, 0, 512, 512, 0, 0, 0, 50, 0, 50},      // on the right edge: width 0
        {512, 256, 100, 50, 0, -50, 0, 100, 0, 100, 0, 0, 50, 50},      // ends on the top edge: height 0
        {512, 256, 600, 300, -10, -10, 0, 512, 10, 522, 0, 256, 10, 266},
    };
    for (const Case& c : cases) {
        wClipper k(c.W, c.H, c.w, c.h, c.x, c.y);
        EXPECT_EQ(k.Xd, c.Xd) << c.x << "," << c.y;
        EXPECT_EQ(k.Xf, c.Xf);
        EXPECT_EQ(k.Xds, c.Xds);
        EXPECT_EQ(k.Xfs, c.Xfs);
        EXPECT_EQ(k.Yd, c.Yd);
        EXPECT_EQ(k.Yf, c.Yf);
        EXPECT_EQ(k.Yds, c.Yds);
        EXPECT_EQ(k.Yfs, c.Yfs);
    }
    // Invisible: ends on the left edge, one row above, below, and positions that would wrap 32 bits.
    const int invisible[][2] = {{-100, 0}, {0, -51}, {0, 257}, {2147483600, 0}, {0, -2147483600}};
    // An invisible placement is reported as Xd = -1. 2147483600 + 100 exceeds INT_MAX, and those
    // placements must still come out invisible.
    for (auto& p : invisible) EXPECT_EQ(wClipper(512, 256, 100, 50, p[0], p[1]).Xd, -1) << p[0] << "," << p[1];
}

TEST(Copy, RowsOfEveryWidthCopiedWholeThroughThePitch) {
    // Widths just below, at and just past 16 and 32.
    for (int w : {1, 15, 16, 17, 20, 32}) {
        wSurface32 parent = Filled(40, 6, kBlack);
        wSurface32 view = wSurface32Window(parent, 3, 1, 3 + w, 5);   // rows 40 pixels apart
        wSurface32 src(w, 4);
        auto px = RandomPixels(size_t(w) * 4, uint32_t(w));
        std::copy(px.begin(), px.end(), src.bits);
        view.Copy(src, 0, 0);
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 40; x++) {
                bool inside = x >= 3 && x < 3 + w && y >= 1 && y < 5;
                // Inside the window each pixel must be source pixel (x - 3, y - 1). Everything
                // else must stay 0, including the 40 - w pixels between one row's end and the next
                // row's start.
                uint32_t want = inside ? src.bits[(y - 1) * w + (x - 3)].Word() : 0;
                ASSERT_EQ(parent.Row(y)[x].Word(), want) << "w=" << w << " at " << x << "," << y;
            }
    }
}

TEST(Copy, ClippedAtNegativePositions) {
    wSurface32 dst = Filled(8, 8, kBlack), src(4, 4);
    for (int i = 0; i < 16; i++) src.bits[i] = wPixel32{uint8_t(i), 0, 0, 0};
    // The source is indexed y * 4 + x. Only source row 3, columns 2..3, lands on the surface, at
    // destination (0, 0) and (1, 0), so the expected values are 14 and 15.
    dst.Copy(src, -2, -3);
    EXPECT_EQ(dst.Row(0)[0].b, 14);   // source (2, 3)
    EXPECT_EQ(dst.Row(0)[1].b, 15);
    EXPECT_EQ(dst.Row(0)[2].b, 0);
    EXPECT_EQ(dst.Row(1)[0].b, 0);
}

TEST(Copy, KeyColourComparesAlphaToo) {
    wSurface32 dst = Filled(3, 1, wPixel32{50, 50, 50, 50}), src(3, 1);
    src.bits[0] = wPixel32{0, 0, 0, 0};   // the key: kept
    src.bits[1] = wPixel32{0, 0, 0, 9};   // black with alpha: copied
    src.bits[2] = wPixel32{7, 7, 7, 0};
    // Only a source pixel equal to the key in all four channels is skipped. Black with alpha 9
    // differs from the key and is copied.
    dst.Copy(src, wPixel32{0, 0, 0, 0}, 0, 0);
    EXPECT_EQ(dst.bits[0].Word(), (wPixel32{50, 50, 50, 50}.Word()));
    EXPECT_EQ(dst.bits[1].Word(), (wPixel32{0, 0, 0, 9}.Word()));
    EXPECT_EQ(dst.bits[2].Word(), (wPixel32{7, 7, 7, 0}.Word()));
}

TEST(Copy, SelfOverlapActsAsIfTheSourceWereReadFirst) {
    wSurface32 s(10, 1);
    for (int i = 0; i < 10; i++) s.bits[i] = wPixel32{uint8_t(i), 0, 0, 0};
    // A plain left-to-right copy onto itself would repeat 0, 1, 2 to the end of the row. The
    // expected 3..6 in the last places require every source pixel to be read before it is
    // overwritten.
    s.Copy(s, 3, 0);
    const int want[] = {0, 1, 2, 0, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 10; i++) EXPECT_EQ(s.bits[i].b, want[i]) << i;
}

TEST(Limite, StrictBands) {
    const uint8_t values[] = {64, 65, 89, 90, 20, 21, 29, 30};
    wSurface8 src(8, 1);
    std::copy(values, values + 8, src.data);
    wSurface32 dst = Filled(8, 1, kBlack);
    const wPixel32 c1{1, 1, 1, 1}, c2{2, 2, 2, 2};
    dst.Limite(src, 0, 0, c1, c2);
    // Values strictly between 64 and 90 give c1, and values strictly between 20 and 30 give c2.
    // The bounds themselves leave the pixel black.
    const uint32_t want[] = {0, c1.Word(), c1.Word(), 0, 0, c2.Word(), c2.Word(), 0};
    for (int i = 0; i < 8; i++) EXPECT_EQ(dst.bits[i].Word(), want[i]) << int(values[i]);
}

TEST(PutPixel, OutsideChangesNothingAndViewsUseThePitch) {
    wSurface32 parent = Filled(4, 4, kBlack);
    // The view is the 2x2 block at parent columns 1..2, rows 1..2.
    wSurface32 view = wSurface32Window(parent, 1, 1, 3, 3);
    // (2, 0) lies past the view's width and (0, -1) above it, so neither may reach the parent.
    // View (1, 1) is parent (2, 2).
    view.PutPixel(2, 0, kWhite);
    view.PutPixel(0, -1, kWhite);
    view.PutPixel(1, 1, kWhite);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) EXPECT_EQ(parent.Row(y)[x].Word(), (x == 2 && y == 2) ? 0xFFFFFFFFu : 0u);
}
