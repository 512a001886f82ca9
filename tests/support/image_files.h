#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

// Image files made in memory for tests.

// An uncompressed TGA: the 18-byte header, then the given pixel bytes as they stand.
inline std::vector<uint8_t> MakeTga(int w, int h, int depth, const std::vector<uint8_t>& data,
                                    uint8_t descriptor = 0) {
    std::vector<uint8_t> out(18, 0);
    out[2] = 2;
    out[12] = uint8_t(w);
    out[13] = uint8_t(w >> 8);
    out[14] = uint8_t(h);
    out[15] = uint8_t(h >> 8);
    out[16] = uint8_t(depth);
    out[17] = descriptor;
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A baseline JPEG of w x h pixels, RGB (3 bytes a pixel, rows top first) or grey (1 byte).
inline std::vector<uint8_t> MakeJpeg(int w, int h, const std::vector<uint8_t>& samples,
                                     bool grey = false) {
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
    jpeg_set_quality(&c, 90, TRUE);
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
