#pragma once
#include <cstdint>

#include "utils/crand.h"

// The steps of the landscape's random height field, on 512 x 512 heights stored row after row.
// Columns wrap (the map wraps modulo 512); rows 0 and 511 are the border rows. Every pass works
// in place, row by row from the top and left to right within a row, so a height already sees
// its upper and left neighbours smoothed by the same pass.
namespace voxmap {

const int kSize = 512;

// Each height = the next draw modulo 255 (0 to 254), row by row. The draws are the random
// generator's; a test hands in draws of its own.
void RandomHeights(uint8_t* h, int (*draw)() = CRand);
// One pass over the border rows: (left + 2 x self + right) / 4.
void SmoothBorderRows(uint8_t* h);
// One pass over rows 1 to 510: (up + left + 2 x self + right + down) / 6.
void SmoothInside(uint8_t* h);
// Each height times 1.3, truncated, at most 255.
void Raise(uint8_t* h);

// The whole field: random heights, five border passes, five inside passes, raised.
void RandomField(uint8_t* h, int (*draw)() = CRand);

}  // namespace voxmap
