#pragma once
#include <cstdint>

#include "gfx/wpixel16.h"

// Row kernels of the grid mapping. A texel is read from a 256x256 block reached through its pitch:
// row (v >> 8) & 255, column (u >> 8) & 255, so 8.8 coordinates wrap for free. u and v step in
// 32-bit wrapping arithmetic. Each kernel writes n pixels from dst.
struct GridTexture {
    const wPixel32* bits;
    int pitch;
};

inline const wPixel32& Texel(GridTexture t, uint32_t u, uint32_t v) {
    return t.bits[long((v >> 8) & 255) * t.pitch + ((u >> 8) & 255)];
}

// Each byte k of p becomes (p_k * w_k) >> 8, w_k being the k-th 16-bit channel of w.
wPixel32 ScalePixel_ref(wPixel32 p, uint64_t w);
wPixel32 ScalePixel_sse2(wPixel32 p, uint64_t w);
wPixel32 ScalePixel(wPixel32 p, uint64_t w);

// The weight word of brightness i (0 to 255): i in each 16-bit channel.
inline uint64_t LevelWord(unsigned i) { return uint64_t(i) * 0x0001000100010001ull; }

// Plain copy of texels: a gather, no arithmetic worth vectorising.
void MapRow(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du, uint32_t dv);

// Texels darkened by a brightness I that moves by dI per pixel; the index is clamped to 0..255.
void MapRowIntensite_ref(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du,
                         uint32_t dv, int32_t I, int32_t dI);
void MapRowIntensite_sse2(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du,
                          uint32_t dv, int32_t I, int32_t dI);
void MapRowIntensite(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du,
                     uint32_t dv, int32_t I, int32_t dI);

// The 16-pixel cells' rule: I starts as given (the caller clamps it) and moves by dI only while
// the moved value stays above 0; the index is clamped to 0..255.
void MapRow16Intensite_ref(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du,
                           uint32_t dv, int32_t I, int32_t dI);
void MapRow16Intensite_sse2(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v,
                            uint32_t du, uint32_t dv, int32_t I, int32_t dI);
void MapRow16Intensite(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du,
                       uint32_t dv, int32_t I, int32_t dI);
