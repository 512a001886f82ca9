#pragma once
#include <cstdint>

#include "gfx/wsurface16.h"

// The checksum of a frame, for the tests, the headless player and recorded runs: FNV-1a 64
// over each visible pixel's 32-bit word (wPixel32::Word()), rows top to bottom through the
// pitch, so the padding beyond the width and anything outside a window is left out.
uint64_t SurfaceChecksum(const wSurface32& s);
