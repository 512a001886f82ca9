#pragma once
#include "gfx/wsurface16.h"

// Radii above this draw nothing: the division table would not fit in memory (the window sums
// mostly border colour long before).
constexpr int kMaxBlurRadius = 65535;

// Sums of the red, green and blue bytes of columns x - n to x + n of row y of src; a column
// outside the row counts as color.
void BlurSums(wSurface32* src, int x, int y, int n, int* r, int* g, int* b, wPixel32 color);
// Moves those sums from the window centred on x to the one centred on x + 1.
void BlurSlide(wSurface32* src, int x, int y, int n, int* r, int* g, int* b, wPixel32 color);
