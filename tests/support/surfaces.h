#pragma once
#include <cstring>

#include "gfx/wsurface16.h"

// Plain surfaces made in memory for tests.

// A w x h surface of one colour.
inline wSurface32 Filled(int w, int h, wPixel32 c) {
    wSurface32 s(w, h);
    s.SetColor(c);
    return s;
}

// A w x h surface of black, alpha 0.
inline wSurface32 Black(int w, int h) { return Filled(w, h, wRGB(0, 0, 0, 0)); }

// Same size and the same bytes in every pixel (views compared row by row).
inline bool SamePixels(const wSurface32& a, const wSurface32& b) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = 0; y < a.height; y++)
        if (std::memcmp(a.Row(y), b.Row(y), size_t(a.width) * 4)) return false;
    return true;
}
