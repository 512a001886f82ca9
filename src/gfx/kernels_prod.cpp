#include "gfx/kernels_prod.h"
#include "gfx/kernels_overlap.h"
#include "gfx/sse2_pixels.h"

void ProdRow_ref(wPixel32* dst, const wPixel32* src, int n) {
    if (OverwritesUnreadSource(dst, src, n > 0 ? size_t(n) * 4 : 0))
        return ThroughCopiedSource(dst, src, n, [](wPixel32* d, const wPixel32* s, int, int len) {
            ProdRow_ref(d, s, len);
        });
    for (int i = 0; i < n; i++) {
        wPixel32& d = dst[i];
        const wPixel32& s = src[i];
        d = wPixel32{uint8_t((d.b * s.b) >> 8), uint8_t((d.g * s.g) >> 8), uint8_t((d.r * s.r) >> 8),
                     uint8_t((d.a * s.a) >> 8)};
    }
}

namespace {
// Even bytes: (d << 8) * s_even >> 16 is (d * s) >> 8 with the product never leaving 16 bits.
// Odd bytes: the full 16-bit product of the high bytes, whose high byte is the result.
inline __m128i Prod(__m128i d, __m128i s, __m128i lowBytes) {
    __m128i even = _mm_mulhi_epu16(_mm_slli_epi16(d, 8), _mm_and_si128(s, lowBytes));
    __m128i odd = _mm_mullo_epi16(_mm_srli_epi16(d, 8), _mm_srli_epi16(s, 8));
    return _mm_or_si128(even, _mm_andnot_si128(lowBytes, odd));
}
}  // namespace

void ProdRow_sse2(wPixel32* dst, const wPixel32* src, int n) {
    if (OverwritesUnreadSource(dst, src, n > 0 ? size_t(n) * 4 : 0))
        return ThroughCopiedSource(dst, src, n, [](wPixel32* d, const wPixel32* s, int, int len) {
            ProdRow_sse2(d, s, len);
        });
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // Everything is read before anything is written: a source just ahead of dst stays intact.
        __m128i s0 = Load4(src + i), s1 = Load4(src + i + 4);
        __m128i d0 = Load4(dst + i), d1 = Load4(dst + i + 4);
        Store4(dst + i, Prod(d0, s0, lowBytes));
        Store4(dst + i + 4, Prod(d1, s1, lowBytes));
    }
    for (; i + 4 <= n; i += 4) Store4(dst + i, Prod(Load4(dst + i), Load4(src + i), lowBytes));
    for (; i < n; i++) Store1(dst + i, Prod(Load1(dst + i), Load1(src + i), lowBytes));
}
