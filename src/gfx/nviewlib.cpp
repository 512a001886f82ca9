/*
 * Loads an image file into a wSurface32. Load resolves the name and refuses unreadable paths. It
 * then tries the platform bitmap reader, whose pixels ConvertBitmapPixels converts, and after that
 * the JPEG and TGA readers. InitNViewLib and KillNViewLib only set and clear a flag.
 */
#include "gfx/nviewlib.h"

#include "gfx/imagefiles.h"
#include "gfx/wsurface16.h"
#include "platform/bitmap.h"
#include "platform/files.h"
#include "utils/wfile.h"

#include <string>

namespace {
bool nviewlibLoaded = false;
}

void InitNViewLib() { nviewlibLoaded = true; }

void KillNViewLib() { nviewlibLoaded = false; }

void ConvertBitmapPixels(const uint8_t* pixels, int width, int height, int bpp,
                         wSurface32& surface) {
    for (int y = 0; y < height; y++) {
        wPixel32* row = surface.Row(y);
        for (int x = 0; x < width; x++) {
            // Rows are unpadded, so the index counts from the start of the buffer. size_t keeps
            // the index from overflowing int.
            size_t i = size_t(y) * size_t(width) + size_t(x);
            if (bpp == 32 || bpp == 24) {
                const uint8_t* p = pixels + i * size_t(bpp / 8);
                row[x] = wRGB(p[2], p[1], p[0]);
            } else if (bpp == 16) {
                // Channels are shifted, not scaled: 0xFFFF gives red 248, green 252 and blue 248.
                unsigned v = unsigned(pixels[2 * i]) | unsigned(pixels[2 * i + 1]) << 8;
                row[x] = wRGB((v & 0xF800) >> 8, (v & 0x7E0) >> 3, (v & 0x1F) * 8);
            }
        }
    }
}

bool wSurface32::Load(const char* filename) {
    if (!nviewlibLoaded) InitNViewLib();
    std::string path = ToFullPath(filename);
    if (!platform::Readable(path.c_str())) return false;
    platform::Bitmap bitmap;
    if (platform::LoadBitmapFile(path.c_str(), bitmap)) {
        // The surface is resized only after the bitmap has been read successfully.
        Init(bitmap.width, bitmap.height);
        ConvertBitmapPixels(bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.bpp, *this);
        return true;
    }
    // Not a bitmap: the library reads JPEG and TGA files too, through the engine's own readers.
    // Whatever none of them reads leaves the surface untouched.
    return ReadJpegFile(path.c_str(), *this) || ReadTgaFile(path.c_str(), *this);
}
