#pragma once
#include "gfx/wsurface16.h"

// The demo's name, QUENMARA, in large block letters of molten gold with a blue halo on black:
// 320x64 pixels, saved as the demo's 32-bit TGA (its alpha byte is the letters' coverage).
void DrawTitle(wSurface32& img);
// The alpha byte saved with the title: the brightest of the pixel's three colours.
uint8_t TitleAlpha(wPixel32 p);
