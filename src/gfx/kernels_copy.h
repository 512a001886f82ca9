#pragma once
#include <cstdint>

#include "gfx/wpixel16.h"

// Plain copies of one row: n pixels, no clipping, rows may overlap (memmove semantics).

// dst = src.
void CopyRow_ref(wPixel32* dst, const wPixel32* src, int n);
void CopyRow_sse2(wPixel32* dst, const wPixel32* src, int n);
inline void CopyRow(wPixel32* dst, const wPixel32* src, int n) { CopyRow_sse2(dst, src, n); }

// dst = src, except where src equals mask as one 32-bit word (alpha included).
void CopyMaskRow_ref(wPixel32* dst, const wPixel32* src, int n, wPixel32 mask);
void CopyMaskRow_sse2(wPixel32* dst, const wPixel32* src, int n, wPixel32 mask);
inline void CopyMaskRow(wPixel32* dst, const wPixel32* src, int n, wPixel32 mask) {
    CopyMaskRow_sse2(dst, src, n, mask);
}

// v = src byte: 64 < v < 90 writes c1, 20 < v < 30 writes c2, other pixels are kept.
void LimiteRow_ref(wPixel32* dst, const uint8_t* src, int n, wPixel32 c1, wPixel32 c2);
void LimiteRow_sse2(wPixel32* dst, const uint8_t* src, int n, wPixel32 c1, wPixel32 c2);
inline void LimiteRow(wPixel32* dst, const uint8_t* src, int n, wPixel32 c1, wPixel32 c2) {
    LimiteRow_sse2(dst, src, n, c1, c2);
}
