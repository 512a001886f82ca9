#pragma once
#include <cstdint>
#include <cstring>

// Fraction bits of the square roots of the mantissas 1..4 in 256 steps: entries 0-127 cover
// odd exponents (sqrt(2 * (1 + i/128))), entries 128-255 even ones (sqrt(1 + (i-128)/128)).
extern const uint32_t kFastSqrtTable[256];

// Approximate square root of a positive float: halves the exponent and looks the fraction up
// from the lowest exponent bit and the seven highest fraction bits (relative error < 1/256).
// 0 gives a tiny positive number; negative inputs give meaningless values.
inline float fastsqrt(float f) {
    uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    uint32_t bits = ((((w - 0x3F800000u) >> 1) + 0x3F800000u) & 0x7F800000u) |
                    kFastSqrtTable[(w >> 16) & 255u];
    float r;
    std::memcpy(&r, &bits, sizeof r);
    return r;
}
