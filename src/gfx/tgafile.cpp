#include "gfx/imagefiles.h"
#include "gfx/pixelpool.h"
#include "gfx/tga_header.h"
#include "gfx/tga_pixels.h"
#include "gfx/wsurface16.h"
#include "utils/wfile.h"

#include "platform/files.h"

#include <climits>
#include <cstdint>
#include <memory>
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
    platform::ReadOpen why;
    std::unique_ptr<platform::WholeBytes> whole = platform::ReadWholeFile(path, size_t(INT_MAX) - 1, why);
    if (whole) file.Init(whole->bytes.release(), int(whole->size));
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
