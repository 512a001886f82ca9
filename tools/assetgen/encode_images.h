#pragma once
#include <cstdint>
#include <cstdio>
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

// How a JPEG is coded beyond libjpeg's defaults (a baseline stream of one scan; YCbCr with the
// luma sampled 2x2 and the chroma 1x1): the demo's images use the defaults, the tests vary them.
struct JpegCoding {
    bool progressive = false;
    bool scanPerComponent = false;   // sequential, but each component in a scan of its own
    int lumaH = 0, lumaV = 0;        // the first component's sampling factors (1 to 4; 0: the default)
    int chromaH = 0, chromaV = 0;    // the other components'
    J_COLOR_SPACE stored = JCS_UNKNOWN;   // JCS_CMYK or JCS_YCCK: four samples a pixel, C M Y K
};

// A JPEG of w x h pixels at the given quality: RGB samples (3 bytes a pixel, rows top first),
// grey ones (1 byte) or, for a CMYK or YCCK coding, four.
inline std::vector<uint8_t> EncodeJpeg(int w, int h, const std::vector<uint8_t>& samples, bool grey, int quality,
                                       const JpegCoding& coding = {}) {
    const bool cmyk = coding.stored == JCS_CMYK || coding.stored == JCS_YCCK;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = grey ? 1 : cmyk ? 4 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    if (cmyk) jpeg_set_colorspace(&c, coding.stored);
    jpeg_set_quality(&c, quality, TRUE);
    for (int i = 0; i < c.num_components; i++) {
        const int h = i == 0 ? coding.lumaH : coding.chromaH, v = i == 0 ? coding.lumaV : coding.chromaV;
        if (h) c.comp_info[i].h_samp_factor = h;
        if (v) c.comp_info[i].v_samp_factor = v;
    }
    std::vector<jpeg_scan_info> scans;
    if (coding.progressive) {
        jpeg_simple_progression(&c);
    } else if (coding.scanPerComponent) {
        for (int i = 0; i < c.num_components; i++) {
            jpeg_scan_info scan = {};
            scan.comps_in_scan = 1;
            scan.component_index[0] = i;
            scan.Se = DCTSIZE2 - 1;
            scans.push_back(scan);
        }
        c.scan_info = scans.data();
        c.num_scans = int(scans.size());
    }
    jpeg_start_compress(&c, TRUE);
    const size_t stride = size_t(w) * size_t(c.input_components);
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
