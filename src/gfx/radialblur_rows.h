#pragma once
#include <cstdint>

#include "gfx/radial.h"
#include "gfx/wpixel16.h"

// One row of a radial blur pass, in place: n pixels starting at row[0] and going in direction dir
// (+1 or -1), away from the centre. Pixel k blends, with the weight set of codes[k], itself, its
// horizontal neighbour row[(k - 1) * dir] (already replaced), its vertical neighbour toward[k * dir]
// (the row nearer the centre) and the diagonal toward[(k - 1) * dir]. Per 16-bit channel the
// products keep their low 16 bits and are summed with unsigned saturation, then shifted by 8.
void RadialRow_ref(wPixel32* row, const wPixel32* toward, int dir, const uint8_t* codes,
                   const wRadial::ptt* weights, int n);
void RadialRow_sse2(wPixel32* row, const wPixel32* toward, int dir, const uint8_t* codes,
                    const wRadial::ptt* weights, int n);
void RadialRow(wPixel32* row, const wPixel32* toward, int dir, const uint8_t* codes,
               const wRadial::ptt* weights, int n);
