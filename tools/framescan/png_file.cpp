/*
 * Writes a 32-bit surface as an uncompressed PNG. SavePng flattens the pixels into RGB scanlines,
 * wraps them in a zlib stream of deflate stored blocks ending with an Adler-32 sum, then emits the
 * signature and the IHDR, IDAT and IEND chunks through Chunk. Chunk frames each chunk with its
 * data length and a CRC-32 from Crc that covers the type and data but not the length. Put32 writes
 * every 32-bit field big-endian.
 */
#include "png_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// Table-driven CRC-32: the table is filled on the first call and kept. Because of the inversions
// before and after, passing a previous result as crc continues it over more bytes.
uint32_t Crc(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; i++) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Put32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(char(v >> s));
}

void Chunk(std::string& out, const char* type, const std::string& data) {
    Put32(out, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    Put32(out, Crc(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
}
}  // namespace

bool SavePng(const wSurface32& s, const char* path) {
    // The raw scanlines: filter byte 0, then r, g, b.
    std::string raw;
    raw.reserve(size_t(s.height) * (1 + 3 * s.width));
    for (int y = 0; y < s.height; y++) {
        raw.push_back(0);
        const wPixel32* row = s.Row(y);
        for (int x = 0; x < s.width; x++) {
            raw.push_back(char(row[x].r));
            raw.push_back(char(row[x].g));
            raw.push_back(char(row[x].b));
        }
    }
    // A zlib stream of stored blocks of at most 65535 bytes.
    std::string z = "\x78\x01";
    // Adler-32 of the uncompressed scanlines, which the zlib stream ends with. a starts at 1, so
    // an empty input sums to 1.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // For a 512 by 256 frame, raw holds 256 × 1537 = 393472 bytes: six full blocks of 65535 and a
    // last one of 262. With no rows, the at == 0 test still writes one empty last block.
    for (size_t at = 0; at < raw.size() || at == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(char(last ? 1 : 0));
        z.push_back(char(n & 0xFF));
        z.push_back(char(n >> 8));
        z.push_back(char(~n & 0xFF));
        z.push_back(char((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        at += n;
        if (last) break;
    }
    Put32(z, (b << 16) | a);

    std::string out = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    Put32(ihdr, uint32_t(s.width));
    Put32(ihdr, uint32_t(s.height));
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);   // 8 bits, RGB, deflate, no filter choice, no interlace
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", "");

    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}
