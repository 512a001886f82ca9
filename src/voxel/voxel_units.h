#pragma once
#include <cstdint>

// The landscape's fixed point: map positions and heights in 16.16, one map unit = 65536.
namespace voxunits {

const int kOne = 65536;

// n map units in 16.16; the caller keeps n within what 32 bits hold.
constexpr int FromUnits(int n) { return int(int64_t(n) * kOne); }

// Bilinear value (16.16) inside a map cell from its four corner bytes (0 to 255: heights, or a
// colour channel) and the 8-bit fractions fx, fy of the position inside it.
inline int Bilinear(int h00, int h10, int h01, int h11, int fx, int fy) {
    const int a = h00 * 256 + fx * (h10 - h00);
    const int b = h01 * 256 + fx * (h11 - h01);
    return a * 256 + fy * (b - a);
}

}  // namespace voxunits
