/*
 * Affine texture spans. Fetch reads the texel under the walk's position and steps the walk. Each
 * kernel stores that texel or adds it to dst with saturation, and TexTexAddsSpan adds the texels
 * of two walks. The SSE2 forms gather four texels one at a time into a vector and add them with
 * _mm_adds_epu8. Walks are passed by value, so the caller's walk does not move.
 */
#include "gfx/kernels_texspan.h"

#include "gfx/sse2_pixels.h"

namespace {
inline uint8_t SatAdd(uint8_t a, uint8_t b) { return uint8_t(a + b > 255 ? 255 : a + b); }

inline wPixel32 SatAdd(wPixel32 d, wPixel32 s) {
    return wPixel32{SatAdd(d.b, s.b), SatAdd(d.g, s.g), SatAdd(d.r, s.r), SatAdd(d.a, s.a)};
}

// The texel under (u, v), then one step along the span.
inline wPixel32 Fetch(TexWalk& t) {
    // Only bits 8 to 15 of u and v count: u = 300 gives column 1, and u = 65800 also gives column
    // 1 after wrapping.
    const wPixel32 c = t.tex[((t.v >> 8) & 255) << 8 | ((t.u >> 8) & 255)];
    t.u += t.du;
    t.v += t.dv;
    return c;
}

inline int32_t FetchWord(TexWalk& t) { return int32_t(Fetch(t).Word()); }

// Four texels in lanes 0 to 3.
inline __m128i Fetch4(TexWalk& t) {
    // Declarators are initialized in order, so a holds the first texel. _mm_set_epi32 takes the
    // highest lane first, which puts a in lane 0.
    const int32_t a = FetchWord(t), b = FetchWord(t), c = FetchWord(t), d = FetchWord(t);
    return _mm_set_epi32(d, c, b, a);
}
}  // namespace

void TexSpan_ref(wPixel32* dst, int n, TexWalk t) {
    for (int i = 0; i < n; i++) dst[i] = Fetch(t);
}

void TexSpan_sse2(wPixel32* dst, int n, TexWalk t) {
    int i = 0;
    for (; i + 4 <= n; i += 4) Store4(dst + i, Fetch4(t));
    for (; i < n; i++) dst[i] = Fetch(t);
}

void TexAddsSpan_ref(wPixel32* dst, int n, TexWalk t) {
    for (int i = 0; i < n; i++) dst[i] = SatAdd(dst[i], Fetch(t));
}

void TexAddsSpan_sse2(wPixel32* dst, int n, TexWalk t) {
    int i = 0;
    for (; i + 4 <= n; i += 4) Store4(dst + i, _mm_adds_epu8(Load4(dst + i), Fetch4(t)));
    for (; i < n; i++) Store1(dst + i, _mm_adds_epu8(Load1(dst + i), _mm_cvtsi32_si128(FetchWord(t))));
}

void TexTexAddsSpan_ref(wPixel32* dst, int n, TexWalk t1, TexWalk t2) {
    for (int i = 0; i < n; i++) {
        const wPixel32 a = Fetch(t1);
        dst[i] = SatAdd(SatAdd(a, Fetch(t2)), dst[i]);
    }
}

void TexTexAddsSpan_sse2(wPixel32* dst, int n, TexWalk t1, TexWalk t2) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i a = Fetch4(t1);
        const __m128i b = Fetch4(t2);
        Store4(dst + i, _mm_adds_epu8(_mm_adds_epu8(a, b), Load4(dst + i)));
    }
    for (; i < n; i++) {
        const __m128i a = _mm_cvtsi32_si128(FetchWord(t1));
        const __m128i b = _mm_cvtsi32_si128(FetchWord(t2));
        Store1(dst + i, _mm_adds_epu8(_mm_adds_epu8(a, b), Load1(dst + i)));
    }
}
