#pragma once
#include <cstdint>

// Blend tables read by the blending kernels. Entry i of tabLevel holds i in each of four 16-bit
// channels (blue, green, red, alpha from the lowest), entry i of tabInvLevel holds 255 - i (the
// two weights add up to 255, not 256), and entry i of tabSigned holds i XOR 0x80 in all eight
// bytes, so a signed byte comparison of two entries orders them like the unsigned levels.
class wTransparence {
public:
    wTransparence();
    ~wTransparence() = default;
    wTransparence(const wTransparence&) = delete;
    wTransparence& operator=(const wTransparence&) = delete;

    // The tables are compile-time constants: no global may see them half built.
    const uint64_t* tabLevel;
    const uint64_t* tabInvLevel;
    const uint64_t* tabSigned;
};

// Four bytes zero-extended to 16-bit channels, blue lowest (a weight in pixel order).
constexpr uint64_t Calcl(unsigned char _r, unsigned char _g, unsigned char _b, unsigned char _a) {
    return uint64_t(_b) | uint64_t(_g) << 16 | uint64_t(_r) << 32 | uint64_t(_a) << 48;
}

// Four 16-bit channels, each with _levelL in its low byte and _levelH in its high byte.
constexpr uint64_t Calclh(unsigned char _levelL, unsigned char _levelH) {
    return 0x0001000100010001ull * (uint64_t(_levelL) | uint64_t(_levelH) << 8);
}

extern wTransparence transparence;
