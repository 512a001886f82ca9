/*
 * Plain, masked and two-colour copies onto this surface, each clipped by ClippedBlit and done row
 * by row by a kernel, plus a bounds-checked single pixel.
 */
#include "gfx/cliping.h"
#include "gfx/kernels_copy.h"
#include "gfx/surface8.h"
#include "gfx/wsurface16.h"

#include <cstddef>

void wSurface32::Copy(const wSurface32& src, int _x, int _y) {
    ClippedBlit(*this, src.width, src.height, _x, _y, [&](int y) { return src.Row(y); },
                [](wPixel32* d, const wPixel32* s, int n) { CopyRow(d, s, n); });
}

void wSurface32::Copy(const wSurface32& src, wPixel32 mask, int _x, int _y) {
    ClippedBlit(*this, src.width, src.height, _x, _y, [&](int y) { return src.Row(y); },
                [=](wPixel32* d, const wPixel32* s, int n) { CopyMaskRow(d, s, n, mask); });
}

void wSurface32::Limite(const wSurface8& src, int _x, int _y, wPixel32 c1, wPixel32 c2) {
    // The 8-bit source is src.x by src.y bytes, with rows src.x bytes apart.
    ClippedBlit(*this, src.x, src.y, _x, _y,
                [&](int y) { return static_cast<const uint8_t*>(src.data) + size_t(y) * size_t(src.x); },
                [=](wPixel32* d, const uint8_t* s, int n) { LimiteRow(d, s, n, c1, c2); });
}

void wSurface32::PutPixel(int x, int y, wPixel32 color) {
    // A point outside the surface is ignored.
    if (x >= 0 && x < width && y >= 0 && y < height) Row(y)[x] = color;
}
