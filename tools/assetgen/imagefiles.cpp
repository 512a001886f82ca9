/*
 * Writes a wSurface32 as an uncompressed 16- or 32-bit TGA or as a colour JPEG. Each writer builds
 * the whole file in memory and then hands it to WriteWholeFile. The TGA writers emit rows from the
 * bottom up to match the header's origin.
 */
#include "imagefiles.h"

#include <vector>

#include "encode_images.h"
#include "outfile.h"

namespace {
// The header of an uncompressed true-colour TGA whose first stored row is the bottom.
std::vector<uint8_t> TgaHeader(const wSurface32& img, int depth, int alphaBits) {
    // alphaBits goes into the descriptor byte, whose low bits count the alpha bits; bit 5, the
    // top-left origin flag, stays clear.
    return TgaHeaderBytes(img.width, img.height, depth, uint8_t(alphaBits));
}
}  // namespace

void SaveTga16(const wSurface32& img, const std::string& path) {
    std::vector<uint8_t> out = TgaHeader(img, 16, 0);
    for (int y = img.height - 1; y >= 0; y--)
        for (int x = 0; x < img.width; x++) {
            const wPixel32 p = img.Row(y)[x];
            // Each channel keeps its top five bits, stored low byte first; r = 255, g = 128, b = 0
            // gives 0x7E00.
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
    std::vector<uint8_t> samples;
    samples.reserve(size_t(img.width) * img.height * 3);
    for (int y = 0; y < img.height; y++)
        for (int x = 0; x < img.width; x++) {
            const wPixel32 p = img.Row(y)[x];
            // EncodeJpeg takes top-first RGB rows, unlike the TGA writers' order.
            samples.insert(samples.end(), {p.r, p.g, p.b});
        }
    const std::vector<uint8_t> bytes = EncodeJpeg(img.width, img.height, samples, false, quality);
    WriteWholeFile(path, bytes.data(), bytes.size());
}
