#pragma once
#include <cstdint>

#include "gfx/wpixel16.h"

// Blends through 64-bit weight words: four 16-bit channels, blue lowest, as in the tables of
// gfx/transparence.h. Channel arithmetic is that of 16-bit words: products keep their low 16
// bits, sums wrap, then a logical shift right by 8. Source rows may overlap the destination
// (memmove semantics); lut rows hold one level byte per source pixel.

// d = (s * k1 + d * k2) >> 8.
void TransparenceRow_ref(wPixel32* dst, const wPixel32* src, int n, uint64_t k1, uint64_t k2);
void TransparenceRow_sse2(wPixel32* dst, const wPixel32* src, int n, uint64_t k1, uint64_t k2);
inline void TransparenceRow(wPixel32* dst, const wPixel32* src, int n, uint64_t k1, uint64_t k2) {
    TransparenceRow_sse2(dst, src, n, k1, k2);
}

// a = lut byte; d = (s * table1[a] + d * table2[a]) >> 8.
void TransparenceLutRow_ref(wPixel32* dst, const wPixel32* src, const uint8_t* lut, const uint64_t* table1,
                            const uint64_t* table2, int n);
void TransparenceLutRow_sse2(wPixel32* dst, const wPixel32* src, const uint8_t* lut, const uint64_t* table1,
                             const uint64_t* table2, int n);
inline void TransparenceLutRow(wPixel32* dst, const wPixel32* src, const uint8_t* lut, const uint64_t* table1,
                               const uint64_t* table2, int n) {
    TransparenceLutRow_sse2(dst, src, lut, table1, table2, n);
}

// d = min(255, d + ((s * k) >> 8)) per byte.
void TransparenceAddsRow_ref(wPixel32* dst, const wPixel32* src, int n, uint64_t k);
void TransparenceAddsRow_sse2(wPixel32* dst, const wPixel32* src, int n, uint64_t k);
inline void TransparenceAddsRow(wPixel32* dst, const wPixel32* src, int n, uint64_t k) {
    TransparenceAddsRow_sse2(dst, src, n, k);
}

// Per byte k of a pixel: keep d when byte k of table[level] is greater than byte k of
// table[lut byte] as signed bytes, else take s. With the biased table this copies the source
// pixel exactly where its lut byte is at least level.
void SpriteRow_ref(wPixel32* dst, const wPixel32* src, const uint8_t* lut, const uint64_t* table, int n,
                   uint8_t level);
void SpriteRow_sse2(wPixel32* dst, const wPixel32* src, const uint8_t* lut, const uint64_t* table, int n,
                    uint8_t level);
inline void SpriteRow(wPixel32* dst, const wPixel32* src, const uint8_t* lut, const uint64_t* table, int n,
                      uint8_t level) {
    SpriteRow_sse2(dst, src, lut, table, n, level);
}
