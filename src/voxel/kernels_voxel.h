#pragma once
#include <cstdint>

#include "gfx/wpixel16.h"

// Bilinear colour of four map pixels p0 (u, v), p1 (u + 1, v), p2 (u, v + 1), p3 (u + 1, v + 1).
// w holds four groups of four 16-bit weights (one per channel, blue to alpha), one group per
// pixel. Each channel is the sum of the high words of the signed 16-bit products, added with
// unsigned saturation in the order p0, p1, p2, p3, then shifted left by 2 in 16 bits and packed
// to a byte with signed saturation: min(255, 4 * s) for every weight table the landscape builds
// (a uniform 255 comes out as 252).
wPixel32 BilinearColour_ref(const uint16_t* w, wPixel32 p0, wPixel32 p1, wPixel32 p2, wPixel32 p3);
wPixel32 BilinearColour_sse2(const uint16_t* w, wPixel32 p0, wPixel32 p1, wPixel32 p2, wPixel32 p3);
inline wPixel32 BilinearColour(const uint16_t* w, wPixel32 p0, wPixel32 p1, wPixel32 p2, wPixel32 p3) {
    return BilinearColour_sse2(w, p0, p1, p2, p3);
}
