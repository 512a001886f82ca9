#include "gfx/imagefiles.h"
#include "gfx/pixelpool.h"
#include "gfx/tga_header.h"
#include "gfx/tga_pixels.h"
#include "gfx/wsurface16.h"
#include "utils/wfile.h"

#include "platform/files.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <new>
#include <utility>

namespace {

// Whether the TGA reader takes these bytes whole: a TGA has no signature, so the header must
// describe an image that reader decodes (uncompressed true colour, or an 8-bit grey or
// colour-mapped picture) and the file must hold all of its pixels.
bool ReadableTga(const uint8_t* bytes, size_t len) {
    TgaHeader h;
    if (!h.Read(bytes, len) || h.width <= 0 || h.height <= 0) return false;
    const size_t pixels = size_t(h.width) * size_t(h.height);
    if (pixels > pixelpool::kMaxPixels) return false;
    if (h.depth == 8) {
        Tga8 image;
        return ReadTga8(h, bytes, len, image) == Tga8::Ok;
    }
    TgaTrueColour image;
    return ReadTgaTrueColour(h, bytes, len, image) == TgaTrueColour::Ok;
}

// The whole file, or an invalid buffer when it cannot be read (a folder, a file too large).
wFileBuf ReadWhole(const char* path) {
    wFileBuf file;
    FILE* f = platform::OpenFile(path, "rb");
    if (!f) return file;
    const long size = platform::StreamSize(f);
    char* bytes = size >= 0 && size < INT_MAX ? new (std::nothrow) char[size_t(size) + 1] : nullptr;
    if (bytes && std::fread(bytes, 1, size_t(size), f) == size_t(size)) {
        file.Init(bytes, int(size));
    } else {
        delete[] bytes;
    }
    std::fclose(f);
    return file;
}

}  // namespace

bool ReadTgaFile(const char* path, wSurface32& out) {
    wFileBuf file = ReadWhole(path);
    if (!file.valid || !ReadableTga(reinterpret_cast<const uint8_t*>(file.data), size_t(file.len))) return false;
    wSurface32 image;
    image.loadtga(std::move(file), path);
    out = image;
    return true;
}
