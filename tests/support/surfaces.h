#pragma once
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
