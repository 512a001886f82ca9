#include <gtest/gtest.h>

#include "utils/crand.h"

// The linear congruential sequence x = x * 214013 + 2531011 from x = 1, each draw bits 16 to 30.
TEST(CRand, FromStateOneTheSequenceIs41Then18467Then6334) {
    CRandReset();
    EXPECT_EQ(CRand(), 41);
    EXPECT_EQ(CRand(), 18467);
    EXPECT_EQ(CRand(), 6334);
    CRandReset();
    EXPECT_EQ(CRand(), 41);
}

TEST(CRand, StaysInRangeOverAFullCycleOfTheLowBits) {
    CRandReset();
    int lo = 32767, hi = 0;
    for (int n = 0; n < 200000; n++) {
        int r = CRand();
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 32767);
    CRandReset();
}
