#include "imagefiles.h"

#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "outfile.h"

namespace {
// The 18-byte header of an uncompressed true-colour TGA whose first stored row is the bottom.
std::vector<uint8_t> TgaHeader(const wSurface32& img, int depth, int alphaBits) {
    std::vector<uint8_t> h(18, 0);
    h[2] = 2;
    h[12] = uint8_t(img.width);
    h[13] = uint8_t(img.width >> 8);
    h[14] = uint8_t(img.height);
    h[15] = uint8_t(img.height >> 8);
    h[16] = uint8_t(depth);
    h[17] = uint8_t(alphaBits);
    return h;
}
}  // namespace

void SaveTga16(const wSurface32& img, const std::string& path) {
    std::vector<uint8_t> out = TgaHeader(img, 16, 0);
    for (int y = img.height - 1; y >= 0; y--)
        for (int x = 0; x < img.width; x++) {
            const wPixel32 p = img.Row(y)[x];
            const unsigned v = unsigned(p.r >> 3) << 10 | unsigned(p.g >> 3) << 5 | unsigned(p.b >> 3);
            out.push_back(uint8_t(v));
            out.push_back(uint8_t(v >> 8));
        }
    WriteWholeFile(path, out.data(), out.size());
}

void SaveTga32(const wSurface32& img, const std::string& path, uint8_t (*alpha)(wPixel32)) {
    std::vector<uint8_t> out = TgaHeader(img, 32, 8);
    for (int y = img.height - 1; y >= 0; y--)
        for (int x = 0; x < img.width; x++) {
            const wPixel32 p = img.Row(y)[x];
            out.insert(out.end(), {p.b, p.g, p.r, alpha(p)});
        }
    WriteWholeFile(path, out.data(), out.size());
}

void SaveJpeg(const wSurface32& img, const std::string& path, int quality) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = JDIMENSION(img.width);
    c.image_height = JDIMENSION(img.height);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<uint8_t> row(size_t(img.width) * 3);
    while (c.next_scanline < c.image_height) {
        const wPixel32* src = img.Row(int(c.next_scanline));
        for (int x = 0; x < img.width; x++) {
            row[size_t(x) * 3] = src[x].r;
            row[size_t(x) * 3 + 1] = src[x].g;
            row[size_t(x) * 3 + 2] = src[x].b;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<uint8_t> bytes(mem, mem + size);
    std::free(mem);
    WriteWholeFile(path, bytes.data(), bytes.size());
}
