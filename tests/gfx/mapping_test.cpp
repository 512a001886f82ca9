#include <gtest/gtest.h>

#include <vector>

#include "gfx/grid.h"
#include "gfx/gridmap_rows.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/random_buffers.h"

namespace {
// Texel (u, v) has the bytes (u, v, u ^ v, 255 - u).
wSurface32 CoordTexture() {
    wSurface32 t(256, 256);
    for (int v = 0; v < 256; v++)
        for (int u = 0; u < 256; u++)
            t.Row(v)[u] = wPixel32{uint8_t(u), uint8_t(v), uint8_t(u ^ v), uint8_t(255 - u)};
    return t;
}

wPixel32 CoordTexel(int u, int v) {
    u &= 255;
    v &= 255;
    return wPixel32{uint8_t(u), uint8_t(v), uint8_t(u ^ v), uint8_t(255 - u)};
}

void IdentityGrid(wGrid& g, char pas) {
    g.Init(pas);
    for (int j = 0; j < g.ny; j++)
        for (int i = 0; i < g.nx; i++) {
            g.u[j * g.nx + i] = i * pas * 256;
            g.v[j * g.nx + i] = j * pas * 256;
        }
}

bool Same(wPixel32 a, wPixel32 b) { return a.Word() == b.Word(); }
}  // namespace

TEST(Mapping, IdentityGridShowsTheTextureTwiceOnBothCellSizes) {
    wSurface32 tex = CoordTexture();
    for (char pas : {char(8), char(16)}) {
        wGrid g;
        IdentityGrid(g, pas);
        wSurface32 out(512, 256);
        out.Poser(tex, &g);
        for (int Y = 0; Y < 256; Y++)
            for (int X = 0; X < 512; X++)
                ASSERT_TRUE(Same(out.Row(Y)[X], CoordTexel(X, Y))) << int(pas) << " " << X << "," << Y;
    }
}

TEST(Mapping, IntensityScalesEveryByte) {
    wSurface32 tex = CoordTexture();
    struct Case { int level; } cases[] = {{128}, {255}, {0}};
    for (char pas : {char(8), char(16)}) {
        wGrid g;
        IdentityGrid(g, pas);
        for (const Case& c : cases) {
            std::vector<int> I(g.Count(), c.level);
            wSurface32 out(512, 256);
            out.Poser(tex, &g, I.data());
            for (int Y = 0; Y < 256; Y += 7)
                for (int X = 0; X < 512; X += 5) {
                    wPixel32 t = CoordTexel(X, Y), p = out.Row(Y)[X];
                    ASSERT_EQ(p.b, (t.b * c.level) >> 8) << int(pas) << " " << c.level;
                    ASSERT_EQ(p.a, (t.a * c.level) >> 8);
                }
        }
    }
}

TEST(Mapping, ScalePixelExample) {
    wPixel32 p{200, 100, 50, 255};
    for (auto fn : {ScalePixel_ref, ScalePixel_sse2, ScalePixel}) {
        wPixel32 r = fn(p, LevelWord(128));
        EXPECT_TRUE(Same(r, wPixel32{100, 50, 25, 127}));
        EXPECT_EQ(fn(wPixel32{255, 255, 255, 255}, LevelWord(255)).g, 254);
    }
}

TEST(Mapping, EdgeDivisionTruncatesIn8AndFloorsIn16) {
    // Left edge u from 0 to -1: (-1) / 8 is 0 but (-1) >> 4 is -1 per row.
    wSurface32 tex = CoordTexture();
    wSurface32 a(16, 16), b(16, 16);
    a.PoserBloc(&tex, 0, 0, 8, 0, 0, -1, 0, -1, 0, 0, 0);
    b.PoserBloc16(&tex, 0, 0, 0, 0, -1, 0, -1, 0, 0, 0);
    for (int y = 0; y < 8; y++) EXPECT_TRUE(Same(a.Row(y)[0], CoordTexel(0, 0))) << y;
    EXPECT_TRUE(Same(b.Row(0)[0], CoordTexel(0, 0)));
    EXPECT_TRUE(Same(b.Row(1)[0], CoordTexel(-1, 0)));   // u = -1 is column 255
}

