#include <gtest/gtest.h>

#include <cmath>

#include "gfx/grid.h"
#include "gfx/surface8.h"

namespace {
int Node(const wGrid& g, const int* a, int i, int j) { return a[j * g.nx + i]; }
}

TEST(Grid, InitSizes) {
    struct Case { char p; int nx, ny, deca; bool ready; } cases[] = {
        {16, 33, 17, 4, true}, {8, 65, 33, 3, true}, {12, 0, 0, 0, false},
        {char(264), 65, 33, 3, true},   // the size arrives as a char: 264 is 8
    };
    for (const Case& c : cases) {
        wGrid g;
        g.Init(c.p);
        EXPECT_EQ(g.Ready(), c.ready) << int(c.p);
        if (!c.ready) continue;
        EXPECT_EQ(g.nx, c.nx);
        EXPECT_EQ(g.ny, c.ny);
        EXPECT_EQ(g.deca, c.deca);
    }
    wGrid g;
    g.Init(16);
    g.Init(12);   // a failed Init leaves no nodes behind
    EXPECT_FALSE(g.Ready());
}

TEST(Grid, GeneratorsOnAnEmptyGridDoNothing) {
    wGrid g, h;
    g.Twirl(1);
    g.Boule(1, 2, 3);
    g.Rotozoom(1, 1, 0, 0);
    g.Wobbler(1);
    g.Sol(1);
    g.Interf(1, 2, 3, 4, 5);
    g.Effet(1);
    g.Morph(&g, &h, 0.5f);
    g.Morph2(&g, &h, 0.5f);
    g.Sub(&g, &h);
    EXPECT_FALSE(g.Ready());
}

TEST(Grid, TwirlCentreAndCorner) {
    wGrid g;
    g.Init(16);
    g.Twirl(0);
    EXPECT_EQ(Node(g, g.u, 16, 8), 131072);
    EXPECT_EQ(Node(g, g.v, 16, 8), 32768);
    // Node (0, 0): X = -256, Y = -128, d = trunc(286.2) = 286.
    double a = double(float(((std::sin(286 / 20.0) * 40.0) / (286 / 10.0 + 10.0) + 200.0) / 5.0 - 1.57));
    double s = float(std::sin(a)), c = float(std::cos(a));
    EXPECT_EQ(g.u[0], int((-256 * c + -128 * s + 256) * 512));
    EXPECT_EQ(g.v[0], int((-128 * c + 256 * s + 128) * 256));
}

TEST(Grid, RotozoomNodes) {
    wGrid g;
    g.Init(16);
    g.Rotozoom(0, 1, 0, 0);
    EXPECT_EQ(Node(g, g.u, 0, 0), 65536);
    EXPECT_EQ(Node(g, g.v, 0, 0), 32768);
    EXPECT_EQ(Node(g, g.u, 1, 0), 61440);
    EXPECT_EQ(Node(g, g.v, 0, 1), 28672);
    EXPECT_EQ(Node(g, g.u, 32, 16), -65536);
    EXPECT_EQ(Node(g, g.v, 32, 16), -32768);
}

TEST(Grid, RotozoomFollowsItsClosedForm) {
    struct Case { float phase, etir; int tx, ty; char pas; } cases[] = {
        {3.7f, 1.3f, 10, -20, 16}, {-12.f, 0.6f, 0, 5, 8}, {31.4f, 2.f, -100, 40, 16},
    };
    for (const Case& k : cases) {
        wGrid g;
        g.Init(k.pas);
        g.Rotozoom(k.phase, k.etir, k.tx, k.ty);
        float p = float(k.phase / 10.0);
        double c = float(std::cos(-double(p)) / k.etir), s = float(std::sin(-double(p)) / k.etir);
        for (int j = 0; j < g.ny; j++)
            for (int i = 0; i < g.nx; i++) {
                double Xs = i * g.pas, Ys = j * g.pas;
                double tu = c * (256 - Xs) - s * (128 - Ys) - k.tx;
                double tv = s * (256 - Xs) + c * (128 - Ys) - k.ty;
                // Fixed-point steps drift by a fraction of a texel at most.
                EXPECT_NEAR(Node(g, g.u, i, j) / 256.0, tu, 0.1) << i << "," << j;
                EXPECT_NEAR(Node(g, g.v, i, j) / 256.0, tv, 0.1) << i << "," << j;
            }
    }
}

TEST(Grid, RotozoomWithZeroStretchStaysDefined) {
    wGrid g;
    g.Init(16);
    // A zero stretch makes both steps infinite and the start infinite or NaN: the x86 conversion
    // gives INT32_MIN for each, sixteen steps of INT32_MIN wrap to 0, and every node keeps the start.
    g.Rotozoom(1.0f, 0.0f, 0, 0);
    for (int k = 0; k < g.Count(); k++) {
        ASSERT_EQ(g.u[k], -8388608) << k;
        ASSERT_EQ(g.v[k], -8388608) << k;
    }
    // A stretch of 1/10000 at phase 0: a step of 10000 texels, 655360000 in 16.16, fits an int but
    // not once per 16-pixel cell, where it wraps to 0x71000000. The translation cancels the start,
    // so node (i, j) holds -i * 0x71000000 across and -j * 0x71000000 down, modulo 2^32, >> 8.
    g.Rotozoom(0.0f, 1e-4f, 2560000, 1280000);
    struct { int n, value; } steps[] = {
        {0, 0}, {1, -7405568}, {2, 1966080}, {3, -5439488}, {16, -1048576}, {32, -2097152},
    };
    for (auto s : steps)
        for (int other : {0, 5, 16}) {   // u depends on the column only, v on the row only
            EXPECT_EQ(Node(g, g.u, s.n, other), s.value) << "column " << s.n;
            if (s.n < g.ny) {
                EXPECT_EQ(Node(g, g.v, other, s.n), s.value) << "row " << s.n;
            }
        }
}

