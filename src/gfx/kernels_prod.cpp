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
inline __m128i Prod(__m128i d, __m128i s) {
    const __m128i z = _mm_setzero_si128();
    __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, z), _mm_unpacklo_epi8(s, z)), 8);
    __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, z), _mm_unpackhi_epi8(s, z)), 8);
    return _mm_packus_epi16(lo, hi);
}
}  // namespace

void ProdRow_sse2(wPixel32* dst, const wPixel32* src, int n) {
    if (OverwritesUnreadSource(dst, src, n > 0 ? size_t(n) * 4 : 0))
        return ThroughCopiedSource(dst, src, n, [](wPixel32* d, const wPixel32* s, int, int len) {
            ProdRow_sse2(d, s, len);
        });
    int i = 0;
    for (; i + 4 <= n; i += 4) Store4(dst + i, Prod(Load4(dst + i), Load4(src + i)));
    for (; i < n; i++) Store1(dst + i, Prod(Load1(dst + i), Load1(src + i)));
}