TEST(Mapping, Bloc16IntensiteRowStartIsClamped) {
    // A flat white texture shows the brightness itself in every byte.
    wSurface32 white(256, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) white.Row(y)[x] = wPixel32{255, 255, 255, 255};
    struct Case { int I; int first; } cases[] = {{-5, 0}, {300, 254}, {100, 99}};
    for (const Case& c : cases) {
        wSurface32 out(16, 16);
        out.PoserBloc16Intensite(&white, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.I, c.I, c.I, c.I);
        EXPECT_EQ(out.Row(0)[0].r, c.first) << c.I;
        EXPECT_EQ(out.Row(15)[15].r, c.first) << c.I;
    }
    // A falling brightness never steps to 0 or below: it stays on its last positive value.
    wSurface32 out(16, 16);
    out.PoserBloc16Intensite(&white, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 40, -600, -600);
    // dI = (-600 - 40) >> 4 = -40: 40, then 0 would be reached, so 40 stays.
    EXPECT_EQ(out.Row(0)[1].r, (255 * 40) >> 8);
}

TEST(Mapping, SmallDestinationsAndViewsAreClipped) {
    wSurface32 tex = CoordTexture();
    wGrid g;
    IdentityGrid(g, 16);
    std::vector<int> I(g.Count(), 255);
    for (char pas : {char(8), char(16)}) {
        IdentityGrid(g, pas);
        I.assign(g.Count(), 255);
        wSurface32 small(100, 37);   // ASan catches any write past it
        small.Poser(tex, &g);
        small.Poser(tex, &g, I.data());
        wSurface32 parent(600, 300);
        for (int y = 0; y < 300; y++)
            for (int x = 0; x < 600; x++) parent.Row(y)[x] = wPixel32{1, 2, 3, 4};
        wSurface32 view = wSurface32Window(parent, 50, 20, 350, 120);
        view.Poser(tex, &g);
        EXPECT_TRUE(Same(view.Row(10)[20], CoordTexel(20, 10)));
        EXPECT_TRUE(Same(parent.Row(30)[70], CoordTexel(20, 10)));
        EXPECT_TRUE(Same(parent.Row(20)[49], wPixel32{1, 2, 3, 4}));
        EXPECT_TRUE(Same(parent.Row(120)[60], wPixel32{1, 2, 3, 4}));
        EXPECT_TRUE(Same(parent.Row(30)[350], wPixel32{1, 2, 3, 4}));
        wSurface32 empty = wSurface32Window(parent, 0, 0, 700, 10);
        EXPECT_EQ(empty.bits, nullptr);
        empty.Poser(tex, &g);
        empty.Poser(tex, &g, I.data());
    }
}

TEST(Mapping, TextureViewIsReadThroughItsPitch) {
    wSurface32 big(300, 260);
    for (int y = 0; y < 260; y++)
        for (int x = 0; x < 300; x++) big.Row(y)[x] = CoordTexel(x + 200, y + 100);
    wSurface32 tex = wSurface32Window(big, 10, 3, 266, 259);
    wGrid g;
    IdentityGrid(g, 16);
    wSurface32 out(512, 256);
    out.Poser(tex, &g);
    EXPECT_TRUE(Same(out.Row(5)[7], CoordTexel(7 + 210, 5 + 103)));
    EXPECT_TRUE(Same(out.Row(255)[511], CoordTexel(255 + 210, 255 + 103)));
}

