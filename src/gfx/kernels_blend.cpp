#include "gfx/kernels_blend.h"
#include "gfx/kernels_overlap.h"
#include "gfx/sse2_pixels.h"

namespace {
size_t Bytes(int n) { return n > 0 ? size_t(n) * 4 : 0; }

inline uint16_t Channel(uint64_t k, int c) { return uint16_t(k >> (16 * c)); }
inline uint8_t ByteOf(wPixel32 p, int c) { return uint8_t(p.Word() >> (8 * c)); }
inline uint8_t SatAdd(uint8_t a, int b) { return uint8_t(a + b > 255 ? 255 : a + b); }

// Words as the 16-bit multiply and add leave them.
inline uint8_t Blend(uint8_t s, uint8_t d, uint16_t k1, uint16_t k2) {
    uint16_t sum = uint16_t(uint16_t(s * k1) + uint16_t(d * k2));
    return uint8_t(std::min(sum >> 8, 255));
}

inline wPixel32 BlendPixel(wPixel32 s, wPixel32 d, uint64_t k1, uint64_t k2) {
    uint8_t out[4];
    for (int c = 0; c < 4; c++) out[c] = Blend(ByteOf(s, c), ByteOf(d, c), Channel(k1, c), Channel(k2, c));
    return wPixel32::FromWord(uint32_t(out[0]) | uint32_t(out[1]) << 8 | uint32_t(out[2]) << 16 |
                              uint32_t(out[3]) << 24);
}

// Two pixels per half: lo holds pixels 0 and 1 as words, hi pixels 2 and 3.
inline __m128i BlendWords(__m128i s, __m128i d, __m128i k1, __m128i k2) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, k1), _mm_mullo_epi16(d, k2)), 8);
}

inline __m128i Blend4(__m128i s, __m128i d, __m128i k1lo, __m128i k2lo, __m128i k1hi, __m128i k2hi) {
    const __m128i z = _mm_setzero_si128();
    __m128i lo = BlendWords(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z), k1lo, k2lo);
    __m128i hi = BlendWords(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z), k1hi, k2hi);
    return _mm_packus_epi16(lo, hi);
}

inline __m128i Pair(const uint64_t* table, uint8_t a0, uint8_t a1) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + a0)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(table + a1)));
}

inline __m128i ScaledAdd(__m128i s, __m128i d, __m128i k) {
    const __m128i z = _mm_setzero_si128();
    __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, z), k), 8);
    __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, z), k), 8);
    return _mm_adds_epu8(d, _mm_packus_epi16(lo, hi));
}

inline int32_t Low32(const uint64_t* table, uint8_t i) { return int32_t(uint32_t(table[i])); }

inline __m128i Select(__m128i keep, __m128i d, __m128i s) {
    return _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, s));
}
}  // namespace

void TransparenceRow_ref(wPixel32* dst, const wPixel32* src, int n, uint64_t k1, uint64_t k2) {
    if (OverwritesUnreadSource(dst, src, Bytes(n)))
        return ThroughCopiedSource(dst, src, n, [=](wPixel32* d, const wPixel32* s, int, int len) {
            TransparenceRow_ref(d, s, len, k1, k2);
        });
    for (int i = 0; i < n; i++) dst[i] = BlendPixel(src[i], dst[i], k1, k2);
}

void TransparenceRow_sse2(wPixel32* dst, const wPixel32* src, int n, uint64_t k1, uint64_t k2) {
    if (OverwritesUnreadSource(dst, src, Bytes(n)))
        return ThroughCopiedSource(dst, src, n, [=](wPixel32* d, const wPixel32* s, int, int len) {
            TransparenceRow_sse2(d, s, len, k1, k2);
        });
    const __m128i K1 = Splat64(k1), K2 = Splat64(k2);
    int i = 0;
    for (; i + 4 <= n; i += 4) Store4(dst + i, Blend4(Load4(src + i), Load4(dst + i), K1, K2, K1, K2));
    for (; i < n; i++) Store1(dst + i, Blend4(Load1(src + i), Load1(dst + i), K1, K2, K1, K2));
}

void TransparenceLutRow_ref(wPixel32* dst, const wPixel32* src, const uint8_t* lut, const uint64_t* table1,
                            const uint64_t* table2, int n) {
    if (OverwritesUnreadSource(dst, src, Bytes(n)))
        return ThroughCopiedSource(dst, src, n, [=](wPixel32* d, const wPixel32* s, int start, int len) {
            TransparenceLutRow_ref(d, s, lut + start, table1, table2, len);
        });
    for (int i = 0; i < n; i++) dst[i] = BlendPixel(src[i], dst[i], table1[lut[i]], table2[lut[i]]);
}

