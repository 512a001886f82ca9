/*
 * Multiplies each of a pixel's four bytes by lum, truncating through FtoI, unclamped.
 */
#include "gfx/wpixel16.h"
#include "utils/ftoi.h"

namespace {
uint8_t Scale(uint8_t v, float lum) { return uint8_t(FtoI(double(v) * double(lum))); }
}

wPixel32 wPixel32::operator*(float lum) const {
    return wPixel32{Scale(b, lum), Scale(g, lum), Scale(r, lum), Scale(a, lum)};
}
