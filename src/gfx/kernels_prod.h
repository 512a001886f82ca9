#pragma once
#include "gfx/wpixel16.h"

// d = (d * s) >> 8 on every byte (255 x 255 gives 254); rows may overlap (memmove semantics).
void ProdRow_ref(wPixel32* dst, const wPixel32* src, int n);
void ProdRow_sse2(wPixel32* dst, const wPixel32* src, int n);
inline void ProdRow(wPixel32* dst, const wPixel32* src, int n) { ProdRow_sse2(dst, src, n); }
