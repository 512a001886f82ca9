#pragma once
#include "gfx/wsurface16.h"

// The loading image: a 512x256 test card with a dark slot where the progress bar grows
// (columns 183 to 324, rows 201 to 217).
void DrawMire(wSurface32& img);
