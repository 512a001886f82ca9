/*
 * Checks wPixel32 and wSurface32 basics: the byte order wRGB produces, scaling a pixel by a float,
 * Kill and Init on owned and shared arrays, zeroed new pixels, and window views that reach a
 * parent's pixels through its pitch.
 */
#include <gtest/gtest.h>
#include <cstring>

#include "gfx/wsurface16.h"

TEST(Pixel, RgbByteOrder) {
    wPixel32 p = wRGB(1, 2, 3, 4);
    unsigned char bytes[4];
    std::memcpy(bytes, &p, 4);
    // wRGB(r, g, b, a) lays the bytes out in memory as b, g, r, a.
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 4);
    EXPECT_EQ(wRGB(1, 2, 3).a, 0);
}

TEST(Pixel, TimesFloatIsExactThenTruncatedWithoutClamp) {
    struct Case { uint8_t v; float lum; uint8_t want; } cases[] = {
        {200, 1.5f, 44},       // 300 wraps
        {200, 0.5f, 100},
        {200, 0.999f, 199},    // truncation, not rounding
        {10, 0.7f, 6},         // exact product 6.99999..., a float multiply would give 7
        {6, 0.8333333f, 4},
        {1, -1.0f, 255},       // a negative product keeps its low byte
    };
    for (const Case& c : cases) {
        wPixel32 p = wPixel32{c.v, c.v, c.v, c.v} * c.lum;
        EXPECT_EQ(p.b, c.want) << int(c.v) << " x " << c.lum;
        EXPECT_EQ(p.a, c.want);
    }
}

TEST(Surface, SizeKillAndSharedArrays) {
    wSurface32 s(8, 4);
    EXPECT_EQ(s.pitch, 8);
    wPixel32* bits = s.bits;
    // Kill zeroes the sizes but leaves bits pointing at the old array, and a second Kill changes
    // nothing.
    s.Kill();
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 0);
    EXPECT_EQ(s.pitch, 0);
    EXPECT_EQ(s.bits, bits);
    s.Kill();
    EXPECT_EQ(s.bits, bits);

    wSurface32 e;
    e.Kill();
    EXPECT_EQ(e.width | e.height | e.pitch, 0);
    EXPECT_EQ(e.bits, nullptr);

    wSurface32 a(4, 4);
    a.bits[5] = wRGB(9, 9, 9, 9);
    wSurface32 view = wSurface32Window(a, 0, 0, 4, 4);
    a.Init(16, 16);   // the old array stays readable through the view
    EXPECT_EQ(view.bits[5].r, 9);
    EXPECT_EQ(a.pitch, 16);
}

TEST(Surface, NewPixelsAreZero) {
    wSurface32 s(3, 3);
    for (int i = 0; i < 9; i++) EXPECT_EQ(s.bits[i].Word(), 0u);
}

TEST(Surface, WindowViews) {
    wSurface32 m(4, 4);
    wSurface32 w = wSurface32Window(m, 1, 1, 3, 3);
    EXPECT_EQ(w.width, 2);
    EXPECT_EQ(w.height, 2);
    EXPECT_EQ(w.pitch, 4);
    // The view starts at row 1, column 1 of a pitch-4 parent: 1 * 4 + 1 = 5.
    EXPECT_EQ(w.bits, m.bits + 5);
    w.bits[0] = wRGB(7, 7, 7, 7);
    EXPECT_EQ(m.bits[5].g, 7);

    struct Case { int x1, y1, x2, y2, w, h; bool empty; } cases[] = {
        {0, 0, 4, 4, 4, 4, false}, {0, 0, 5, 4, 0, 0, true}, {-1, 0, 2, 2, 0, 0, true},
        {3, 0, 2, 2, 0, 0, true},  {2, 2, 2, 2, 0, 0, false},
    };
    for (const Case& c : cases) {
        wSurface32 v = wSurface32Window(m, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(v.width, c.w);
        EXPECT_EQ(v.height, c.h);
        // A window past the right edge, with a negative start, or with x1 > x2 has no pixels and
        // pitch 0; the zero-size window at (2, 2) keeps a pointer.
        EXPECT_EQ(v.bits == nullptr, c.empty) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
        if (c.empty) {
            EXPECT_EQ(v.pitch, 0);
        }
    }
    // A window of a window leaves its parent and comes back empty.
    EXPECT_EQ(wSurface32Window(w, 0, 0, 3, 2).bits, nullptr);
}

TEST(Surface, NegativeSizesAreEmpty) {
    wSurface32 s(-3, 5);
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 5);
    // The width clamps to 0 while the height stays 5, and an array is still allocated.
    EXPECT_NE(s.bits, nullptr);
}
