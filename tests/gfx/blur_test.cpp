#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "gfx/blur.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/random_buffers.h"
#include "utils/ftoi.h"

namespace {
void Fill(wSurface32& s, wPixel32 p) {
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) s.Row(y)[x] = p;
}
const wPixel32 kMark{1, 2, 3, 4};
}  // namespace

TEST(Blur, RadiusOneWorkedExample) {
    wSurface32 src(3, 1), dst(10, 1);
    src.Row(0)[0] = wRGB(30, 0, 0);
    src.Row(0)[1] = wRGB(60, 0, 0);
    src.Row(0)[2] = wRGB(90, 0, 0);
    Fill(dst, kMark);
    dst.blurh(&src, 3, 0, 1, wRGB(0, 7, 7));
    const int want[] = {10, 30, 60, 50, 30, 0};
    for (int k = 0; k < 6; k++) EXPECT_EQ(dst.Row(0)[2 + k].r, want[k]) << k;
    EXPECT_EQ(dst.Row(0)[2].a, 0);                     // the alpha byte is not kept
    EXPECT_EQ(dst.Row(0)[7].g, 7);                     // only colour past the source
    EXPECT_EQ(dst.Row(0)[1].Word(), kMark.Word());     // nothing outside the reach
    EXPECT_EQ(dst.Row(0)[8].Word(), kMark.Word());
}

TEST(Blur, SinglePrecisionFactorGivesOneLessForN25) {
    // Radius 12: N = 25, and the float 1/25 lies below 1/25, so a mean of exactly 100 reads 99.
    wSurface32 src(1, 1), dst(40, 1);
    src.Row(0)[0] = wRGB(100, 100, 100);
    dst.blurh(&src, 20, 0, 12, wRGB(100, 100, 100));
    EXPECT_EQ(dst.Row(0)[20].r, 99);
    EXPECT_EQ(dst.Row(0)[20].g, 99);
    // The table rounds toward zero in double: trunc(s * float(1/N)) for every N.
    for (int n = 0; n < 40; n++) {
        int N = 2 * n + 1;
        double f = float(1.0 / N);
        wSurface32 one(1, 1), out(2 * N + 2, 1);
        one.Row(0)[0] = wRGB(200, 0, 0);
        out.blurh(&one, n, 0, n, wRGB(200, 0, 0));
        ASSERT_EQ(out.Row(0)[n].r, int(N * 200 * f)) << N;
    }
}

TEST(Blur, RadiusZeroCopiesColourAndAddsBorderColumn) {
    wSurface32 src(4, 2), dst(8, 4);
    std::vector<wPixel32> px = RandomPixels(8, 3);
    for (int k = 0; k < 8; k++) src.Row(k / 4)[k % 4] = px[k];
    Fill(dst, kMark);
    dst.blurh(&src, 2, 1, 0, wRGB(9, 8, 7));
    for (int k = 0; k < 8; k++) {
        wPixel32 got = dst.Row(1 + k / 4)[2 + k % 4];
        EXPECT_EQ(got.Word(), wRGB(px[k].r, px[k].g, px[k].b).Word()) << k;
    }
    EXPECT_EQ(dst.Row(1)[6].Word(), wRGB(9, 8, 7).Word());
    EXPECT_EQ(dst.Row(1)[7].Word(), kMark.Word());
}

TEST(Blur, NegativeRadiusIsFatal) {
    CatchFatal catcher;
    wSurface32 s(4, 4);
    try {
        s.blurh(&s, 0, 0, -1, wRGB(0, 0, 0));
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "nbpt=0");
        EXPECT_EQ(e.caption, "BaD TriiP!!");
    }
}

TEST(Blur, InPlaceAndClippedAndEmptyViewsStayInBounds) {
    wSurface32 s(12, 3);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 12; x++) s.Row(y)[x] = wPixel32::FromWord(0xFFFFFFFFu - 977u * x);
    s.blurh(&s, 0, 0, 1, wRGB(0, 0, 0));   // sums of already blurred pixels: index held in range
    s.blurh(&s, -5, -1, 4, wRGB(255, 255, 255));
    s.blurh(&s, 9, 2, 3, wRGB(255, 255, 255));
    s.blurh(&s, 1 << 30, 0, 3, wRGB(0, 0, 0));
    s.blurh(&s, -(1 << 30), 0, 3, wRGB(0, 0, 0));
    s.blurh(&s, 3, 1, INT32_MAX, wRGB(0, 0, 0));
    s.blurh(&s, INT32_MIN, 0, INT32_MAX, wRGB(0, 0, 0));
    wSurface32 parent(20, 10);
    wSurface32 empty = wSurface32Window(parent, 5, 5, 30, 6);   // outside: null pixels
    wSurface32 thin = wSurface32Window(parent, 5, 2, 5, 8);     // width 0
    ASSERT_EQ(empty.bits, nullptr);
    empty.blurh(&s, 0, 0, 2, kMark);
    s.blurh(&empty, 0, 0, 2, kMark);
    thin.blurh(&s, 0, 0, 2, kMark);
    s.blurh(&thin, 3, 0, 2, kMark);   // only the border colour
    EXPECT_EQ(s.Row(0)[3].r, kMark.r);
}

