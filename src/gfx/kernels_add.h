#pragma once
#include <cstdint>

#include "gfx/wpixel16.h"

// Saturating byte additions, d = min(255, d + s) on all four bytes (alpha included).

// One row onto another; rows may overlap (memmove semantics).
void AddsRow_ref(wPixel32* dst, const wPixel32* src, int n);
void AddsRow_sse2(wPixel32* dst, const wPixel32* src, int n);
inline void AddsRow(wPixel32* dst, const wPixel32* src, int n) { AddsRow_sse2(dst, src, n); }

// One colour onto n pixels of a row.
void AddsColorRow_ref(wPixel32* dst, wPixel32 color, int n);
void AddsColorRow_sse2(wPixel32* dst, wPixel32 color, int n);
inline void AddsColorRow(wPixel32* dst, wPixel32 color, int n) { AddsColorRow_sse2(dst, color, n); }

// n pixels down a column: after each pixel dst moves dstStride pixels and src srcStride pixels
// (either may be negative). Nothing for n <= 0.
void AddsColumn_ref(wPixel32* dst, const wPixel32* src, int n, int dstStride, int srcStride);
void AddsColumn_sse2(wPixel32* dst, const wPixel32* src, int n, int dstStride, int srcStride);
inline void AddsColumn(wPixel32* dst, const wPixel32* src, int n, int dstStride, int srcStride) {
    AddsColumn_sse2(dst, src, n, dstStride, srcStride);
}

// A run down a column: n pixels from dst and from src (see AddsColumn).
struct AddsRun {
    wPixel32* dst;
    const wPixel32* src;
    int n;
};

// count runs, each added as AddsColumn with the same strides; no run may write a pixel that
// another run reads or writes. The fast form walks the runs side by side, a pixel of each at a
// time: down a column of a wide surface every row falls into the same few cache sets, and a
// column at a time would lose each line to the next rows before the next column used it.
void AddsColumns_ref(const AddsRun* runs, int count, int dstStride, int srcStride);
void AddsColumns_sse2(const AddsRun* runs, int count, int dstStride, int srcStride);
inline void AddsColumns(const AddsRun* runs, int count, int dstStride, int srcStride) {
    AddsColumns_sse2(runs, count, dstStride, srcStride);
}

// n bytes of an 8-bit row onto another; rows may overlap (memmove semantics).
void AddsBytesRow_ref(uint8_t* dst, const uint8_t* src, int n);
void AddsBytesRow_sse2(uint8_t* dst, const uint8_t* src, int n);
inline void AddsBytesRow(uint8_t* dst, const uint8_t* src, int n) { AddsBytesRow_sse2(dst, src, n); }
