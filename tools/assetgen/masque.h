#pragma once
#include "gfx/wsurface16.h"

// A 512x256 grey map for the 8-bit surfaces: dark on the left, light on the right, with a
// ragged cloudy edge, so that a sprite threshold or a cross-fade through it sweeps across the
// frame like a burning edge.
void DrawWipeMask(wSurface32& img);

// A 512x96 grey band for the voxel flight's horizon haze, laid 88 rows down the frame: opaque
// across its rows 33 to 54, where the sky's lowest rows meet the black that the landscape's
// fog and gap fill leave, rising smoothly from row 8 and fading out by row 80 as the fogged
// distance gives way to the land's own colours.
void DrawHazeMask(wSurface32& img);
