#pragma once
#include <cstddef>
#include "gfx/wpixel16.h"

// Pixel arrays live for the whole process: surfaces share them freely (copies, views) and never
// free them. The pool keeps every array reachable, so leak checkers stay quiet.
namespace pixelpool {
const size_t kMaxPixels = size_t(1) << 28;   // larger requests are fatal
wPixel32* Allocate(size_t count);           // zero-filled
// Frees an array for a test harness that loads millions of images (the fuzzers); the engine
// never calls it, since any copy or view may still point into the array.
void Release(wPixel32* pixels);
}
