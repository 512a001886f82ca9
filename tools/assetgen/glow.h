#pragma once
#include "gfx/wsurface16.h"

// A glowing dot for sprite effects (the particle fountain, the turtle): img's size, black at
// the edges, brightest in the middle, warm white. Any square size; 8x8 or 16x16 for particles.
void DrawGlow(wSurface32& img);
