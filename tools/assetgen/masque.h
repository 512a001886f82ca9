#pragma once
#include "gfx/wsurface16.h"

// A 512x256 grey map for the 8-bit surfaces: dark on the left, light on the right, with a
// ragged cloudy edge, so that a sprite threshold or a cross-fade through it sweeps across the
// frame like a burning edge.
void DrawWipeMask(wSurface32& img);
