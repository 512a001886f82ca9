#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "gfx/wsurface16.h"

// FNV-1a over the visible pixels of s, row by row (padding beyond the width is left out).
inline uint32_t SurfaceChecksum(const wSurface32& s) {
    uint32_t h = 2166136261u;
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) {
            uint32_t w = s.Row(y)[x].Word();
            for (int k = 0; k < 4; k++) {
                h ^= (w >> (8 * k)) & 0xFF;
                h *= 16777619u;
            }
        }
    return h;
}

// Saves s as <build folder>/fx/<name>.tga, for looking at an effect after a test run.
inline void SaveEffectShot(wSurface32& s, const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(QUENMARA_BINARY_DIR) / "fx";
    std::filesystem::create_directories(dir);
    s.SaveTga((dir / (name + ".tga")).string().c_str());
}

// A soft white dot of size x size on black, brightest in the middle.
inline wSurface32 GlowSprite(int size) {
    wSurface32 s(size, size);
    const double c = (size - 1) / 2.0, r = size / 2.0;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            double d2 = ((x - c) * (x - c) + (y - c) * (y - c)) / (r * r);
            int v = d2 >= 1 ? 0 : int(255 * (1 - d2) * (1 - d2));
            s.Row(y)[x] = wRGB(uint8_t(v), uint8_t(v * 3 / 4), uint8_t(v / 2));
        }
    return s;
}
