#pragma once
#include <cstdint>

#include "gfx/wsurface16.h"

// The horizontal box blur's pieces. Radii have no upper limit: window sums and columns are kept
// in 64 bits, so any int radius (up to 2^31 - 1) blurs.

// Sums of the red, green and blue bytes of columns x - n to x + n of row y of src; a column
// outside the row counts as color. Costs one step per column of the window inside the row.
void BlurSums(const wSurface32* src, int64_t x, int y, int64_t n, int64_t* r, int64_t* g, int64_t* b,
              wPixel32 color);
// Moves those sums from the window centred on x to the one centred on x + 1.
void BlurSlide(const wSurface32* src, int64_t x, int y, int64_t n, int64_t* r, int64_t* g, int64_t* b,
               wPixel32 color);

// The mean of a window of N columns from its sum s: trunc(s * f), f being 1/N rounded to single
// precision, the product exact, the result's low byte. A sum outside 0 .. N * 256 - 1 (a blur in
// place reads pixels it has already blurred) is held inside it.
class BlurMean {
public:
    explicit BlurMean(int64_t N);
    uint8_t operator()(int64_t s) const;

private:
    uint64_t mantissa_;   // f = mantissa_ / 2^shift_ exactly
    int shift_;
    int64_t last_;        // N * 256 - 1
};

// A script number as a blur radius: truncated toward zero, and a value of 2^31 or more (a huge or
// infinite radius) taken as the largest int radius, where the x86 conversion would give INT32_MIN
// and end the program through the negative-radius check. NaN and negative values stay negative.
int BlurRadius(double value);
