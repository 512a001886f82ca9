#include <gtest/gtest.h>

#include <vector>

#include "3d2/Metaball/mctables.h"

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

}  // namespace