namespace {
// The mean of one output pixel straight from its definition: the bytes of the source columns in
// the window plus the border colour for every other column, times the single-precision 1/N,
// the product exact (long double holds 64 bits), truncated, its low byte.
uint8_t WindowMean(const std::vector<int>& row, int border, long long centre, long long n) {
    long long sum = 0, inside = 0;
    for (long long c = 0; c < (long long)row.size(); c++)
        if (c >= centre - n && c <= centre + n) sum += row[size_t(c)], inside++;
    sum += (2 * n + 1 - inside) * border;
    long double f = float(1.0 / double(2 * n + 1));
    return uint8_t((unsigned long long)((long double)sum * f));
}
}  // namespace

TEST(Blur, AnyRadiusGivesTheWindowMean) {
    // A 100-pixel row blurred at every radius up to the largest int, placed so that the window
    // covers the source whole, in part, or not at all; positions far off the int range too.
    const int W = 100;
    std::vector<int> red(W), green(W);
    wSurface32 src(W, 1);
    for (int c = 0; c < W; c++) {
        red[size_t(c)] = (c * 37) % 256;
        green[size_t(c)] = 255 - c;
        src.Row(0)[c] = wRGB(uint8_t(red[size_t(c)]), uint8_t(green[size_t(c)]), 3);
    }
    const wPixel32 border = wRGB(200, 10, 0);
    struct Case { int n, x; } cases[] = {
        {0, 5}, {1, -50}, {12, 30}, {65535, 0}, {65536, 0}, {65536, -65600}, {65536, 65600 - 512},
        {1000000, -1000040}, {INT32_MAX, 0}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX},
    };
    for (const Case& k : cases) {
        wSurface32 dst(512, 1);
        for (int X = 0; X < 512; X++) dst.Row(0)[X] = kMark;
        dst.blurh(&src, k.x, 0, k.n, border);
        for (int X = 0; X < 512; X++) {
            long long centre = (long long)X - k.x;
            bool reached = centre >= -(long long)k.n && centre <= (long long)W + k.n;
            wPixel32 want = reached ? wRGB(WindowMean(red, 200, centre, k.n), WindowMean(green, 10, centre, k.n), 0)
                                    : kMark;
            if (reached) want.b = WindowMean(std::vector<int>(W, 3), 0, centre, k.n);
            ASSERT_EQ(dst.Row(0)[X].Word(), want.Word()) << "radius " << k.n << " at " << k.x << ", column " << X;
        }
    }
    // Covered whole by a window of 131073 columns: a little under the border colour.
    wSurface32 dst(8, 1);
    dst.blurh(&src, 0, 0, 65536, border);
    EXPECT_EQ(dst.Row(0)[7].r, 199);
}

TEST(Blur, MeanIsTheTruncatedExactProduct) {
    // Below radius 65536 the double product is exact: the mean the table always held.
    for (long long n : {0LL, 1LL, 2LL, 12LL, 255LL, 4097LL, 65535LL}) {
        const long long N = 2 * n + 1;
        const BlurMean mean(N);
        const double f = float(1.0 / double(N));
        const long long step = N < 64 ? 1 : N / 61;
        for (long long s = 0; s < N * 256; s += step)
            ASSERT_EQ(mean(s), uint8_t(FtoI(double(s) * f))) << n << " " << s;
        EXPECT_EQ(mean(-8), mean(0)) << n;
        EXPECT_EQ(mean(N * 256 + 3), mean(N * 256 - 1)) << n;
    }
    // Above, the product needs up to 64 bits.
    for (long long n : {65536LL, 1000000LL, 123456789LL, (long long)INT32_MAX}) {
        const long long N = 2 * n + 1;
        const BlurMean mean(N);
        const long double f = float(1.0 / double(N));
        for (long long s : {0LL, N - 1, N, 100 * N + 7, 255 * N, 256 * N - 1})
            ASSERT_EQ(mean(s), uint8_t((unsigned long long)((long double)s * f))) << n << " " << s;
    }
}

TEST(Blur, WindowViewsUseTheirPitch) {
    wSurface32 parent(32, 8);
    Fill(parent, kMark);
    wSurface32 src(4, 2);
    Fill(src, wRGB(40, 50, 60));
    wSurface32 view = wSurface32Window(parent, 10, 3, 20, 7);
    view.blurh(&src, 1, 1, 1, wRGB(40, 50, 60));
    EXPECT_EQ(parent.Row(4)[11].Word(), wRGB(40, 50, 60).Word());
    EXPECT_EQ(parent.Row(5)[16].Word(), wRGB(40, 50, 60).Word());
    EXPECT_EQ(parent.Row(6)[11].Word(), kMark.Word());
    EXPECT_EQ(parent.Row(4)[9].Word(), kMark.Word());
}

