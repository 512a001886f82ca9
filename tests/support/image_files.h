#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "../../tools/assetgen/encode_images.h"

// Image files made in memory for tests.

// An uncompressed TGA: the 18-byte header, then the given pixel bytes as they stand.
inline std::vector<uint8_t> MakeTga(int w, int h, int depth, const std::vector<uint8_t>& data,
                                    uint8_t descriptor = 0) {
    std::vector<uint8_t> out = TgaHeaderBytes(w, h, depth, descriptor);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A baseline JPEG of w x h pixels, RGB (3 bytes a pixel, rows top first) or grey (1 byte).
inline std::vector<uint8_t> MakeJpeg(int w, int h, const std::vector<uint8_t>& samples,
                                     bool grey = false) {
    return EncodeJpeg(w, h, samples, grey, 90);
}
