#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/wpixel16.h"

// Deterministic random pixels for comparing a kernel's reference and fast forms.
inline uint32_t TestRandom(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state;
}

inline std::vector<wPixel32> RandomPixels(size_t n, uint32_t seed) {
    std::vector<wPixel32> v(n);
    uint32_t s = seed;
    for (auto& p : v) p = wPixel32::FromWord(TestRandom(s));
    return v;
}

// Pixels whose bytes sit near the saturation edges (0, 1, 127, 128, 254, 255) as well as anywhere.
inline std::vector<wPixel32> EdgyPixels(size_t n, uint32_t seed) {
    static const uint8_t edges[] = {0, 1, 127, 128, 254, 255};
    std::vector<wPixel32> v(n);
    uint32_t s = seed;
    for (auto& p : v) {
        uint8_t b[4];
        for (auto& x : b) {
            uint32_t r = TestRandom(s) >> 8;
            x = (r & 1) ? edges[(r >> 1) % 6] : uint8_t(r >> 4);
        }
        std::memcpy(&p, b, 4);
    }
    return v;
}
