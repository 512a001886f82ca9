#pragma once
#include <cstdint>

// One pixel: bytes in memory order blue, green, red, alpha (0xAARRGGBB as a little-endian word).
struct wPixel32 {
    uint8_t b, g, r, a;

    // Each byte times lum, exact (in double), truncated, low eight bits kept: no clamping.
    wPixel32 operator*(float lum) const;
    uint32_t Word() const;
    static wPixel32 FromWord(uint32_t w);
};
static_assert(sizeof(wPixel32) == 4, "a pixel is one 32-bit word");

wPixel32 wRGB(unsigned char r, unsigned char g, unsigned char b);   // alpha 0
wPixel32 wRGB(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
