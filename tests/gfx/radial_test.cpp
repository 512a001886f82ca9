#include <gtest/gtest.h>

#include <vector>

#include "gfx/radial.h"
#include "gfx/radialblur_rows.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/image_files.h"
#include "support/random_buffers.h"
#include "support/temp_dir.h"

namespace {
void Expect(const wRadial::ptt& w, int p, int g, int b, int gb) {
    for (int c = 0; c < 4; c++) {
        EXPECT_EQ(w.p[c], p);
        EXPECT_EQ(w.g[c], g);
        EXPECT_EQ(w.b[c], b);
        EXPECT_EQ(w.gb[c], gb);
    }
}

void RandomFill(wSurface32& s, uint32_t seed) {
    std::vector<wPixel32> px = RandomPixels(size_t(s.width) * s.height, seed);
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) s.Row(y)[x] = px[size_t(y) * s.width + x];
}

bool SameSurface(const wSurface32& a, const wSurface32& b) {
    for (int y = 0; y < a.height; y++)
        for (int x = 0; x < a.width; x++)
            if (a.Row(y)[x].Word() != b.Row(y)[x].Word()) return false;
    return true;
}
}  // namespace

TEST(Radial, WeightExamples) {
    wRadial r;
    r.Init(8, 8);
    r.CalcPt(0, 0, 1, 0, 0);
    for (int c = 0; c < 64; c++) Expect(r.weights[c], 256, 0, 0, 0);
    r.CalcPt(0.5f, 0.5f, 1, 0, 0);
    Expect(r.weights[0], 128, 0, 128, 0);
    Expect(r.weights[63], 127, 127, 0, 0);
    r.CalcPt(0.5f, 0.5f, 1, 0, 1);
    Expect(r.weights[63], 127, 0, 127, 0);
    // A weight sum of zero (ajout = -1) makes the factor infinite: every product is then infinite
    // or NaN, converts to INT32_MIN and keeps its low 16 bits, 0. Code 0 has no horizontal pull
    // (sa = 0, ca = 0.5): the pixel's weight is -0.5, the vertical one 0.5, the others 0.
    r.CalcPt(0.5f, 0.5f, 1, -1, 0);
    Expect(r.weights[0], 0, 0, 0, 0);
    // Without any pull every code has the pixel's weight 0 and no neighbour: 0 times infinity.
    r.CalcPt(0, 0, 1, 0, 0);
    r.CalcPt(0, 0, 1, -1, 0);
    for (int c = 0; c < 64; c++) Expect(r.weights[c], 0, 0, 0, 0);
}

