#pragma once
#include "gfx/wsurface16.h"

// A 512x256 grey map for the 8-bit surfaces: dark on the left, light on the right, with a
// ragged cloudy edge, so that a sprite threshold or a cross-fade through it sweeps across the
// frame like a burning edge.
void DrawWipeMask(wSurface32& img);

// A 512x128 grey band for the voxel flight's horizon haze, laid 56 rows down the frame:
// opaque across its rows 50 to 86, over the sky's straight lower edge and the black that the
// landscape's fog and gap fill leave below it; above, ragged wisps rise into the sky, and
// below it fades out by row 112 as the fogged distance gives way to the land's own colours.
void DrawHazeMask(wSurface32& img);
