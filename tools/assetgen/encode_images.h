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
