#pragma once
#include "gfx/wpixel16.h"

// A vertical gradient two pixels wide: n pixels from c1 toward c2, each written at dst and
// dst + 1, dst then moving pitch pixels (negative pitches draw upward). The factor
// S = trunc(f * 65536) mod 65536 sets the step 2 * floor((c2 - c1) * S / 512) per channel on
// 16-bit accumulators that start at 256 * c1 and wrap. Nothing for n <= 0.
void GradientColumn_ref(wPixel32* dst, wPixel32 c1, wPixel32 c2, int n, int pitch, float f);
void GradientColumn_sse2(wPixel32* dst, wPixel32 c1, wPixel32 c2, int n, int pitch, float f);
inline void GradientColumn(wPixel32* dst, wPixel32 c1, wPixel32 c2, int n, int pitch, float f) {
    GradientColumn_sse2(dst, c1, c2, n, pitch, f);
}

// The same with S = 65530 / n.
void GradientColumnByCount(wPixel32* dst, wPixel32 c1, wPixel32 c2, int n, int pitch);
