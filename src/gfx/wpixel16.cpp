#include "gfx/wpixel16.h"
#include "utils/ftoi.h"

#include <cstring>

namespace {
uint8_t Scale(uint8_t v, float lum) { return uint8_t(FtoI(double(v) * double(lum))); }
}

wPixel32 wPixel32::operator*(float lum) const {
    return wPixel32{Scale(b, lum), Scale(g, lum), Scale(r, lum), Scale(a, lum)};
}

uint32_t wPixel32::Word() const {
    uint32_t w;
    std::memcpy(&w, this, 4);
    return w;
}

wPixel32 wPixel32::FromWord(uint32_t w) {
    wPixel32 p;
    std::memcpy(&p, &w, 4);
    return p;
}

wPixel32 wRGB(unsigned char r, unsigned char g, unsigned char b) { return wPixel32{b, g, r, 0}; }

wPixel32 wRGB(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    return wPixel32{b, g, r, a};
}
