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

namespace {
inline __m128i LoadPixel(const wPixel32* p) {
    int w;
    std::memcpy(&w, p, 4);
    return _mm_cvtsi32_si128(w);
}
}  // namespace

// Sums of unsigned words saturating at 65535 do not depend on their order, so the four products
// are paired (pixel with horizontal, vertical with diagonal) and folded.
void RadialRow_sse2(wPixel32* row, const wPixel32* toward, int dir, const uint8_t* codes,
                    const wRadial::ptt* weights, int n) {
    if (n <= 0) return;
    const __m128i zero = _mm_setzero_si128();
    __m128i h = LoadPixel(&row[-dir]);
    for (int k = 0; k < n; k++) {
        const wRadial::ptt& w = weights[codes[k] & 63];
        __m128i wPG = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w.p));
        __m128i wBD = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w.b));
        __m128i vd = _mm_unpacklo_epi32(LoadPixel(&toward[k * dir]), LoadPixel(&toward[(k - 1) * dir]));
        __m128i sumVD = _mm_mullo_epi16(_mm_unpacklo_epi8(vd, zero), wBD);
        __m128i ph = _mm_unpacklo_epi32(LoadPixel(&row[k * dir]), h);
        __m128i s = _mm_adds_epu16(_mm_mullo_epi16(_mm_unpacklo_epi8(ph, zero), wPG), sumVD);
        s = _mm_adds_epu16(s, _mm_srli_si128(s, 8));
        h = _mm_packus_epi16(_mm_srli_epi16(s, 8), zero);
        int out = _mm_cvtsi128_si32(h);
        std::memcpy(&row[k * dir], &out, 4);
    }
}

void RadialRow(wPixel32* row, const wPixel32* toward, int dir, const uint8_t* codes,
               const wRadial::ptt* weights, int n) {
    RadialRow_sse2(row, toward, dir, codes, weights, n);
}
