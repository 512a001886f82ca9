#pragma once
#include "gfx/wpixel16.h"

// n pixels become color (nothing for n <= 0).
void FillRow_ref(wPixel32* dst, wPixel32 color, int n);
void FillRow_sse2(wPixel32* dst, wPixel32 color, int n);
inline void FillRow(wPixel32* dst, wPixel32 color, int n) { FillRow_sse2(dst, color, n); }
