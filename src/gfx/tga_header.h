#pragma once
#include <cstddef>
#include <cstdint>

// The fixed 18-byte header that starts every TGA file, fields as stored (little-endian words).
struct TgaHeader {
    static constexpr size_t kSize = 18;
    unsigned idLength = 0;    // bytes of the identification field after the header
    unsigned mapType = 0;     // 1 when a colour map follows
    unsigned imageType = 0;   // 1 colour-mapped, 2 true colour, 3 grey (uncompressed)
    unsigned mapFirst = 0;
    unsigned mapLength = 0;   // colour-map entries
    unsigned mapDepth = 0;    // bits per colour-map entry
    int width = 0;
    int height = 0;
    int depth = 0;            // bits per pixel
    unsigned descriptor = 0;  // alpha bits, and where the first stored pixel stands (below)

    // Descriptor bit 5: the first stored row is the top one. The readers read every file bottom
    // row first all the same.
    static constexpr unsigned kTopRowFirst = 0x20;

    // False, and the header untouched, when fewer than kSize bytes are given.
    bool Read(const uint8_t* bytes, size_t len) {
        if (!bytes || len < kSize) return false;
        auto word = [bytes](size_t at) { return unsigned(bytes[at]) | unsigned(bytes[at + 1]) << 8; };
        idLength = bytes[0];
        mapType = bytes[1];
        imageType = bytes[2];
        mapFirst = word(3);
        mapLength = word(5);
        mapDepth = bytes[7];
        width = int(word(12));
        height = int(word(14));
        depth = bytes[16];
        descriptor = bytes[17];
        return true;
    }
};
