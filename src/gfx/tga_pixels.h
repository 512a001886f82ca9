#pragma once
#include <cstddef>
#include <cstdint>

#include "gfx/tga_header.h"
#include "gfx/wpixel16.h"

// The image readers' messages for a TGA they cannot take.
constexpr const char* kTgaTruncated = "Fichier TGA tronque";
constexpr const char* kTga8Invalid = "TGA 8 bits invalide";
constexpr const char* kTgaUnsupported = "Format TGA non supporte";

// Bytes per stored value of a true-colour depth (15, 16, 24 or 32 bits); 0 for any other.
inline size_t TgaColourBytes(int depth) {
    return (depth == 15 || depth == 16) ? 2 : depth == 24 ? 3 : depth == 32 ? 4 : 0;
}

// A stored true-colour value as a surface pixel, alpha 0: 2 bytes are a little-endian word of
// three 5-bit channels (red high, each times 8), 3 bytes blue, green, red, 4 bytes the same and
// an alpha byte that is dropped.
inline wPixel32 TgaColour(const uint8_t* p, size_t bytes) {
    if (bytes == 2) {
        unsigned v = unsigned(p[0]) | unsigned(p[1]) << 8;
        return wRGB(uint8_t(((v >> 10) & 31) * 8), uint8_t(((v >> 5) & 31) * 8), uint8_t((v & 31) * 8));
    }
    return wPixel32{p[0], p[1], p[2], 0};
}

// What a header describes, as far as the readers go, judged from the header alone: an image one
// of them takes, or why not. Unsupported: no reader takes the kind (no image data, compressed or
// colour-mapped true colour, grey or colour-mapped pictures of more than 8 bits, true colour at
// 8 bits, an unknown image type or colour-map type). Invalid8: an 8-bit grey or colour-mapped
// picture that the 8-bit reader cannot take (compressed, or without a colour map it can use).
enum class TgaKind { TrueColour, EightBit, Unsupported, Invalid8 };
TgaKind TgaKindOf(const TgaHeader& h);

// Where the pixels start: after the header, the identification field and the colour map (its
// entries of whole bytes, as many as their bits need). False for a map type other than 0 (none)
// and 1, whose size cannot be told.
bool TgaPixelOffset(const TgaHeader& h, size_t& offset);

// An uncompressed true-colour TGA (image type 2) of 15, 16, 24 or 32 bits. Its pixel data follows
// the identification field and any colour map, which the picture does not use.
struct TgaTrueColour {
    enum Status { Ok, Truncated, Unsupported };
    const uint8_t* pixels = nullptr;   // the first stored row, the bottom one
    size_t bytesPerPixel = 0;
};

// Ok, with out filled, when bytes hold such an image whole; Truncated when the file ends before
// its last pixel; Unsupported for a header of any other kind (see TgaKindOf), whose pixels this
// reader cannot tell.
TgaTrueColour::Status ReadTgaTrueColour(const TgaHeader& h, const uint8_t* bytes, size_t len, TgaTrueColour& out);

// An uncompressed 8-bit TGA: grey levels (image type 3) or indices into the file's colour map
// (type 1). Its pixel data follows the identification field and the colour map; every stored
// byte stands for one of 256 colours.
struct Tga8 {
    enum Status { Ok, Truncated, Invalid };
    const uint8_t* pixels = nullptr;   // the first stored row, the bottom one
    wPixel32 colours[256] = {};        // the pixel each stored byte stands for
};

// Ok, with out filled, when bytes hold such an image whole: a header of the 8-bit kind (see
// TgaKindOf) and, for type 1, every pixel naming an entry of the map. Truncated when the file
// ends before its last pixel, Invalid otherwise.
Tga8::Status ReadTga8(const TgaHeader& h, const uint8_t* bytes, size_t len, Tga8& out);
