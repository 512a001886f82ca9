/*
 * Checks DecimalAtoi and DecimalAtof on text that may hold leading whitespace, a sign or trailing
 * junk, and on values out of range. The optional end pointer must land just past the characters
 * used. Text that holds no number, including null, gives zero.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "utils/decimal.h"

// Integers saturate rather than wrap ("2147483648" gives INT_MAX), a fraction is cut toward zero
// ("-3.7" gives -3), and a sign followed by a space gives 0.
TEST(Decimal, AtoiTable) {
    struct Case { const char* text; int want; } cases[] = {
        {"42", 42}, {"  -17xyz", -17}, {"+8", 8}, {"\t\n 5", 5}, {"3.7", 3}, {"-3.7", -3},
        {"", 0}, {"abc", 0}, {"- 4", 0}, {"0x1F", 0}, {"2147483647", INT_MAX},
        {"2147483648", INT_MAX}, {"-2147483648", INT_MIN}, {"-99999999999999999999", INT_MIN},
        {"99999999999999999999999999999999", INT_MAX}, {"007", 7},
    };
    for (const Case& c : cases) EXPECT_EQ(DecimalAtoi(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(DecimalAtoi(nullptr), 0);
}

TEST(Decimal, AtofTable) {
    // An exponent with no digits is ignored ("2e+" gives 2.0), "inf" and "nan" are not read as
    // numbers, and underflow gives zero.
    struct Case { const char* text; double want; } cases[] = {
        {"1.5", 1.5}, {"  -2.25:", -2.25}, {"+.5", 0.5}, {"5.", 5.0}, {".", 0.0}, {"", 0.0},
        {"1.2.3", 1.2}, {"1e3", 1000.0}, {"1E-2", 0.01}, {"2e", 2.0}, {"2e+", 2.0},
        {"3ex", 3.0}, {"0.1", 0.1}, {"inf", 0.0}, {"nan", 0.0}, {"-infinity", 0.0},
        {"0x10", 0.0}, {"1e-400", 0.0}, {"0e99999999999999999999", 0.0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const Case& c : cases) EXPECT_EQ(DecimalAtof(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(DecimalAtof("1e400"), HUGE_VAL);
    EXPECT_EQ(DecimalAtof("-1e99999999999999999999"), -HUGE_VAL);
    // A tiny mantissa with a huge exponent must come out exactly as 1e300, so nothing may overflow
    // on the way.
    EXPECT_EQ(DecimalAtof("0.0000000001e310"), 1e300);
    EXPECT_TRUE(std::signbit(DecimalAtof("-0")));
    EXPECT_EQ(DecimalAtof(nullptr), 0.0);
}

// The end position: just past what was read, the text itself when it holds no number.
TEST(Decimal, AtofEnd) {
    // A dangling exponent is not used ("2e" ends after one character), and text with no number
    // resets the end to the start, before any whitespace.
    struct Case { const char* text; long used; } cases[] = {
        {"1.5", 3}, {"  -2.25:", 7}, {"5.", 2}, {"1.2.3", 3}, {"1E-2", 4}, {"2e", 1}, {"2e+x", 1},
        {".", 0}, {"", 0}, {"  abc", 0}, {" -", 0}, {"inf", 0},
    };
    for (const Case& c : cases) {
        const char* end = nullptr;
        DecimalAtof(c.text, &end);
        EXPECT_EQ(end - c.text, c.used) << '"' << c.text << '"';
    }
}
