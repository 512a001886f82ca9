#pragma once
#include "gfx/wsurface16.h"

// A 256x256 texture that repeats seamlessly: a warm grained marble of indigo, magenta and gold,
// saved as the demo's JPEG image.
void DrawPhoto(wSurface32& img);
