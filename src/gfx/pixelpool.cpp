#include "gfx/pixelpool.h"
#include "utils/werreur.h"

#include <new>
#include <unordered_set>

namespace pixelpool {

namespace {
// Never destroyed: arrays must outlive every global surface.
std::unordered_set<wPixel32*>& Arrays() {
    static auto* arrays = new std::unordered_set<wPixel32*>;
    return *arrays;
}
}

wPixel32* Allocate(size_t count) {
    if (count > kMaxPixels) wErreur("wSurface32 : taille trop grande");
    wPixel32* p = new (std::nothrow) wPixel32[count ? count : 1]();
    if (!p) wErreur("wSurface32 : plus de memoire");
    Arrays().insert(p);
    return p;
}

void Release(wPixel32* pixels) {
    if (pixels && Arrays().erase(pixels)) delete[] pixels;
}

}
