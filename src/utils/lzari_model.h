#pragma once
#include <cstdint>

// The coding model shared by the LZARI decoder and encoder (the classic 1989 format): an LZSS
// ring of 4096 bytes with matches of 3 to 60 bytes, and an arithmetic coder of 17-bit precision
// with an adaptive model of 314 characters and a fixed model of 4096 match positions.
namespace lzari {

const int kRingSize = 4096;                              // N
const int kMaxMatch = 60;                                // F
const int kThreshold = 2;                                // a match is at least 3 bytes
const int kCharCount = 256 - kThreshold + kMaxMatch;     // 314 characters
const int kRingStart = kRingSize - kMaxMatch;            // first byte written: position 4036

const uint32_t kQ1 = 1u << 15;
const uint32_t kQ2 = 2 * kQ1;
const uint32_t kQ3 = 3 * kQ1;
const uint32_t kQ4 = 4 * kQ1;
const uint32_t kMaxCum = kQ1 - 1;                        // rescale once the total reaches this

// Symbols 1..314 in order of decreasing frequency; symCum[s-1]..symCum[s] is symbol s's share,
// so symCum[0] is the total. Index 0 of symFreq is a sentinel of frequency 0.
struct Model {
    int charToSym[kCharCount];
    int symToChar[kCharCount + 1];
    uint32_t symFreq[kCharCount + 1];
    uint32_t symCum[kCharCount + 1];
    uint32_t positionCum[kRingSize + 1];

    void Start();
    void Update(int sym);
};

}
