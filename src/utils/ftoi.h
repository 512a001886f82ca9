#pragma once
#include <cstdint>

// Float to int as the x86 conversion does it: truncation toward zero; NaN, infinities and
// values outside the int range give INT32_MIN (a plain cast of those is undefined in C++).
inline int32_t FtoI(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(v);
}
