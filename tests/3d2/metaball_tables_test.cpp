#include <gtest/gtest.h>

#include <vector>

#include "3d2/Metaball/mctables.h"
#include "math/vector.h"

namespace {

constexpr int kEdgeCorners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

std::vector<int> Row(int i) {
    std::vector<int> r;
    for (int k = 0; kMcTriTable[i][k] != -1; k++) r.push_back(kMcTriTable[i][k]);
    return r;
}

TEST(MetaballTables, TellingRows) {
    EXPECT_EQ(kMcEdgeTable[1], 0x109);
    EXPECT_EQ(kMcEdgeTable[3], 0x30A);
    EXPECT_EQ(kMcEdgeTable[7], 0x70C);
    EXPECT_EQ(Row(1), (std::vector<int>{0, 8, 3}));
    EXPECT_EQ(Row(3), (std::vector<int>{1, 8, 3, 9, 8, 1}));
    EXPECT_EQ(Row(7), (std::vector<int>{2, 8, 3, 2, 10, 8, 10, 9, 8}));
    EXPECT_EQ(Row(128), (std::vector<int>{7, 6, 11}));
    EXPECT_EQ(Row(254), (std::vector<int>{0, 3, 8}));
    EXPECT_TRUE(Row(0).empty());
    EXPECT_TRUE(Row(255).empty());
}

// Every row uses exactly the edges its case crosses, and the table holds 820 triangles.
TEST(MetaballTables, RowsMatchTheEdgeTable) {
    int triangles = 0;
    for (int i = 0; i < 256; i++) {
        std::vector<int> r = Row(i);
        ASSERT_EQ(r.size() % 3, 0u) << i;
        ASSERT_LE(r.size(), 15u) << i;
        triangles += static_cast<int>(r.size() / 3);
        int used = 0;
        for (int e : r) used |= 1 << e;
        int crossed = 0;
        for (int e = 0; e < 12; e++)
            if (((i >> kEdgeCorners[e][0]) ^ (i >> kEdgeCorners[e][1])) & 1) crossed |= 1 << e;
        EXPECT_EQ(kMcEdgeTable[i], crossed) << i;
        EXPECT_EQ(used, crossed) << i;
    }
    EXPECT_EQ(triangles, 820);
}

// The rows wind every triangle one way: its (p1 - p0) x (p2 - p1) points toward the corners
// below the level, which for the metaballs' fields is out of the solid. The engine draws and
// lights the faces whose normal points away from the viewer, so the bundled timeline mirrors
// its metaballs; a row typed in the other order would show as a hole or a black facet.
TEST(MetaballTables, EveryTriangleFacesTheCornersBelowTheLevel) {
    // A cell at the origin; it spans z = -1 to 0.
    const vector corner[8] = {{0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1},
                              {0, 1, 0}, {1, 1, 0}, {1, 1, -1}, {0, 1, -1}};
    vector mid[12];
    for (int e = 0; e < 12; e++) mid[e] = (corner[kEdgeCorners[e][0]] + corner[kEdgeCorners[e][1]]) * 0.5f;
    for (int i = 1; i < 255; i++) {
        std::vector<int> r = Row(i);
        for (size_t t = 0; t < r.size(); t += 3) {
            const vector &a = mid[r[t]], &b = mid[r[t + 1]], &c = mid[r[t + 2]];
            const vector n = (b - a) ^ (c - b);
            // The corners below the level read 0, the others 1: the trilinear field's gradient
            // at the triangle's centre points away from the corners below.
            const vector m = (a + b + c) * (1.0f / 3);
            vector g(0, 0, 0);
            for (int k = 0; k < 8; k++) {
                if (i >> k & 1) continue;
                const vector& q = corner[k];
                const float wx = q.x ? m.x : 1 - m.x, wy = q.y ? m.y : 1 - m.y, wz = q.z ? -m.z : 1 + m.z;
                g = g + vector((q.x ? 1 : -1) * wy * wz, wx * (q.y ? 1 : -1) * wz, wx * wy * (q.z ? -1 : 1));
            }
            EXPECT_LT(n * g, 0.0f) << "row " << i << ", triangle " << t / 3;
        }
    }
}

}  // namespace
