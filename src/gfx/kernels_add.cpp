/*
 * Saturating per-byte additions of pixels and 8-bit rows, each in a scalar reference form and an
 * SSE2 form meant to give the same bytes. The row forms first check whether writing dst would
 * clobber source bytes not yet read. If so, they hand the work to ThroughCopiedSource with a
 * lambda that reruns the same kernel on the pieces it is given. Otherwise the SSE2 loops take the
 * widest blocks first, then four pixels, then single pixels.
 */
#include "gfx/kernels_add.h"
#include "gfx/kernels_overlap.h"
#include "gfx/sse2_pixels.h"

namespace {
// The sum is taken in int, so 200 + 100 = 300 clamps to 255 instead of wrapping to 44.
inline uint8_t SatAdd(uint8_t a, uint8_t b) { return uint8_t(a + b > 255 ? 255 : a + b); }

inline wPixel32 SatAdd(wPixel32 d, wPixel32 s) {
    return wPixel32{SatAdd(d.b, s.b), SatAdd(d.g, s.g), SatAdd(d.r, s.r), SatAdd(d.a, s.a)};
}

// A negative n gives an empty byte range, so the overlap check passes and the loops do nothing.
size_t Bytes(int n, size_t size) { return n > 0 ? size_t(n) * size : 0; }
}  // namespace

void AddsRow_ref(wPixel32* dst, const wPixel32* src, int n) {
    if (OverwritesUnreadSource(dst, src, Bytes(n, 4)))
        return ThroughCopiedSource(dst, src, n, [](wPixel32* d, const wPixel32* s, int, int len) {
            AddsRow_ref(d, s, len);
        });
    for (int i = 0; i < n; i++) dst[i] = SatAdd(dst[i], src[i]);
}

void AddsRow_sse2(wPixel32* dst, const wPixel32* src, int n) {
    if (OverwritesUnreadSource(dst, src, Bytes(n, 4)))
        return ThroughCopiedSource(dst, src, n, [](wPixel32* d, const wPixel32* s, int, int len) {
            AddsRow_sse2(d, s, len);
        });
    int i = 0;
    // Sixteen pixels (64 bytes) per pass as four independent adds; _mm_adds_epu8 clamps each byte
    // as SatAdd does.
    for (; i + 16 <= n; i += 16) {
        __m128i a = _mm_adds_epu8(Load4(dst + i), Load4(src + i));
        __m128i b = _mm_adds_epu8(Load4(dst + i + 4), Load4(src + i + 4));
        __m128i c = _mm_adds_epu8(Load4(dst + i + 8), Load4(src + i + 8));
        __m128i d = _mm_adds_epu8(Load4(dst + i + 12), Load4(src + i + 12));
        Store4(dst + i, a);
        Store4(dst + i + 4, b);
        Store4(dst + i + 8, c);
        Store4(dst + i + 12, d);
    }
    for (; i + 4 <= n; i += 4) Store4(dst + i, _mm_adds_epu8(Load4(dst + i), Load4(src + i)));
    // The leftover pixels: n = 23 takes 16 in the wide loop, 4 in the next and 3 here.
    for (; i < n; i++) Store1(dst + i, _mm_adds_epu8(Load1(dst + i), Load1(src + i)));
}

void AddsColorRow_ref(wPixel32* dst, wPixel32 color, int n) {
    for (int i = 0; i < n; i++) dst[i] = SatAdd(dst[i], color);
}

void AddsColorRow_sse2(wPixel32* dst, wPixel32 color, int n) {
    // The colour is spread across the vector once and reused for every block.
    const __m128i c = Splat(color);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i a = _mm_adds_epu8(Load4(dst + i), c);
        __m128i b = _mm_adds_epu8(Load4(dst + i + 4), c);
        Store4(dst + i, a);
        Store4(dst + i + 4, b);
    }
    for (; i + 4 <= n; i += 4) Store4(dst + i, _mm_adds_epu8(Load4(dst + i), c));
    for (; i < n; i++) Store1(dst + i, _mm_adds_epu8(Load1(dst + i), c));
}

void AddsColumn_ref(wPixel32* dst, const wPixel32* src, int n, int dstStride, int srcStride) {
    for (int i = 0; i < n; i++, dst += dstStride, src += srcStride) *dst = SatAdd(*dst, *src);
}

void AddsColumn_sse2(wPixel32* dst, const wPixel32* src, int n, int dstStride, int srcStride) {
    for (int i = 0; i < n; i++, dst += dstStride, src += srcStride)
        Store1(dst, _mm_adds_epu8(Load1(dst), Load1(src)));
}

void AddsColumns_ref(const AddsRun* runs, int count, int dstStride, int srcStride) {
    for (int c = 0; c < count; c++) AddsColumn_ref(runs[c].dst, runs[c].src, runs[c].n, dstStride, srcStride);
}

void AddsColumns_sse2(const AddsRun* runs, int count, int dstStride, int srcStride) {
    int most = 0;
    // The longest run sets the number of steps; runs of 3 and 5 pixels have only the second
    // touched at j = 3 and 4.
    for (int c = 0; c < count; c++) most = runs[c].n > most ? runs[c].n : most;
    for (int j = 0; j < most; j++)
        for (int c = 0; c < count; c++) {
            if (j >= runs[c].n) continue;
            // The offset is multiplied in long rather than int.
            wPixel32* d = runs[c].dst + long(j) * dstStride;
            Store1(d, _mm_adds_epu8(Load1(d), Load1(runs[c].src + long(j) * srcStride)));
        }
}

void AddsBytesRow_ref(uint8_t* dst, const uint8_t* src, int n) {
    if (OverwritesUnreadSource(dst, src, Bytes(n, 1)))
        return ThroughCopiedSource(dst, src, n, [](uint8_t* d, const uint8_t* s, int, int len) {
            AddsBytesRow_ref(d, s, len);
        });
    for (int i = 0; i < n; i++) dst[i] = SatAdd(dst[i], src[i]);
}

void AddsBytesRow_sse2(uint8_t* dst, const uint8_t* src, int n) {
    if (OverwritesUnreadSource(dst, src, Bytes(n, 1)))
        return ThroughCopiedSource(dst, src, n, [](uint8_t* d, const uint8_t* s, int, int len) {
            AddsBytesRow_sse2(d, s, len);
        });
    int i = 0;
    // Sixteen bytes per unaligned load; the remaining bytes use the scalar SatAdd.
    for (; i + 16 <= n; i += 16) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(d, s));
    }
    for (; i < n; i++) dst[i] = SatAdd(dst[i], src[i]);
}