namespace {
const wPixel32 kOutside = wPixel32::FromWord(0xDEADBEEFu);

// A w x h texture whose pixel (r, c) holds the word kTexelBase + r * w + c, cut out of a larger
// surface filled with kOutside: contiguous (the parent has the texture's width and more rows
// below it) or a window at (x0, y0) of a wider parent. Any read outside the texture shows.
const uint32_t kTexelBase = 0x00A00000u;
struct OddTexture {
    wSurface32 parent, tex;
    OddTexture(int w, int h, int parentW, int x0, int y0) : parent(parentW, h + y0 + 64) {
        Fill(parent);
        tex = wSurface32Window(parent, x0, y0, x0 + w, y0 + h);
        for (int r = 0; r < h; r++)
            for (int c = 0; c < w; c++) tex.Row(r)[c] = wPixel32::FromWord(kTexelBase + uint32_t(r * w + c));
    }
    void Fill(wSurface32& s) {
        for (int y = 0; y < s.height; y++)
            for (int x = 0; x < s.width; x++) s.Row(y)[x] = kOutside;
    }
};

struct Shape { int w, h, parentW, x0, y0; const char* name; };
const Shape kWide{512, 256, 512, 0, 0, "512x256"}, kSmall{128, 128, 128, 0, 0, "128x128"},
    kDot{1, 1, 1, 0, 0, "1x1"}, kOddView{300, 200, 600, 10, 20, "300x200 view"},
    kView256{256, 256, 300, 10, 3, "256x256 view"}, kView128{128, 64, 512, 64, 32, "128x64 view"};
}  // namespace

TEST(Mapping, EveryTextureSizeIsReadWithRows256ApartAndInsideItsPixels) {
    // 16-pixel cells: index ((v >> 8) & 255) * 256 + ((u >> 8) & 255). 8-pixel cells:
    // (v & (w - 1) * h) + ((u >> 8) & (w - 1)). The index counts the texture's pixels row after
    // row whatever its pitch; one past them wraps around them.
    struct Case { Shape shape; int cell, u, v; uint32_t index; } cases[] = {
        {kWide, 16, 300 << 8, 200 << 8, 51244},    // row 100, column 44 of the picture
        {kWide, 8, 300 << 8, 200 << 8, 51500},
        {kWide, 8, 300 << 8, 511 << 8, 44},        // the masks reach 131116: wraps
        {kWide, 8, -1, 0, 511},
        {kWide, 16, -256, -256, 65535},
        {kSmall, 16, 200 << 8, 100 << 8, 9416},   // 25800 wraps on 16384 pixels
        {kSmall, 8, 200 << 8, 100 << 8, 9288},
        {kDot, 16, 12345, 54321, 0},
        {kDot, 8, 12345, 54321, 0},
        {kOddView, 16, 100 << 8, 50 << 8, 12900},  // row 43, column 0 of the view
        {kOddView, 16, 255 << 8, 255 << 8, 5535},
        {kOddView, 8, 299 << 8, 1000 << 8, 59691},
        {kOddView, 8, -1, -1, 99},                 // 60099 wraps on 60000 pixels
        {kView256, 16, 7 << 8, 5 << 8, 1287},
        {kView128, 16, 10 << 8, 40 << 8, 2058},
        {kView128, 8, 10 << 8, 40 << 8, 2058},
    };
    CatchFatal noFatal;
    for (const Case& c : cases) {
        const Shape& sh = c.shape;
        OddTexture t(sh.w, sh.h, sh.parentW, sh.x0, sh.y0);
        const wPixel32 want = wPixel32::FromWord(kTexelBase + c.index);
        const wPixel32 wantDark = ScalePixel_ref(want, LevelWord(255));
        // Every mapper of the cell size, with the same node at the four corners.
        wSurface32 plain(16, 16), dark(16, 16);
        if (c.cell == 16) {
            plain.PoserBloc16(&t.tex, 0, 0, c.u, c.v, c.u, c.v, c.u, c.v, c.u, c.v);
            dark.PoserBloc16Intensite(&t.tex, 0, 0, c.u, c.v, c.u, c.v, c.u, c.v, c.u, c.v, 255, 255, 255, 255);
        } else {
            plain.PoserBloc(&t.tex, 0, 0, 8, c.u, c.v, c.u, c.v, c.u, c.v, c.u, c.v);
            dark.PoserBlocIntensite(&t.tex, 0, 0, 8, c.u, c.v, c.u, c.v, c.u, c.v, c.u, c.v, 255, 255, 255, 255);
        }
        for (int k : {0, 3 * 16 + 5, 7 * 16 + 7}) {
            EXPECT_EQ(plain.bits[k].Word(), want.Word()) << sh.name << " cell " << c.cell << " u " << c.u << " v " << c.v;
            EXPECT_EQ(dark.bits[k].Word(), wantDark.Word()) << sh.name << " cell " << c.cell;
        }
    }
}

