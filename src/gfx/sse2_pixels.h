#pragma once
#include <emmintrin.h>
#include <cstdint>
#include <cstring>

#include "gfx/wpixel16.h"

// Unaligned loads and stores of four pixels, or of one pixel in the lowest lane.
inline __m128i Load4(const wPixel32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(wPixel32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Load1(const wPixel32* p) {
    int32_t w;
    std::memcpy(&w, p, 4);
    return _mm_cvtsi32_si128(w);
}
inline void Store1(wPixel32* p, __m128i v) {
    int32_t w = _mm_cvtsi128_si32(v);
    std::memcpy(p, &w, 4);
}
// Two pixels from the low half.
inline void Store2(wPixel32* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Splat(wPixel32 c) { return _mm_set1_epi32(int32_t(c.Word())); }
inline __m128i Splat64(uint64_t k) { return _mm_set1_epi64x(int64_t(k)); }