TEST(CopyEtire, ZoomOneAndTwo) {
    wSurface32 src(100, 50);
    std::vector<wPixel32> px = RandomPixels(5000, 11);
    for (int k = 0; k < 5000; k++) src.Row(k / 100)[k % 100] = px[k];
    struct Case { float zoom; int x0, y0, w, h; } cases[] = {
        {1.0f, 206, 103, 100, 50}, {2.0f, 156, 78, 200, 100},
    };
    for (const Case& c : cases) {
        wSurface32 dst(512, 256);
        Fill(dst, kMark);
        dst.CopyEtire(src, c.zoom, c.zoom, 256, 128);
        int z = int(c.zoom);
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++)
                ASSERT_EQ(dst.Row(c.y0 + y)[c.x0 + x].Word(), src.Row(y / z)[x / z].Word()) << x << "," << y;
        EXPECT_EQ(dst.Row(c.y0 - 1)[c.x0].Word(), kMark.Word());
        EXPECT_EQ(dst.Row(c.y0)[c.x0 + c.w].Word(), kMark.Word());
        EXPECT_EQ(dst.Row(c.y0 + c.h)[c.x0].Word(), kMark.Word());
    }
}

TEST(CopyEtire, BadZoomsAndWideSourcesStayInBounds) {
    wSurface32 src(700, 300), dst(64, 32);
    Fill(dst, kMark);
    for (float z : {0.0f, -1.0f, NAN, INFINITY}) dst.CopyEtire(src, z, 1, 10, 10);
    EXPECT_EQ(dst.Row(10)[10].Word(), kMark.Word());
    // Visible source parts wider than 512 pixels and odd zooms: every read stays inside src.
    for (float z : {0.01f, 0.37f, 1.0f, 3.3f, 25.0f, 1e6f}) {
        dst.CopyEtire(src, z, z, 32, 16);
        dst.CopyEtire(src, z, 1.0f / z, -100, 50);
    }
    wSurface32 parent(8, 8);
    wSurface32 empty = wSurface32Window(parent, 0, 0, 9, 9);
    empty.CopyEtire(src, 1, 1, 0, 0);
    dst.CopyEtire(empty, 1, 1, 0, 0);
}

namespace {
// The plain loop: BlurSums once per row, BlurSlide after every pixel, index held in the table.
void PlainBlur(wSurface32& dst, wSurface32* src, int x, int y, int n, wPixel32 color) {
    int N = 2 * n + 1, size = N * 256;
    double f = float(1.0 / N);
    auto mean = [&](int64_t s) { return uint8_t(int((s < 0 ? 0 : s >= size ? size - 1 : s) * f)); };
    for (int Y = std::max(y, 0); Y < std::min(y + src->height, dst.height); Y++) {
        int sy = Y - y;
        int64_t r, g, b;
        int X0 = std::max(x - n, 0), col = X0 - x;
        BlurSums(src, col, sy, n, &r, &g, &b, color);
        for (int X = X0; X < std::min(x + src->width + n + 1, dst.width); X++, col++) {
            dst.Row(Y)[X] = wRGB(mean(r), mean(g), mean(b));
            BlurSlide(src, col, sy, n, &r, &g, &b, color);
        }
    }
}
}  // namespace

TEST(Blur, MatchesThePlainLoopAnywhere) {
    uint32_t s = 77;
    for (int k = 0; k < 300; k++) {
        int sw = 1 + TestRandom(s) % 40, sh = 1 + TestRandom(s) % 5, n = TestRandom(s) % 12;
        int x = int(TestRandom(s) % 60) - 20, y = int(TestRandom(s) % 8) - 3;
        bool inPlace = k % 3 == 0;
        wSurface32 src(sw, sh), a(48, 6), b(48, 6);
        std::vector<wPixel32> px = RandomPixels(size_t(sw) * sh + 48 * 6, s + k);
        for (int i = 0; i < sw * sh; i++) src.Row(i / sw)[i % sw] = px[i];
        for (int i = 0; i < 48 * 6; i++) a.Row(i / 48)[i % 48] = b.Row(i / 48)[i % 48] = px[sw * sh + i];
        wPixel32 color = px[0];
        if (inPlace) {
            a.blurh(&a, x, y, n, color);
            PlainBlur(b, &b, x, y, n, color);
        } else {
            a.blurh(&src, x, y, n, color);
            PlainBlur(b, &src, x, y, n, color);
        }
        for (int i = 0; i < 48 * 6; i++)
            ASSERT_EQ(a.Row(i / 48)[i % 48].Word(), b.Row(i / 48)[i % 48].Word()) << k << " " << i;
    }
}
