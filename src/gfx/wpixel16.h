#pragma once
#include <cstdint>
#include <cstring>

#include "utils/ftoi.h"

// One pixel: bytes in memory order blue, green, red, alpha (0xAARRGGBB as a little-endian word).
struct wPixel32 {
    uint8_t b, g, r, a;

    // Each byte times lum, exact (in double), truncated, low eight bits kept: no clamping.
    // Inline, as the rest: the 3D engine lights a colour per triangle each frame.
    wPixel32 operator*(float lum) const {
        auto scale = [lum](uint8_t v) { return uint8_t(FtoI(double(v) * double(lum))); };
        return wPixel32{scale(b), scale(g), scale(r), scale(a)};
    }
    // Inline: the blurs and the engines build and compare pixels in their inner loops.
    uint32_t Word() const {
        uint32_t w;
        std::memcpy(&w, this, 4);
        return w;
    }
    static wPixel32 FromWord(uint32_t w) {
        wPixel32 p;
        std::memcpy(&p, &w, 4);
        return p;
    }
};
static_assert(sizeof(wPixel32) == 4, "a pixel is one 32-bit word");

inline wPixel32 wRGB(unsigned char r, unsigned char g, unsigned char b) { return wPixel32{b, g, r, 0}; }   // alpha 0
inline wPixel32 wRGB(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    return wPixel32{b, g, r, a};
}
