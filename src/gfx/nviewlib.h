#pragma once
#include <cstdint>

class wSurface32;

// The optional image library of bitmap reading is built in, so binding it always succeeds.
void InitNViewLib();
void KillNViewLib();

// Converts width x height pixels (rows top first, unpadded) of bpp 32 (blue, green, red,
// unused), 24 (blue, green, red) or 16 (5:6:5) into surface, alpha 0; other depths convert
// nothing.
void ConvertBitmapPixels(const uint8_t* pixels, int width, int height, int bpp,
                         wSurface32& surface);