TEST(Grid, SolSameOnBothCellSizes) {
    wGrid g8, g16;
    g8.Init(8);
    g16.Init(16);
    g8.Sol(0);
    g16.Sol(0);
    EXPECT_EQ(g8.u[0], int(5120000.0 / 20.1));
    EXPECT_EQ(g8.v[0], int(-160.1 / 10.1 * 20860.973529074727 + 131072.0));
    EXPECT_EQ(g16.u[0], g8.u[0]);
    EXPECT_EQ(g16.v[0], g8.v[0]);
    EXPECT_EQ(g16.v[1], g8.v[1]);   // column step 8 whatever the cell size
}

TEST(Grid, InterfTruncatesBeforeSquaring) {
    wGrid g;
    g.Init(16);
    g.Interf(0, 0, 0, 0, 0);
    EXPECT_EQ(g.u[0], 0);
    EXPECT_EQ(g.v[0], 0);
    EXPECT_EQ(g.u[1], 11520);
    EXPECT_EQ(g.v[1], 11520);
}

TEST(Grid, MorphEndsAndMismatchedGrids) {
    wGrid a, b, m;
    a.Init(16);
    b.Init(16);
    m.Init(16);
    a.Twirl(3);
    b.Wobbler(5);
    m.Morph(&a, &b, 0);
    for (int k = 0; k < m.Count(); k++) ASSERT_EQ(m.u[k], a.u[k]);
    m.Morph(&a, &b, 1);
    for (int k = 0; k < m.Count(); k++) {
        ASSERT_EQ(m.u[k], b.u[k]);
        ASSERT_EQ(m.v[k], b.v[k]);
    }
    // A grid of another cell size is not blended: the target keeps its nodes.
    wGrid fine;
    fine.Init(8);
    fine.Sol(0);
    m.Morph(&a, &fine, 0.5f);
    m.Morph2(&a, &fine, 0.5f);
    m.Sub(&fine, &a);
    for (int k = 0; k < m.Count(); k++) ASSERT_EQ(m.u[k], b.u[k]);
}

TEST(Grid, Morph2WeightWaves) {
    wGrid a, b, m;
    a.Init(16);
    b.Init(16);
    m.Init(16);
    for (int k = 0; k < a.Count(); k++) {
        a.u[k] = a.v[k] = 0;
        b.u[k] = b.v[k] = 1 << 20;
    }
    m.Morph2(&a, &b, 0.7f);
    float c2 = float(std::sin(0.7f + 0.25 * 2) * 0.5);
    float c3 = float(c2 + std::cos(c2 + 0.25 * 5) * 0.5);
    EXPECT_EQ(m.u[2 * m.nx + 5], int(double(1 << 20) * c3));
}

TEST(Grid, Conv8To16TakesEveryOtherNode) {
    wGrid fine, coarse;
    fine.Init(8);
    coarse.Init(16);
    fine.Twirl(2);
    coarse.Conv8To16(&fine);
    EXPECT_EQ(coarse.u[3 * coarse.nx + 7], fine.u[6 * fine.nx + 14]);
    EXPECT_EQ(coarse.v[16 * coarse.nx + 32], fine.v[32 * fine.nx + 64]);
}

TEST(Grid, Morph3WeighsByTheMapAndStaysInsideIt) {
    wGrid a, b, m;
    for (wGrid* g : {&a, &b, &m}) g->Init(16);
    for (int k = 0; k < a.Count(); k++) a.u[k] = a.v[k] = 100, b.u[k] = 612, b.v[k] = -412;
    // Byte (x, y) tells which 16-pixel cell it lies in.
    wSurface8 map(512, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 512; x++) map.data[y * 512 + x] = uint8_t(x / 16 + 8 * (y / 16));
    m.Morph3(&a, &b, map);
    for (int j = 0; j < m.ny; j++)
        for (int i = 0; i < m.nx; i++) {
            int level = std::min(i, 31) + 8 * std::min(j, 15);   // the last column and row read the edge
            ASSERT_EQ(Node(m, m.u, i, j), 100 + 2 * level) << i << "," << j;
            ASSERT_EQ(Node(m, m.v, i, j), 100 - 2 * level) << i << "," << j;
        }

    // A map smaller than one cell: every node reads inside it.
    wSurface8 tiny(2, 3);
    tiny.setcolor(128);
    m.Morph3(&a, &b, tiny);
    for (int k = 0; k < m.Count(); k++) ASSERT_EQ(m.u[k], 356);

    // An empty map or grids of another cell size leave the nodes alone.
    wSurface8 empty;
    wGrid fine;
    fine.Init(8);
    m.Morph3(&a, &b, empty);
    m.Morph3(&a, &fine, map);
    for (int k = 0; k < m.Count(); k++) ASSERT_EQ(m.u[k], 356);
}
