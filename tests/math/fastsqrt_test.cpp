/*
 * Checks fastsqrt's 256-entry mantissa table and results, and integer wrandom's scaling of the
 * shared generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <climits>
#include <cstring>

#include "math/fastsqrt.h"
#include "math/wrandom.h"
#include "utils/crand.h"

TEST(FastSqrt, TableHoldsRoundedFractions) {
    for (int i = 0; i < 256; i++) {
        // Entries 0-127 cover mantissas of [2, 4) and entries 128-255 cover [1, 2). Each holds the
        // 23 fraction bits of the rounded float root.
        double mant = i < 128 ? 2.0 * (1.0 + i / 128.0) : 1.0 + (i - 128) / 128.0;
        float root = static_cast<float>(std::sqrt(mant));
        uint32_t bits;
        std::memcpy(&bits, &root, 4);
        EXPECT_EQ(kFastSqrtTable[i], bits & 0x7FFFFFu) << i;
    }
    EXPECT_EQ(kFastSqrtTable[0], 0x3504F3u);
    EXPECT_EQ(kFastSqrtTable[128], 0u);
}

TEST(FastSqrt, ExactPointsAndErrorBound) {
    EXPECT_EQ(fastsqrt(4.0f), 2.0f);
    EXPECT_EQ(fastsqrt(2.0f), static_cast<float>(std::sqrt(2.0)));
    EXPECT_EQ(fastsqrt(1.0f), 1.0f);
    EXPECT_EQ(fastsqrt(0.25f), 0.5f);
    EXPECT_EQ(fastsqrt(65536.0f), 256.0f);
    // Zero gives a tiny positive root, not 0.
    EXPECT_GT(fastsqrt(0.0f), 0.0f);
    EXPECT_LT(fastsqrt(0.0f), 1e-19f);
    for (float f = 1e-6f; f < 1e7f; f *= 1.37f)
        EXPECT_NEAR(fastsqrt(f), std::sqrt(f), std::sqrt(f) / 256.0f) << f;
}

TEST(WRandom, ScalesTheSharedGenerator) {
    CRandReset();
    // The result is draw * n >> 15: 6334 << 20 >> 15 is 6334 * 32.
    EXPECT_EQ(wrandom(10), 0);                // 41 * 10 >> 15
    EXPECT_EQ(wrandom(32768), 18467);
    EXPECT_EQ(wrandom(1 << 20), 6334 * 32);   // large ranges no longer overflow
    for (int n = 0; n < 1000; n++) {
        int r = wrandom(INT_MAX);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, INT_MAX);
    }
    CRandReset();
}
