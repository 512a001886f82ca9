#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "support/random_buffers.h"
#include "utils/ftoi.h"

namespace {
double FromBits(uint64_t b) {
    double d;
    std::memcpy(&d, &b, 8);
    return d;
}
}  // namespace

// The edges of the int range, both signs of zero, halves, NaN and the infinities, each with the
// answer x86 gives.
TEST(FtoI, EdgesOfTheRange) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double v;
        int32_t expected;
    } cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {0.999999, 0},
        {-0.999999, 0},
        {2.5, 2},
        {-2.5, -2},
        {2147483647.0, INT32_MAX},
        {2147483647.999, INT32_MAX},
        {2147483648.0, INT32_MIN},
        {-2147483648.0, INT32_MIN},
        {-2147483648.999, INT32_MIN},
        {-2147483649.0, INT32_MIN},
        {1e300, INT32_MIN},
        {-1e300, INT32_MIN},
        {inf, INT32_MIN},
        {-inf, INT32_MIN},
        {nan, INT32_MIN},
        {-nan, INT32_MIN},
        {4.9e-324, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FtoI_ref(c.v), c.expected) << c.v;
        EXPECT_EQ(FtoI(c.v), c.expected) << c.v;
    }
}

// Random bit patterns (every exponent, NaNs with payloads) and values spread over and around the
// int range: the instruction and the portable definition agree on all of them.
TEST(FtoI, ReferenceEqualsConversionInstruction) {
    uint32_t s = 99;
    for (int i = 0; i < 200000; i++) {
        const uint64_t bits = uint64_t(TestRandom(s)) << 32 | TestRandom(s);
        const double a = FromBits(bits);
        const double b = std::ldexp(double(int32_t(TestRandom(s))), int(TestRandom(s) % 8)) + double(TestRandom(s)) / 4294967296.0;
        ASSERT_EQ(FtoI(a), FtoI_ref(a)) << std::hex << bits;
        ASSERT_EQ(FtoI(b), FtoI_ref(b)) << b;
        ASSERT_EQ(FtoI(-b), FtoI_ref(-b)) << -b;
    }
}
