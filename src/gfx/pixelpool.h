#pragma once
#include <cstddef>
#include <string>
#include "gfx/wpixel16.h"
#include "utils/wbudgets.h"

// Pixel arrays live for the whole process: surfaces share them freely (copies, views) and never
// free them. The pool keeps every array reachable, so leak checkers stay quiet.
namespace pixelpool {
// Larger requests are fatal: the bound of every array a script sizes.
const size_t kMaxPixels = size_t(kMaxArrayBytes) / sizeof(wPixel32);
// Why an image of w x h is refused, for the "at" line of "Image trop grande".
inline std::string TooManyPixels(size_t w, size_t h) {
    return "a " + std::to_string(w) + "x" + std::to_string(h) + " image has " + std::to_string(w * h) +
           " pixels, more than the " + std::to_string(kMaxPixels) + " of a surface";
}
wPixel32* Allocate(size_t count);           // zero-filled
// Frees one array; the engine never calls it, since any copy or view may still point into it.
void Release(wPixel32* pixels);
size_t Live();                               // arrays held by the pool

// For fuzzers and tests only, which build and drop whole scripts by the million: the arrays
// allocated while a Scope lives are freed when it ends, so no surface made in the scope may be
// used after it. An allocation that would take the scope's arrays past its budget (in pixels)
// fails like one the machine refused; so do the other arrays a script sizes (Share). Scopes do
// not nest.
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
    friend class Share;
    size_t budget;
    size_t inUse = 0;
    unsigned long long first;   // serial of the first array allocated in the scope
    unsigned long long id;      // tells this scope from those before it
};

// The part of a Scope's budget that an array outside the pool takes (an 8-bit surface, a particle
// pool), held by the array's owner and given back when the array goes. An 8-bit surface takes its
// pixels, as a 32-bit one does: the budget bounds the pixels a script has the engine fill as much
// as their memory. Without a Scope nothing is taken and everything fits, so the engine's own
// limits alone decide.
class Share {
public:
    Share() = default;
    ~Share() { Give(); }
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    // Gives back what was held, then takes pixels; false when they do not fit, which the owner
    // reports as a failed allocation.
    bool Take(size_t pixels);
    void Give();

private:
    size_t taken = 0;
    unsigned long long scopeId = 0;   // the Scope taken from; a later one owes it nothing
};
// The 32-bit pixels that bytes would fill, rounded up: what another array takes.
inline size_t PixelsOfBytes(size_t bytes) { return bytes / sizeof(wPixel32) + (bytes % sizeof(wPixel32) != 0); }
}
