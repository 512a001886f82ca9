#pragma once
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Float to int as the x86 conversion does it: truncation toward zero; NaN, infinities and
// values outside the int range give INT32_MIN (a plain cast of those is undefined in C++).
inline int32_t FtoI_ref(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// On x86 the truncating conversion instruction is that definition itself (its "integer
// indefinite" answer is INT32_MIN): one instruction in place of two compares and a branch, in
// the per-vertex and per-edge paths of the engines.
inline int32_t FtoI(double v) {
#if defined(__SSE2__)
    return _mm_cvttsd_si32(_mm_set_sd(v));
#else
    return FtoI_ref(v);
#endif
}