TEST(Mapping, OddTexturesPlayThroughWholeGridsWithoutReadingOutside) {
    // Grids that sweep far beyond 256 texels both ways, on textures that do not hold the 64K
    // pixels the 16-pixel cells can name: no fatal error, every pixel drawn, none from outside.
    CatchFatal noFatal;
    for (const Shape& sh : {kWide, kSmall, kDot, kOddView, kView128, Shape{3, 5, 7, 2, 1, "3x5 view"}})
        for (char pas : {char(8), char(16)}) {
            OddTexture t(sh.w, sh.h, sh.parentW, sh.x0, sh.y0);
            wGrid g;
            g.Init(pas);
            for (int k = 0; k < g.Count(); k++) {   // a fan of big, signed coordinates
                g.u[k] = (k * 7919 - 40000) * 97;
                g.v[k] = (k * 104729) ^ int(0x9E3779B9u);
            }
            std::vector<int> I(g.Count(), 255);
            wSurface32 out(512, 256), dark(512, 256);
            out.Poser(t.tex, &g);
            dark.Poser(t.tex, &g, I.data());
            const uint32_t count = uint32_t(sh.w * sh.h);
            for (int k = 0; k < 512 * 256; k++) {
                uint32_t word = out.bits[k].Word();
                ASSERT_TRUE(word >= kTexelBase && word < kTexelBase + count)
                    << sh.name << " cell " << int(pas) << " pixel " << k << " " << std::hex << word;
            }
        }
    // A texture without pixels draws nothing.
    wGrid g;
    IdentityGrid(g, 16);
    std::vector<int> I(g.Count(), 255);
    wSurface32 out(512, 256), none, parent(8, 8);
    wSurface32 flat = wSurface32Window(parent, 2, 2, 2, 6);   // width 0
    out.Row(0)[0] = kOutside;
    out.Poser(none, &g);
    out.Poser(none, &g, I.data());
    out.Poser(flat, &g);
    EXPECT_EQ(out.Row(0)[0].Word(), kOutside.Word());
}

TEST(Mapping, UninitialisedGridDrawsNothing) {
    wSurface32 tex = CoordTexture();
    wGrid g;
    wSurface32 out(512, 256);
    out.Row(0)[0] = wPixel32{9, 9, 9, 9};
    out.Poser(tex, &g);
    out.Poser(tex, &g, nullptr);
    EXPECT_EQ(out.Row(0)[0].b, 9);
}

