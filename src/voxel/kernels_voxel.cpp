/*
 * Two forms of the header's bilinear colour. The scalar reference copies each SSE2 step channel by
 * channel, and the SSE2 form handles two pixels per register. Both must give the same bytes.
 */
#include "voxel/kernels_voxel.h"

#include <emmintrin.h>

namespace {
uint16_t MulHigh(uint8_t p, uint16_t w) {
    // Both factors are read as signed 16-bit, as _mm_mulhi_epi16 reads them, so a weight of 0x8000
    // or more counts as negative.
    int32_t prod = int32_t(int16_t(p)) * int32_t(int16_t(w));
    return uint16_t(uint32_t(prod) >> 16);
}

uint16_t AddSat(uint16_t a, uint16_t b) {
    uint32_t s = uint32_t(a) + b;
    return uint16_t(s > 65535 ? 65535 : s);
}

uint8_t PackChannel(uint16_t s) {
    // This copies _mm_slli_epi16 then _mm_packus_epi16. An s of 64 gives 256 and packs to 255,
    // while an s from 0x2000 to 0x3fff turns negative and packs to 0.
    int16_t v = int16_t(uint16_t(s << 2));
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}
}  // namespace

wPixel32 BilinearColour_ref(const uint16_t* w, wPixel32 p0, wPixel32 p1, wPixel32 p2, wPixel32 p3) {
    const wPixel32 p[4] = {p0, p1, p2, p3};
    uint8_t out[4];
    for (int k = 0; k < 4; k++) {
        uint16_t s = 0;
        for (int g = 0; g < 4; g++) {
            const uint8_t c[4] = {p[g].b, p[g].g, p[g].r, p[g].a};
            s = AddSat(s, MulHigh(c[k], w[g * 4 + k]));
        }
        out[k] = PackChannel(s);
    }
    return wPixel32{out[0], out[1], out[2], out[3]};
}

wPixel32 BilinearColour_sse2(const uint16_t* w, wPixel32 p0, wPixel32 p1, wPixel32 p2, wPixel32 p3) {
    const __m128i z = _mm_setzero_si128();
    // Each pixel's bytes widen to 16-bit lanes, p0 low and p1 high, so they line up with the first
    // eight weights.
    __m128i a = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int32_t(p1.Word()), int32_t(p0.Word())), z);
    __m128i b = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int32_t(p3.Word()), int32_t(p2.Word())), z);
    a = _mm_mulhi_epi16(a, _mm_loadu_si128(reinterpret_cast<const __m128i*>(w)));
    b = _mm_mulhi_epi16(b, _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 8)));
    // Low lanes: p0 + p1, then + p2, then + p3, the reference's order of saturating adds.
    __m128i s = _mm_adds_epu16(a, _mm_srli_si128(a, 8));
    s = _mm_adds_epu16(s, b);
    s = _mm_adds_epu16(s, _mm_srli_si128(b, 8));
    s = _mm_packus_epi16(_mm_slli_epi16(s, 2), z);
    return wPixel32::FromWord(uint32_t(_mm_cvtsi128_si32(s)));
}
