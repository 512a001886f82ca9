#pragma once
#include "gfx/wsurface16.h"

// A 256x256 cell of light for the second texture of a tiled plate: black with a glowing border.
// A plate cell's two triangles each show a half of it, the second turned half a turn, so the
// borders run along all four sides of every cell.
void DrawCellFrame(wSurface32& img);
