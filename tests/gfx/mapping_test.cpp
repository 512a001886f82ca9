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

TEST(Mapping, TextureSmallerThan256IsFatal) {
    CatchFatal catcher;
    wGrid g;
    IdentityGrid(g, 16);
    wSurface32 out(512, 256);
    wSurface32 tex(128, 256);
    try {
        out.Poser(tex, &g);
        FAIL() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_NE(e.text.find("128x256"), std::string::npos) << e.text;
    }
    wSurface32 none;
    EXPECT_THROW(out.Poser(none, &g), FatalError);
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
    std::vector<wPixel32> texels = RandomPixels(256 * 256, 7);
    GridTexture t{texels.data(), 256};
    uint32_t s = 99;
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
    for (int k = 0; k < 5000; k++) {
        wPixel32 p = wPixel32::FromWord(TestRandom(s));
        uint64_t w = (uint64_t(TestRandom(s)) << 32) | TestRandom(s);
        ASSERT_EQ(ScalePixel_ref(p, w).Word(), ScalePixel_sse2(p, w).Word());
    }
}
