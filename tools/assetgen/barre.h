#pragma once
#include "gfx/wsurface16.h"

// The filament's tube: a shaded metal bar across the frame, img's size (512 wide, a few tens of
// rows high), with bright rings every 64 columns.
void DrawTube(wSurface32& img);
