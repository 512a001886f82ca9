#include "gfx/kernels_blend.h"
#include "gfx/kernels_overlap.h"
#include "gfx/sse2_pixels.h"
#include "gfx/transparence.h"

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

// The SSE2 forms split each 16-bit lane into its even byte (blue, red) and its odd byte (green,
// alpha) with masks and shifts instead of unpacking, so both halves stay in one register and the
// results need no packing. A weight vector holds, per pixel, two words: the weight of the even (or
// odd) byte of the pixel's low word, then that of its high word.
struct Weights {
    __m128i even, odd;
};

// Channels 0 and 2 (or 1 and 3) of a 64-bit weight word, in every pixel.
inline Weights SplitWeights(uint64_t k) {
    return {_mm_set1_epi32(int32_t(uint32_t(Channel(k, 0)) | uint32_t(Channel(k, 2)) << 16)),
            _mm_set1_epi32(int32_t(uint32_t(Channel(k, 1)) | uint32_t(Channel(k, 3)) << 16))};
}

// (s * k1 + d * k2) >> 8 per byte, 16-bit products and sum wrapping as the words do.
inline __m128i Blend4(__m128i s, __m128i d, const Weights& k1, const Weights& k2, __m128i lowBytes) {
    __m128i even = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(s, lowBytes), k1.even),
                                 _mm_mullo_epi16(_mm_and_si128(d, lowBytes), k2.even));
    __m128i odd = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(s, 8), k1.odd),
                                _mm_mullo_epi16(_mm_srli_epi16(d, 8), k2.odd));
    return _mm_or_si128(_mm_srli_epi16(even, 8), _mm_andnot_si128(lowBytes, odd));
}

// The same with one weight for all four bytes of a pixel, a word per byte lane.
inline __m128i BlendLevels(__m128i s, __m128i d, __m128i k1, __m128i k2, __m128i lowBytes) {
    return Blend4(s, d, Weights{k1, k1}, Weights{k2, k2}, lowBytes);
}

// min(255, d + ((s * k) >> 8)) per byte.
inline __m128i ScaledAdd(__m128i s, __m128i d, const Weights& k, __m128i lowBytes) {
    __m128i even = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(s, lowBytes), k.even), 8);
    __m128i odd = _mm_andnot_si128(lowBytes, _mm_mullo_epi16(_mm_srli_epi16(s, 8), k.odd));
    return _mm_adds_epu8(d, _mm_or_si128(even, odd));
}

// The one-pixel form of the table-driven blend: the pixel's weights from the tables.
inline __m128i BlendFromTables(__m128i s, __m128i d, uint64_t k1, uint64_t k2, __m128i lowBytes) {
    return Blend4(s, d, SplitWeights(k1), SplitWeights(k2), lowBytes);
}

// The blend tables of wTransparence, whose entries the fast paths build from the level bytes.
const wTransparence& StandardTables() {
    static const wTransparence tables;
    return tables;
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
    const Weights K1 = SplitWeights(k1), K2 = SplitWeights(k2);
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // Everything is read before anything is written: a source just ahead of dst stays intact.
        __m128i s0 = Load4(src + i), s1 = Load4(src + i + 4);
        __m128i d0 = Load4(dst + i), d1 = Load4(dst + i + 4);
        Store4(dst + i, Blend4(s0, d0, K1, K2, lowBytes));
        Store4(dst + i + 4, Blend4(s1, d1, K1, K2, lowBytes));
    }
    for (; i + 4 <= n; i += 4) Store4(dst + i, Blend4(Load4(src + i), Load4(dst + i), K1, K2, lowBytes));
    for (; i < n; i++) Store1(dst + i, Blend4(Load1(src + i), Load1(dst + i), K1, K2, lowBytes));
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
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    int i = 0;
    const wTransparence& standard = StandardTables();
    if (table1 == standard.tabLevel && table2 == standard.tabInvLevel) {
        // Entry a of these tables is a, and 255 - a, in every channel: the weights come from the
        // level bytes themselves, two words per pixel, without looking anything up.
        const __m128i zero = _mm_setzero_si128(), max = _mm_set1_epi16(255);
        for (; i + 8 <= n; i += 8) {
            __m128i levels = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lut + i)), zero);
            __m128i a0 = _mm_unpacklo_epi16(levels, levels), a1 = _mm_unpackhi_epi16(levels, levels);
            __m128i s0 = Load4(src + i), s1 = Load4(src + i + 4);
            __m128i d0 = Load4(dst + i), d1 = Load4(dst + i + 4);
            Store4(dst + i, BlendLevels(s0, d0, a0, _mm_sub_epi16(max, a0), lowBytes));
            Store4(dst + i + 4, BlendLevels(s1, d1, a1, _mm_sub_epi16(max, a1), lowBytes));
        }
    }
    for (; i < n; i++)
        Store1(dst + i, BlendFromTables(Load1(src + i), Load1(dst + i), table1[lut[i]], table2[lut[i]], lowBytes));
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
    const Weights K = SplitWeights(k);
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i s0 = Load4(src + i), s1 = Load4(src + i + 4);
        // Black adds nothing: a layer of light is mostly black around what it lights.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(s0, s1), _mm_setzero_si128())) == 0xFFFF) continue;
        __m128i d0 = Load4(dst + i), d1 = Load4(dst + i + 4);
        Store4(dst + i, ScaledAdd(s0, d0, K, lowBytes));
        Store4(dst + i + 4, ScaledAdd(s1, d1, K, lowBytes));
    }
    for (; i + 4 <= n; i += 4) Store4(dst + i, ScaledAdd(Load4(src + i), Load4(dst + i), K, lowBytes));
    for (; i < n; i++) Store1(dst + i, ScaledAdd(Load1(src + i), Load1(dst + i), K, lowBytes));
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
    int i = 0;
    if (table == StandardTables().tabSigned) {
        // Entry a of this table is a XOR 0x80 in every byte, so the comparison keeps d exactly
        // where the level byte is below level: sixteen level bytes compared at once, each mask
        // byte then widened to its pixel.
        const __m128i bias = _mm_set1_epi8(char(0x80)), limit = _mm_set1_epi8(char(level ^ 0x80));
        for (; i + 16 <= n; i += 16) {
            __m128i levels = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lut + i)), bias);
            __m128i keep = _mm_cmpgt_epi8(limit, levels);
            __m128i k01 = _mm_unpacklo_epi8(keep, keep), k23 = _mm_unpackhi_epi8(keep, keep);
            // Plain variables, not arrays: arrays of vectors end up on the stack at -O2.
            __m128i s0 = Load4(src + i), s1 = Load4(src + i + 4), s2 = Load4(src + i + 8), s3 = Load4(src + i + 12);
            __m128i d0 = Load4(dst + i), d1 = Load4(dst + i + 4), d2 = Load4(dst + i + 8), d3 = Load4(dst + i + 12);
            Store4(dst + i, Select(_mm_unpacklo_epi16(k01, k01), d0, s0));
            Store4(dst + i + 4, Select(_mm_unpackhi_epi16(k01, k01), d1, s1));
            Store4(dst + i + 8, Select(_mm_unpacklo_epi16(k23, k23), d2, s2));
            Store4(dst + i + 12, Select(_mm_unpackhi_epi16(k23, k23), d3, s3));
        }
    }
    const __m128i threshold = _mm_set1_epi32(Low32(table, level));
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
