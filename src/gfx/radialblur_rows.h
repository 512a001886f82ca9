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

// Two successive rows of one pass: row0 toward `toward` with codes0, then row1 toward row0 with
// codes1, exactly as two RadialRow calls. Every pixel waits for the one just replaced beside it;
// the SSE2 form runs row1 one pixel behind row0, so the two rows' chains overlap.
void RadialRowPair_ref(wPixel32* row0, wPixel32* row1, const wPixel32* toward, int dir,
                       const uint8_t* codes0, const uint8_t* codes1, const wRadial::ptt* weights, int n);
void RadialRowPair_sse2(wPixel32* row0, wPixel32* row1, const wPixel32* toward, int dir,
                        const uint8_t* codes0, const uint8_t* codes1, const wRadial::ptt* weights, int n);
void RadialRowPair(wPixel32* row0, wPixel32* row1, const wPixel32* toward, int dir,
                   const uint8_t* codes0, const uint8_t* codes1, const wRadial::ptt* weights, int n);
