#pragma once
#include <cstdint>

#include "gfx/wsurface16.h"

// Small painting helpers shared by the generated images.

// A channel value clamped to 0..255 and truncated.
inline uint8_t Byte(double v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : int(v)); }

// The colour a fraction t (clamped to 0..1) of the way from a to b.
inline wPixel32 Mix(wPixel32 a, wPixel32 b, double t) {
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return wRGB(Byte(a.r + (b.r - a.r) * t), Byte(a.g + (b.g - a.g) * t), Byte(a.b + (b.b - a.b) * t));
}

// Lattice value noise that tiles over `size` pixels: `cells` lattice cells across, values 0..1,
// the same in every run and on every platform.
double TiledNoise(int px, int py, int size, int cells, uint32_t seed);

// Octaves of TiledNoise from `cells` cells up, each half as strong as the one before; 0..1.
double TiledFractal(int x, int y, int size, int cells, int octaves, uint32_t seed);
