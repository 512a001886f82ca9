#include "gfx/radialblur_rows.h"

#include <emmintrin.h>

#include <cstring>

void RadialRow_ref(wPixel32* row, const wPixel32* toward, int dir, const uint8_t* codes,
                   const wRadial::ptt* weights, int n) {
    for (int k = 0; k < n; k++) {
        const wRadial::ptt& w = weights[codes[k] & 63];
        uint8_t p[4], h[4], v[4], d[4], out[4];
        std::memcpy(p, &row[k * dir], 4);
        std::memcpy(h, &row[(k - 1) * dir], 4);
        std::memcpy(v, &toward[k * dir], 4);
        std::memcpy(d, &toward[(k - 1) * dir], 4);
        for (int c = 0; c < 4; c++) {
            auto sat = [](unsigned a, unsigned b) { return a + b > 0xFFFF ? 0xFFFFu : a + b; };
            unsigned acc = (p[c] * w.p[c]) & 0xFFFF;
            acc = sat(acc, (h[c] * w.g[c]) & 0xFFFF);
            acc = sat(acc, (v[c] * w.b[c]) & 0xFFFF);
            acc = sat(acc, (d[c] * w.gb[c]) & 0xFFFF);
            out[c] = uint8_t(acc >> 8);
        }
        std::memcpy(&row[k * dir], out, 4);
    }
}

void RadialRowPair_ref(wPixel32* row0, wPixel32* row1, const wPixel32* toward, int dir,
                       const uint8_t* codes0, const uint8_t* codes1, const wRadial::ptt* weights, int n) {
    RadialRow_ref(row0, toward, dir, codes0, weights, n);
    RadialRow_ref(row1, row0, dir, codes1, weights, n);
}

namespace {
// A pixel's four bytes as four 16-bit words in the low half.
inline __m128i Unpacked(const wPixel32* p) {
    int w;
    std::memcpy(&w, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(w), _mm_setzero_si128());
}

inline void Store(wPixel32* p, __m128i words) {
    int w = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(p, &w, 4);
}

inline __m128i Weighted(__m128i px, const uint16_t (&w)[4]) {
    return _mm_mullo_epi16(px, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w)));
}

// One blended pixel, as words (each < 256). Sums of unsigned words saturating at 65535 do not
// depend on their order, so the terms known early (the pixel, the diagonal, the vertical) are
// summed first and the horizontal neighbour, the pixel replaced just before, comes last: the
// chain from one pixel to the next is one multiply, one add and one shift.
inline __m128i Blend(__m128i p, __m128i h, __m128i v, __m128i d, const wRadial::ptt& w) {
    __m128i s = _mm_adds_epu16(Weighted(p, w.p), Weighted(d, w.gb));
    s = _mm_adds_epu16(s, Weighted(v, w.b));
    s = _mm_adds_epu16(s, Weighted(h, w.g));
    return _mm_srli_epi16(s, 8);
}
}  // namespace

void RadialRow_sse2(wPixel32* row, const wPixel32* toward, int dir, const uint8_t* codes,
                    const wRadial::ptt* weights, int n) {
    if (n <= 0) return;
    __m128i h = Unpacked(&row[-dir]), d = Unpacked(&toward[-dir]);
    for (int k = 0; k < n; k++) {
        __m128i v = Unpacked(&toward[k * dir]);
        h = Blend(Unpacked(&row[k * dir]), h, v, d, weights[codes[k] & 63]);
        Store(&row[k * dir], h);
        d = v;
    }
}

// Pixel k of row0 and pixel k - 1 of row1 in one step: row1's pixel needs row0's pixels k - 1
// and k - 2, both replaced by the steps before, and the two rows' chains run side by side.
void RadialRowPair_sse2(wPixel32* row0, wPixel32* row1, const wPixel32* toward, int dir,
                        const uint8_t* codes0, const uint8_t* codes1, const wRadial::ptt* weights, int n) {
    if (n <= 0) return;
    __m128i d0 = Unpacked(&toward[-dir]), v0 = Unpacked(&toward[0]);
    __m128i h0 = Blend(Unpacked(&row0[0]), Unpacked(&row0[-dir]), v0, d0, weights[codes0[0] & 63]);
    Store(&row0[0], h0);
    d0 = v0;
    __m128i h1 = Unpacked(&row1[-dir]);
    __m128i d1 = Unpacked(&row0[-dir]);   // row0's pixel before its first is not part of the pass
    for (int k = 1; k < n; k++) {
        v0 = Unpacked(&toward[k * dir]);
        const __m128i r0 = Blend(Unpacked(&row0[k * dir]), h0, v0, d0, weights[codes0[k] & 63]);
        Store(&row0[k * dir], r0);
        h1 = Blend(Unpacked(&row1[(k - 1) * dir]), h1, h0, d1, weights[codes1[k - 1] & 63]);
        Store(&row1[(k - 1) * dir], h1);
        d0 = v0;
        d1 = h0;
        h0 = r0;
    }
    h1 = Blend(Unpacked(&row1[(n - 1) * dir]), h1, h0, d1, weights[codes1[n - 1] & 63]);
    Store(&row1[(n - 1) * dir], h1);
}

void RadialRow(wPixel32* row, const wPixel32* toward, int dir, const uint8_t* codes,
               const wRadial::ptt* weights, int n) {
    RadialRow_sse2(row, toward, dir, codes, weights, n);
}

void RadialRowPair(wPixel32* row0, wPixel32* row1, const wPixel32* toward, int dir,
                   const uint8_t* codes0, const uint8_t* codes1, const wRadial::ptt* weights, int n) {
    RadialRowPair_sse2(row0, row1, toward, dir, codes0, codes1, weights, n);
}