TEST(Mapping, RowKernelsReferenceEqualsSse2) {
    // The direct reading (256x256) and the bounded one (a pitched view whose masks reach past
    // its pixels).
    std::vector<wPixel32> texels = RandomPixels(256 * 256, 7);
    const GridTexture textures[] = {MakeGridTexture(texels.data(), 256, 256, 256, 255, 65280),
                                    MakeGridTexture(texels.data(), 200, 150, 256, 199, 199 * 150)};
    ASSERT_FALSE(textures[0].bounded);
    ASSERT_TRUE(textures[1].bounded);
    uint32_t s = 99;
    for (const GridTexture& t : textures) {
        using Row = void (*)(wPixel32*, int, GridTexture, uint32_t, uint32_t, uint32_t, uint32_t, int32_t, int32_t);
        struct Pair { Row ref, fast; } pairs[] = {
            {MapRowIntensite_ref, MapRowIntensite_sse2},
            {MapRow16Intensite_ref, MapRow16Intensite_sse2},
        };
        for (const Pair& pr : pairs)
            for (int n = 0; n <= 70; n++)
                for (int off = 0; off < 4; off++) {
                    uint32_t u = TestRandom(s), v = TestRandom(s);
                    uint32_t du = TestRandom(s) >> (TestRandom(s) & 31), dv = TestRandom(s) >> 20;
                    // Brightness mostly in range, sometimes far outside it.
                    int32_t I = int32_t(TestRandom(s) % 400) - 70;
                    int32_t dI = int32_t(TestRandom(s) % 80) - 40;
                    if (n % 9 == 0) I = int32_t(TestRandom(s)), dI = int32_t(TestRandom(s));
                    std::vector<wPixel32> a(n + 4, wPixel32{5, 6, 7, 8}), b = a;
                    pr.ref(a.data() + off, n, t, u, v, du, dv, I, dI);
                    pr.fast(b.data() + off, n, t, u, v, du, dv, I, dI);
                    for (int k = 0; k < n + 4; k++) ASSERT_EQ(a[k].Word(), b[k].Word()) << n << " " << off << " " << k;
                }
    }
    for (int k = 0; k < 5000; k++) {
        wPixel32 p = wPixel32::FromWord(TestRandom(s));
        uint64_t w = (uint64_t(TestRandom(s)) << 32) | TestRandom(s);
        ASSERT_EQ(ScalePixel_ref(p, w).Word(), ScalePixel_sse2(p, w).Word());
    }
}

TEST(Mapping, CellKernelReferenceEqualsSse2) {
    // Whole cells and the cut ones of the frame's edges, on both readings; the rows of the
    // destination are wider than a cell, so that a row written past its n pixels shows.
    std::vector<wPixel32> texels = RandomPixels(256 * 256, 11);
    const GridTexture textures[] = {MakeGridTexture(texels.data(), 256, 256, 256, 255, 65280),
                                    MakeGridTexture(texels.data(), 200, 150, 256, 199, 199 * 150)};
    const long pitch = 21;
    uint32_t s = 5;
    auto any = [&s] { return int32_t(TestRandom(s)); };
    auto near = [&s](int range) { return int32_t(TestRandom(s) % uint32_t(2 * range)) - range; };
    for (const GridTexture& t : textures)
        for (int n : {1, 3, 4, 5, 7, 8, 9, 16})
            for (int m = 1; m <= 8; m++)
                for (int k = 0; k < 6; k++) {
                    CellIntensite c{};
                    if (k == 0) {   // anything, wrapping everywhere
                        c = CellIntensite{any(), any(), any(), any(), any(), any(),
                                          any(), any(), any(), any(), any(), any()};
                    } else {        // a tunnel's cell: brightness around 0..255, steps of either sign
                        c = CellIntensite{any(), any(), any(), any(), near(300), near(300),
                                          near(8000), near(8000), near(8000), near(8000), near(60), near(60)};
                    }
                    std::vector<wPixel32> a(size_t(pitch) * 9, wPixel32{5, 6, 7, 8}), b = a;
                    MapCellIntensite_ref(a.data() + 1, pitch, n, m, t, c);
                    MapCellIntensite_sse2(b.data() + 1, pitch, n, m, t, c);
                    for (size_t i = 0; i < a.size(); i++)
                        ASSERT_EQ(a[i].Word(), b[i].Word()) << "n " << n << " m " << m << " case " << k << " at " << i;
                }
}
