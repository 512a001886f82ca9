#pragma once
#include <cstddef>
#include "gfx/wpixel16.h"

// Pixel arrays live for the whole process: surfaces share them freely (copies, views) and never
// free them. The pool keeps every array reachable, so leak checkers stay quiet.
namespace pixelpool {
const size_t kMaxPixels = size_t(1) << 28;   // larger requests are fatal
// The same bound, in bytes, for the other arrays whose size a script chooses (meshes, balls):
// past it the request is refused, whatever the machine has.
const size_t kMaxBytes = kMaxPixels * sizeof(wPixel32);
wPixel32* Allocate(size_t count);           // zero-filled
// Frees one array; the engine never calls it, since any copy or view may still point into it.
void Release(wPixel32* pixels);
size_t Live();                               // arrays held by the pool

// For fuzzers and tests only, which build and drop whole scripts by the million: the arrays
// allocated while a Scope lives are freed when it ends, so no surface made in the scope may be
// used after it. An allocation that would take the scope's arrays past its budget (in pixels)
// fails like one the machine refused. Scopes do not nest.
class Scope {
public:
    explicit Scope(size_t budget = 4 * kMaxPixels);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    size_t InUse() const { return inUse; }   // pixels held by the scope's live arrays

private:
    friend wPixel32* Allocate(size_t);
    friend void Release(wPixel32*);
    size_t budget;
    size_t inUse = 0;
    unsigned long long first;   // serial of the first array allocated in the scope
};
}