void TransparenceLutRow_sse2(wPixel32* dst, const wPixel32* src, const uint8_t* lut, const uint64_t* table1,
                             const uint64_t* table2, int n) {
    if (OverwritesUnreadSource(dst, src, Bytes(n)))
        return ThroughCopiedSource(dst, src, n, [=](wPixel32* d, const wPixel32* s, int start, int len) {
            TransparenceLutRow_sse2(d, s, lut + start, table1, table2, len);
        });
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint8_t* a = lut + i;
        Store4(dst + i, Blend4(Load4(src + i), Load4(dst + i), Pair(table1, a[0], a[1]), Pair(table2, a[0], a[1]),
                               Pair(table1, a[2], a[3]), Pair(table2, a[2], a[3])));
    }
    for (; i < n; i++) {
        __m128i k1 = Pair(table1, lut[i], lut[i]), k2 = Pair(table2, lut[i], lut[i]);
        Store1(dst + i, Blend4(Load1(src + i), Load1(dst + i), k1, k2, k1, k2));
    }
}

void TransparenceAddsRow_ref(wPixel32* dst, const wPixel32* src, int n, uint64_t k) {
    if (OverwritesUnreadSource(dst, src, Bytes(n)))
        return ThroughCopiedSource(dst, src, n, [=](wPixel32* d, const wPixel32* s, int, int len) {
            TransparenceAddsRow_ref(d, s, len, k);
        });
    for (int i = 0; i < n; i++) {
        uint8_t out[4];
        for (int c = 0; c < 4; c++)
            out[c] = SatAdd(ByteOf(dst[i], c), uint16_t(ByteOf(src[i], c) * Channel(k, c)) >> 8);
        std::memcpy(&dst[i], out, 4);
    }
}

void TransparenceAddsRow_sse2(wPixel32* dst, const wPixel32* src, int n, uint64_t k) {
    if (OverwritesUnreadSource(dst, src, Bytes(n)))
        return ThroughCopiedSource(dst, src, n, [=](wPixel32* d, const wPixel32* s, int, int len) {
            TransparenceAddsRow_sse2(d, s, len, k);
        });
    const __m128i K = Splat64(k);
    int i = 0;
    for (; i + 4 <= n; i += 4) Store4(dst + i, ScaledAdd(Load4(src + i), Load4(dst + i), K));
    for (; i < n; i++) Store1(dst + i, ScaledAdd(Load1(src + i), Load1(dst + i), K));
}

void SpriteRow_ref(wPixel32* dst, const wPixel32* src, const uint8_t* lut, const uint64_t* table, int n,
                   uint8_t level) {
    if (OverwritesUnreadSource(dst, src, Bytes(n)))
        return ThroughCopiedSource(dst, src, n, [=](wPixel32* d, const wPixel32* s, int start, int len) {
            SpriteRow_ref(d, s, lut + start, table, len, level);
        });
    const uint64_t threshold = table[level];
    for (int i = 0; i < n; i++) {
        const uint64_t entry = table[lut[i]];
        uint8_t out[4];
        for (int c = 0; c < 4; c++) {
            bool keep = int8_t(uint8_t(threshold >> (8 * c))) > int8_t(uint8_t(entry >> (8 * c)));
            out[c] = keep ? ByteOf(dst[i], c) : ByteOf(src[i], c);
        }
        std::memcpy(&dst[i], out, 4);
    }
}

void SpriteRow_sse2(wPixel32* dst, const wPixel32* src, const uint8_t* lut, const uint64_t* table, int n,
                    uint8_t level) {
    if (OverwritesUnreadSource(dst, src, Bytes(n)))
        return ThroughCopiedSource(dst, src, n, [=](wPixel32* d, const wPixel32* s, int start, int len) {
            SpriteRow_sse2(d, s, lut + start, table, len, level);
        });
    const __m128i threshold = _mm_set1_epi32(Low32(table, level));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint8_t* a = lut + i;
        __m128i entries = _mm_set_epi32(Low32(table, a[3]), Low32(table, a[2]), Low32(table, a[1]), Low32(table, a[0]));
        Store4(dst + i, Select(_mm_cmpgt_epi8(threshold, entries), Load4(dst + i), Load4(src + i)));
    }
    for (; i < n; i++) {
        __m128i entry = _mm_cvtsi32_si128(Low32(table, lut[i]));
        Store1(dst + i, Select(_mm_cmpgt_epi8(threshold, entry), Load1(dst + i), Load1(src + i)));
    }
}
