/*
 * Row copies, each as a scalar reference and an SSE2 form: a plain copy, a copy that skips a key
 * colour, and two-colour writes chosen by level band. OverwritesUnreadSource finds the one overlap
 * that a forward pass would spoil. In that case CopyRow_sse2 runs back to front, and the keyed
 * copies go through ThroughCopiedSource, which feeds them copied source chunks taken from the end.
 */
#include "gfx/kernels_copy.h"
#include "gfx/kernels_overlap.h"
#include "gfx/sse2_pixels.h"

void CopyRow_ref(wPixel32* dst, const wPixel32* src, int n) {
    if (n > 0) std::memmove(dst, src, size_t(n) * 4);
}

void CopyRow_sse2(wPixel32* dst, const wPixel32* src, int n) {
    if (n <= 0) return;
    // Example: with dst = src + 1 and n = 3, a forward pass writes dst[0] = src[0] onto src[1]
    // before src[1] has been read.
    if (OverwritesUnreadSource(dst, src, size_t(n) * 4)) {
        // Back to front, each block read before it is written.
        int i = n;
        // All four loads of a block come before its stores. The unread pixels to its left lie
        // below dst + i - 16, so these stores never reach them.
        for (; i >= 16; i -= 16) {
            __m128i a = Load4(src + i - 16), b = Load4(src + i - 12);
            __m128i c = Load4(src + i - 8), d = Load4(src + i - 4);
            Store4(dst + i - 4, d);
            Store4(dst + i - 8, c);
            Store4(dst + i - 12, b);
            Store4(dst + i - 16, a);
        }
        for (; i > 0; i--) Store1(dst + i - 1, Load1(src + i - 1));
        return;
    }
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        __m128i a = Load4(src + i), b = Load4(src + i + 4);
        __m128i c = Load4(src + i + 8), d = Load4(src + i + 12);
        Store4(dst + i, a);
        Store4(dst + i + 4, b);
        Store4(dst + i + 8, c);
        Store4(dst + i + 12, d);
    }
    for (; i + 4 <= n; i += 4) Store4(dst + i, Load4(src + i));
    for (; i < n; i++) Store1(dst + i, Load1(src + i));
}

void CopyMaskRow_ref(wPixel32* dst, const wPixel32* src, int n, wPixel32 mask) {
    // The copied chunk never overlaps dst, so each recursive call takes the plain path below. A
    // negative n is clamped to a size of 0.
    if (OverwritesUnreadSource(dst, src, size_t(n > 0 ? n : 0) * 4))
        return ThroughCopiedSource(dst, src, n, [&](wPixel32* d, const wPixel32* s, int, int len) {
            CopyMaskRow_ref(d, s, len, mask);
        });
    // The whole word is compared, alpha included, so a pixel that differs from mask only in alpha
    // is copied.
    uint32_t key = mask.Word();
    for (int i = 0; i < n; i++)
        if (src[i].Word() != key) dst[i] = src[i];
}

namespace {
inline __m128i KeyedCopy(__m128i d, __m128i s, __m128i key) {
    __m128i keep = _mm_cmpeq_epi32(s, key);
    return _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, s));
}
}  // namespace

void CopyMaskRow_sse2(wPixel32* dst, const wPixel32* src, int n, wPixel32 mask) {
    if (OverwritesUnreadSource(dst, src, size_t(n > 0 ? n : 0) * 4))
        return ThroughCopiedSource(dst, src, n, [&](wPixel32* d, const wPixel32* s, int, int len) {
            CopyMaskRow_sse2(d, s, len, mask);
        });
    __m128i key = Splat(mask);
    int i = 0;
    for (; i + 4 <= n; i += 4) Store4(dst + i, KeyedCopy(Load4(dst + i), Load4(src + i), key));
    for (; i < n; i++) Store1(dst + i, KeyedCopy(Load1(dst + i), Load1(src + i), key));
}

void LimiteRow_ref(wPixel32* dst, const uint8_t* src, int n, wPixel32 c1, wPixel32 c2) {
    for (int i = 0; i < n; i++) {
        int v = src[i];
        // Both bounds are exclusive: levels 64, 90, 20 and 30 keep the pixel.
        if (v > 64 && v < 90)
            dst[i] = c1;
        else if (v > 20 && v < 30)
            dst[i] = c2;
    }
}

namespace {
// v holds one level per 32-bit lane.
inline __m128i Bands(__m128i d, __m128i v, __m128i c1, __m128i c2) {
    // Signed compares are exact on zero-extended levels of 0 to 255. The bands are disjoint, so
    // the OR yields c1, c2 or the kept pixel.
    __m128i in1 = _mm_and_si128(_mm_cmpgt_epi32(v, _mm_set1_epi32(64)), _mm_cmplt_epi32(v, _mm_set1_epi32(90)));
    __m128i in2 = _mm_and_si128(_mm_cmpgt_epi32(v, _mm_set1_epi32(20)), _mm_cmplt_epi32(v, _mm_set1_epi32(30)));
    __m128i kept = _mm_andnot_si128(_mm_or_si128(in1, in2), d);
    return _mm_or_si128(kept, _mm_or_si128(_mm_and_si128(in1, c1), _mm_and_si128(in2, c2)));
}
}  // namespace

void LimiteRow_sse2(wPixel32* dst, const uint8_t* src, int n, wPixel32 c1, wPixel32 c2) {
    const __m128i zero = _mm_setzero_si128(), k1 = Splat(c1), k2 = Splat(c2);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        int32_t bytes;
        // memcpy reads four level bytes with no alignment demand. The two unpacks widen them with
        // zeros to one per 32-bit lane, lowest byte in lane 0.
        std::memcpy(&bytes, src + i, 4);
        __m128i v = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero), zero);
        Store4(dst + i, Bands(Load4(dst + i), v, k1, k2));
    }
    for (; i < n; i++) Store1(dst + i, Bands(Load1(dst + i), _mm_cvtsi32_si128(src[i]), k1, k2));
}