TEST(Radial, DirectionMap) {
    wRadial r;
    r.Init(512, 256);
    struct Case { int col, row, code; } cases[] = {
        {0, 0, 32}, {511, 0, 63}, {0, 255, 0}, {10, 0, 62}, {0, 10, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(r.map[c.row * 512 + c.col], c.code) << c.col << "," << c.row;
    r.Init(16, 4);   // a second Init replaces the tables
    EXPECT_EQ(r.x, 16);
    EXPECT_EQ(r.map[0], 32);
}

TEST(Radial, CalcWithoutMapComputesNothing) {
    wRadial r;
    r.Calc(0.5f, 0.5f, 1, 0, 0);
    r.Calc();
    EXPECT_EQ(r.weights, nullptr);
    EXPECT_EQ(r.map, nullptr);
}

TEST(Radial, MapFromAGreyImage) {
    TempDir dir;
    // Blue, green, red per pixel, bottom row first: grey levels 254, 199, 0 on top, 19, 3, 169 below.
    WriteFile("data/map.tga", MakeTga(3, 2, 24, {10, 20, 30, 3, 3, 4, 255, 255, 0,
                                                 255, 255, 255, 200, 200, 200, 0, 0, 0}));
    wRadial r;
    r.Init("|map.tga");
    ASSERT_EQ(r.x, 3);
    ASSERT_EQ(r.y, 2);
    ASSERT_TRUE(r.weights);
    EXPECT_EQ(std::vector<uint8_t>(r.map, r.map + 6), (std::vector<uint8_t>{63, 49, 0, 4, 0, 42}));
    r.CalcPt(0, 0, 1, 0, 0);
    Expect(r.weights[10], 256, 0, 0, 0);

    r.LoadFromFile("|map.tga");   // again, over the map it holds
    EXPECT_EQ(r.map[0], 63);
    r.Init(4, 4);                 // and back to a computed map
    EXPECT_EQ(r.x, 4);

    CatchFatal fatal;
    EXPECT_THROW(r.Init("|absent.tga"), FatalError);
}

TEST(RadialBlur, IdentityWeightsChangeOnlyTheFirstPixel) {
    wRadial r(64, 32, 0, 0, 1, 0, 0);
    wSurface32 s(64, 32), before(64, 32);
    RandomFill(s, 5);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 64; x++) before.Row(y)[x] = s.Row(y)[x];
    s.radiall(&r, 20, 10);
    EXPECT_EQ(s.Row(0)[0].Word(), wRGB(255, 255, 255).Word());
    s.Row(0)[0] = before.Row(0)[0];
    EXPECT_TRUE(SameSurface(s, before));
}

// A 5x4 surface blurred with a hand-made 6x5 map and four selecting weight sets: code 0 keeps
// the pixel, 1 takes its horizontal neighbour, 2 its vertical one, 3 the diagonal one, and any
// other code (9 fills the map's unused row and columns) weighs nothing and gives black. Pixel
// (i, j) starts as level 10 (j + 1) + i + 1 in all four bytes and (0, 0) turns white (W) first.
// The frames were followed by hand through the four passes: each quadrant from the centre
// outward, a pixel dx columns and dy rows from the centre taking map row dy, column dx, and its
// neighbours lying toward the centre, already replaced within the pass or by an earlier pass.
TEST(RadialBlur, QuadrantsNeighboursAndMapRowsByHand) {
    const int kWhite = -1;
    const uint8_t codes[5][6] = {
        {2, 0, 3, 1, 9, 9}, {1, 3, 0, 2, 9, 9}, {3, 2, 1, 0, 9, 9}, {0, 1, 2, 3, 9, 9}, {9, 9, 9, 9, 9, 9},
    };
    struct Case {
        int cx, cy;           // as asked; the pass clamps them
        int frame[4][5];      // levels after the pass, W for white
    } cases[] = {
        {3, 1, {{22, 12, 23, 24, 15}, {12, 22, 23, 24, 25}, {31, 23, 34, 34, 24}, {23, 23, 34, 34, 24}}},
        {0, 0,   // centre (1, 1)
         {{21, 22, 13, 23, 23}, {21, 22, 23, 13, 13}, {32, 32, 22, 34, 13}, {32, 32, 22, 22, 45}}},
        {9, 9,   // centre (3, 2)
         {{kWhite, 33, 13, 13, 34}, {32, 22, 33, 34, 25}, {22, 32, 33, 34, 35}, {41, 33, 44, 44, 34}}},
    };
    wRadial r;
    r.Init(6, 5);
    for (int j = 0; j < 5; j++)
        for (int i = 0; i < 6; i++) r.map[j * 6 + i] = codes[j][i];
    for (int c = 0; c < wRadial::kCodes; c++) r.weights[c] = wRadial::ptt{};
    for (int k = 0; k < 4; k++) {
        r.weights[0].p[k] = 256;
        r.weights[1].g[k] = 256;
        r.weights[2].b[k] = 256;
        r.weights[3].gb[k] = 256;
    }
    auto level = [](int v) {
        return v == kWhite ? wRGB(255, 255, 255).Word() : wRGB(uint8_t(v), uint8_t(v), uint8_t(v), uint8_t(v)).Word();
    };
    for (const Case& c : cases) {
        wSurface32 s(5, 4);
        for (int j = 0; j < 4; j++)
            for (int i = 0; i < 5; i++) s.Row(j)[i] = wPixel32::FromWord(level(10 * (j + 1) + i + 1));
        s.radiall(&r, c.cx, c.cy);
        for (int j = 0; j < 4; j++)
            for (int i = 0; i < 5; i++)
                EXPECT_EQ(s.Row(j)[i].Word(), level(c.frame[j][i]))
                    << "centre " << c.cx << "," << c.cy << " pixel " << i << "," << j;
    }
}

TEST(RadialBlur, CentreClampsAndTooSmallMap) {
    wRadial r(64, 32, 0.6f, 0.4f, 1.1f, 0.2f, 0.3f);
    struct Case { int cx, cy, asCx, asCy; } cases[] = {
        {0, 0, 1, 1}, {64, 32, 62, 30}, {-50, 100, 1, 30}, {63, 31, 62, 30},
    };
    for (const Case& c : cases) {
        wSurface32 a(64, 32), b(64, 32);
        RandomFill(a, 9);
        RandomFill(b, 9);
        a.radiall(&r, c.cx, c.cy);
        b.radiall(&r, c.asCx, c.asCy);
        EXPECT_TRUE(SameSurface(a, b)) << c.cx << "," << c.cy;
    }
    wRadial narrow(63, 32, 0.5f, 0.5f, 1, 0, 0);
    wSurface32 s(64, 32), before(64, 32);
    RandomFill(s, 2);
    RandomFill(before, 2);
    s.radiall(&narrow, 30, 10);
    EXPECT_TRUE(SameSurface(s, before));   // not even the first pixel
}

TEST(RadialBlur, TinyAndEmptySurfacesAreLeftAlone) {
    wRadial r(8, 8, 0.5f, 0.5f, 1, 0, 0);
    wSurface32 parent(8, 8);
    RandomFill(parent, 4);
    struct Case { int x1, y1, x2, y2; } cases[] = {
        {0, 0, 1, 8}, {0, 0, 8, 1}, {3, 3, 3, 3}, {0, 0, 9, 9},
    };
    for (const Case& c : cases) {
        wSurface32 v = wSurface32Window(parent, c.x1, c.y1, c.x2, c.y2);
        v.radiall(&r, 0, 0);
    }
    wSurface32 two = wSurface32Window(parent, 2, 2, 4, 4);   // 2x2 is the smallest blurred
    wRadial identity(8, 8, 0, 0, 1, 0, 0);
    two.radiall(&identity, 5, 5);
    EXPECT_EQ(parent.Row(2)[2].Word(), wRGB(255, 255, 255).Word());
    parent.radiall(nullptr, 1, 1);
}

namespace {
std::vector<wRadial::ptt> RandomWeights(uint32_t& s) {
    std::vector<wRadial::ptt> weights(64);
    for (auto& w : weights)
        for (int c = 0; c < 4; c++) {
            // Small weights mostly; large ones wrap the products and saturate the sums.
            uint32_t big = TestRandom(s) & 1;
            auto pick = [&] { return uint16_t(big ? TestRandom(s) >> 16 : (TestRandom(s) >> 24)); };
            w.p[c] = pick();
            w.g[c] = pick();
            w.b[c] = pick();
            w.gb[c] = pick();
        }
    return weights;
}

std::vector<uint8_t> RandomCodes(size_t n, uint32_t& s) {
    std::vector<uint8_t> codes(n);
    for (auto& c : codes) c = uint8_t(TestRandom(s) >> 24);   // the high bits are not part of the code
    return codes;
}

// Both directions, every length from 0 to 70 and four offsets of the first pixel in a row of
// n + 8 pixels, which has one neighbour behind the first pixel: check(dir, n, off, start).
template <class Check>
void ForEachRowCase(Check check) {
    for (int dir : {+1, -1})
        for (int n = 0; n <= 70; n++)
            for (int off = 0; off < 4; off++) check(dir, n, off, dir > 0 ? 1 + off : n + off);
}
}  // namespace

TEST(RadialBlur, RowReferenceEqualsSse2) {
    uint32_t s = 1234;
    std::vector<wRadial::ptt> weights = RandomWeights(s);
    ForEachRowCase([&](int dir, int n, int off, int start) {
        std::vector<wPixel32> row = EdgyPixels(n + 8, s + n), toward = RandomPixels(n + 8, s + 7 * n);
        std::vector<uint8_t> codes = RandomCodes(n + 1, s);
        std::vector<wPixel32> a = row, b = row;
        RadialRow_ref(a.data() + start, toward.data() + start, dir, codes.data(), weights.data(), n);
        RadialRow_sse2(b.data() + start, toward.data() + start, dir, codes.data(), weights.data(), n);
        for (size_t k = 0; k < a.size(); k++)
            ASSERT_EQ(a[k].Word(), b[k].Word()) << dir << " " << n << " " << off << " " << k;
    });
}

// The pair runs its second row one pixel behind the first: every pixel of both rows, and nothing
// around them, comes out as the two rows blurred one after the other.
TEST(RadialBlur, RowPairReferenceEqualsSse2) {
    uint32_t s = 4321;
    std::vector<wRadial::ptt> weights = RandomWeights(s);
    ForEachRowCase([&](int dir, int n, int off, int start) {
        const size_t len = size_t(n) + 8;
        std::vector<wPixel32> row0 = EdgyPixels(len, s + n), row1 = RandomPixels(len, s + 3 * n),
                              toward = RandomPixels(len, s + 7 * n);
        std::vector<uint8_t> codes0 = RandomCodes(len, s), codes1 = RandomCodes(len, s);
        std::vector<wPixel32> a0 = row0, a1 = row1, b0 = row0, b1 = row1;
        RadialRowPair_ref(a0.data() + start, a1.data() + start, toward.data() + start, dir, codes0.data(),
                          codes1.data(), weights.data(), n);
        RadialRowPair_sse2(b0.data() + start, b1.data() + start, toward.data() + start, dir, codes0.data(),
                           codes1.data(), weights.data(), n);
        for (size_t k = 0; k < len; k++) {
            ASSERT_EQ(a0[k].Word(), b0[k].Word()) << "row0 " << dir << " " << n << " " << off << " " << k;
            ASSERT_EQ(a1[k].Word(), b1[k].Word()) << "row1 " << dir << " " << n << " " << off << " " << k;
        }
    });
}
