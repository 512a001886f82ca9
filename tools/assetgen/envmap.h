#pragma once
#include "gfx/wsurface16.h"

// A 256x256 environment map for reflective 3D surfaces: pearl light where a surface faces the
// camera (the middle of the map), deepening through blue and violet toward the silhouette
// (the border) with a warm rim, and a soft window of light up and to the left. The 3D engine
// reads it at 128 + 256 x the normal's x and y and wraps beyond, so every term repeats over
// 256 pixels; neighbouring facets read neighbouring colours, so faceted shapes look smooth.
void DrawEnvMap(wSurface32& img);
