#pragma once
#include "gfx/wsurface16.h"

// A 256x256 texture that repeats seamlessly: a warm plasma with a lattice of bright rings,
// for the grid effects.
void DrawTexture256(wSurface32& img);
