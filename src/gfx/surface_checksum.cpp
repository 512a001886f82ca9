/*
 * Hashes the visible pixel words row by row; an empty surface returns the starting value
 * unchanged.
 */
#include "gfx/surface_checksum.h"

uint64_t SurfaceChecksum(const wSurface32& s) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < s.height; y++) {
        const wPixel32* row = s.Row(y);
        for (int x = 0; x < s.width; x++) {
            h ^= row[x].Word();
            h *= 1099511628211ull;
        }
    }
    return h;
}
