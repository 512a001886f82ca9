#pragma once
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// Image files made in memory: the generator writes the demo's images with these, and the tests
// make their fixtures with them.

// The 18-byte header of an uncompressed true-colour TGA (image type 2).
inline std::vector<uint8_t> TgaHeaderBytes(int w, int h, int depth, uint8_t descriptor) {
    std::vector<uint8_t> out(18, 0);
    out[2] = 2;
    out[12] = uint8_t(w);
    out[13] = uint8_t(w >> 8);
    out[14] = uint8_t(h);
    out[15] = uint8_t(h >> 8);
    out[16] = uint8_t(depth);
    out[17] = descriptor;
    return out;
}

// A baseline JPEG of w x h pixels at the given quality: RGB samples (3 bytes a pixel, rows top
// first) or grey ones (1 byte).
inline std::vector<uint8_t> EncodeJpeg(int w, int h, const std::vector<uint8_t>& samples, bool grey, int quality) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = grey ? 1 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    const size_t stride = size_t(w) * (grey ? 1 : 3);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + stride * c.next_scanline);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<uint8_t> out(mem, mem + size);
    std::free(mem);
    return out;
}

// A 24-bit BMP of w x h pixels, all black: the 54-byte header, then rows bottom first, each
// padded to four bytes. Pixel (x, y) is at BmpPixel's offset (blue, green, red).
inline int BmpStride(int w) { return (w * 3 + 3) & ~3; }
inline size_t BmpPixel(int w, int h, int x, int y) { return size_t(54 + (h - 1 - y) * BmpStride(w) + x * 3); }
inline std::vector<uint8_t> BlankBmp(int w, int h) {
    const uint32_t size = uint32_t(54 + BmpStride(w) * h);
    std::vector<uint8_t> out(size, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; k++) out[at + size_t(k)] = uint8_t(v >> (8 * k));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    out[26] = 1;
    out[28] = 24;
    return out;
}
