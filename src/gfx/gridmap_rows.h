#pragma once
#include <cstdint>

#include "gfx/wpixel16.h"

// Row kernels of the grid mapping. u and v are 8.8 texture coordinates that step in 32-bit
// wrapping arithmetic; each kernel writes n pixels from dst.
//
// A coordinate pair names the flat index (v & maskY) + ((u >> 8) & maskX) (u shifted
// arithmetically) into the texture's width x height pixels taken row after row, whatever its
// pitch. The 16-pixel cells use the masks of a 256x256 texture (255 and 65280): row (v >> 8) & 255,
// rows 256 pixels apart, so 8.8 coordinates wrap for free; the 8-pixel cells use width - 1 and
// (width - 1) * height, which are the same on a 256x256 texture. Scripts rely on that reading of
// other sizes too (a 512x256 picture read with rows 256 pixels apart).
struct GridTexture {
    const wPixel32* bits = nullptr;
    uint32_t maskX = 0, maskY = 0;
    uint32_t count = 0;   // width x height: the indices that name a pixel
    // Set when an index can reach past the pixels or the pixels are not one array (a window
    // view); see MakeGridTexture.
    bool bounded = false;
    int rowShift = 0;           // bounded: row index >> rowShift, column index & columnMask;
    uint32_t columnMask = 0;    // with rowShift < 0, row index / width and column index % width
    int width = 0, pitch = 0;
};

// The reading of a texture through the two masks. A contiguous texture that holds every index
// the masks can make (the 256x256 textures, and any of at least 64K pixels under the 16-pixel
// masks) is read directly. Any other reads through the bounded path: an index past the pixels
// wraps around them (index modulo width x height), so the texture repeats the way the flat reading
// runs on instead of being clamped into a smear, every index that names a pixel still reads that
// pixel, and no read leaves the texture; rows are then reached through the pitch, so a window view
// reads only its own rectangle. A texture without pixels has count 0: nothing may be drawn.
GridTexture MakeGridTexture(const wPixel32* bits, int width, int height, int pitch, uint32_t maskX,
                            uint32_t maskY);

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

// The edges of one cell of the 8-pixel cells with brightness: left (top-left to bottom-left) and
// right (top-right to bottom-right) coordinates and brightness, with their steps per row.
struct CellIntensite {
    int32_t uL, vL, uR, vR, IL, IR;
    int32_t duL, dvL, duR, dvR, dIL, dIR;
};

// m rows of n pixels from dst, rows pitch pixels apart: row y is MapRowIntensite from the left
// edge stepped y times, with steps of (right - left) / 8 (truncated) for u, v and the brightness.
// Every value wraps in 32 bits.
void MapCellIntensite_ref(wPixel32* dst, long pitch, int n, int m, const GridTexture& t, CellIntensite c);
void MapCellIntensite_sse2(wPixel32* dst, long pitch, int n, int m, const GridTexture& t, CellIntensite c);
void MapCellIntensite(wPixel32* dst, long pitch, int n, int m, const GridTexture& t, CellIntensite c);

// The 16-pixel cells' rule: I starts as given (the caller clamps it) and moves by dI only while
// the moved value stays above 0; the index is clamped to 0..255.
void MapRow16Intensite_ref(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du,
                           uint32_t dv, int32_t I, int32_t dI);
void MapRow16Intensite_sse2(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v,
                            uint32_t du, uint32_t dv, int32_t I, int32_t dI);
void MapRow16Intensite(wPixel32* dst, int n, GridTexture t, uint32_t u, uint32_t v, uint32_t du,
                       uint32_t dv, int32_t I, int32_t dI);
