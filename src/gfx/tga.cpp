#include "gfx/imagefiles.h"
#include "gfx/imagekind.h"
#include "gfx/pixelpool.h"
#include "gfx/tga_header.h"
#include "gfx/tga_pixels.h"
#include "gfx/wsurface16.h"
#include "utils/datafile.h"
#include "utils/werreur.h"
#include "utils/wfile.h"
#include "utils/wwhere.h"
#include "platform/whole_file.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

namespace {

const size_t kHeaderSize = TgaHeader::kSize;

// The surface of the header's size, from stored pixels of bytesPerPixel bytes each, the first
// stored row being the bottom one; pixel gives the colour of the bytes at p.
template <class Pixel>
void FillBottomUp(wSurface32& s, const TgaHeader& header, const uint8_t* p, size_t bytesPerPixel, Pixel pixel) {
    const int w = header.width, h = header.height;
    s.Init(w, h);
    for (int y = h - 1; y >= 0; y--) {
        wPixel32* row = s.Row(y);
        for (int x = 0; x < w; x++, p += bytesPerPixel) row[x] = pixel(p);
    }
}

// Grey maps and colour-mapped pictures: each stored byte becomes its colour (a grey level
// becomes that level in red, green and blue), so every user of the surface sees the picture.
void LoadTga8(wSurface32& s, const TgaHeader& header, const uint8_t* bytes, size_t len, const char* name) {
    Tga8 image;
    switch (ReadTga8(header, bytes, len, image)) {
    case Tga8::Truncated:
        wErreur(name, kTgaTruncated);
    case Tga8::Invalid:
        wErreur(name, kTga8Invalid);
    case Tga8::Ok:
        break;
    }
    FillBottomUp(s, header, image.pixels, 1, [&image](const uint8_t* p) { return image.colours[*p]; });
}

void LoadTgaTrueColour(wSurface32& s, const TgaHeader& header, const uint8_t* d, size_t len, const char* name) {
    TgaTrueColour image;
    switch (ReadTgaTrueColour(header, d, len, image)) {
    case TgaTrueColour::Truncated:
        wErreur(name, kTgaTruncated);
    case TgaTrueColour::Unsupported:
        wErreur(name, kTgaUnsupported);
    case TgaTrueColour::Ok:
        break;
    }
    const size_t bytesPerPixel = image.bytesPerPixel;
    FillBottomUp(s, header, image.pixels, bytesPerPixel,
                 [bytesPerPixel](const uint8_t* p) { return TgaColour(p, bytesPerPixel); });
}

// Files stored top row first are read bottom row first all the same, as scripts have always
// seen them: they show upside down, and the demo maker hears of it each time one is read.
void WarnTopRowFirst(const char* name) {
    ScriptWarning("the TGA file \"" + EscapeText(name) +
                  "\" is stored top row first: it is read bottom row first, so it shows upside down (store it "
                  "bottom row first)");
}

}

void wSurface32::loadtga(const char* name) { loadtga(datafile, name); }

void wSurface32::loadtga(wDataFile& df, const char* name) {
    std::string path = ToFullPath(name);
    std::unique_ptr<wFileBuf> b = df.Open(path.c_str());
    if (!b) {   // the pack holds the name but has gone: read the plain file
        b = std::make_unique<wFileBuf>();
        b->LoadRealFile(path.c_str(), df);
    }
    loadtga(std::move(*b), path.c_str());
}

void wSurface32::loadtga(wFileBuf f, const char* name) {
    if (!f.valid) return;
    // The image replaces the surface's pixels but never frees them: copies and window views
    // taken before the load may still read the old array, which stays in the pool.
    bits = nullptr;
    width = height = pitch = 0;

    const uint8_t* d = reinterpret_cast<const uint8_t*>(f.data);
    const size_t len = size_t(f.len);
    // A PNG named as a TGA fails the reader somewhere in its header: say what the file is.
    std::optional<wWhereNote> png;
    if (std::string hint = ImageContentHint(name, d, len); !hint.empty()) png.emplace(std::move(hint));
    TgaHeader header;
    if (!header.Read(d, len)) wErreur(name, kTgaTruncated);
    // What the file is comes first: a header of a kind no reader takes says so, whatever size
    // it claims. Pixels this reader cannot tell (a compressed file, a depth it does not know) end
    // the program rather than give a picture of guesses.
    const TgaKind kind = TgaKindOf(header);
    // Image types 9 to 11 are the run-length compressed forms of 1 to 3, which no reader takes.
    std::optional<wWhereNote> note;
    if (kind != TgaKind::TrueColour && kind != TgaKind::EightBit && header.imageType >= 9 && header.imageType <= 11)
        note.emplace("the TGA file \"" + EscapeText(name) + "\" is compressed (run-length): save it uncompressed");
    switch (kind) {
    case TgaKind::Unsupported:
        wErreur(name, kTgaUnsupported);
    case TgaKind::Invalid8:
        wErreur(name, kTga8Invalid);
    case TgaKind::TrueColour:
    case TgaKind::EightBit:
        break;
    }
    const int w = header.width, h = header.height;
    size_t pixels = size_t(w) * size_t(h);
    if (pixels > pixelpool::kMaxPixels) {
        note.emplace(pixelpool::TooManyPixels(size_t(w), size_t(h)));
        wErreur(name, "Image trop grande");
    }
    if (kind == TgaKind::EightBit)
        LoadTga8(*this, header, d, len, name);
    else
        LoadTgaTrueColour(*this, header, d, len, name);
    if (header.descriptor & TgaHeader::kTopRowFirst) WarnTopRowFirst(name);
}

void wSurface32::SaveTga(const char* nom) {
    char message[512];
    if (!WriteTgaFile(*this, nom, message, sizeof message)) erreur(message);
}

bool WriteTgaFile(const wSurface32& s, const char* nom, char* message, size_t messageSize) {
    if (message) std::snprintf(message, messageSize, "sauvegarde du Fichier TGA impossible : %s", nom);
    const int width = s.width, height = s.height;
    std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[size_t(width) * 3 + 1]);
    if (!row) erreur(" allocation memoire utile a la l eciture du fichier tga.");
    // Written whole or not at all: a full disk never leaves a cut file, nor costs an earlier one.
    platform::WholeFile file(nom);
    FILE* f = file.Stream();
    if (!f) return false;
    uint8_t header[kHeaderSize] = {};
    header[2] = 2;
    header[12] = uint8_t(width);
    header[13] = uint8_t(width >> 8);
    header[14] = uint8_t(height);
    header[15] = uint8_t(height >> 8);
    header[16] = 24;
    bool ok = std::fwrite(header, 1, kHeaderSize, f) == kHeaderSize;
    for (int y = height - 1; y >= 0 && ok; y--) {
        const wPixel32* src = s.Row(y);
        uint8_t* o = row.get();
        for (int x = 0; x < width; x++, o += 3) {
            o[0] = src[x].b;
            o[1] = src[x].g;
            o[2] = src[x].r;
        }
        ok = std::fwrite(row.get(), 3, size_t(width), f) == size_t(width);
    }
    return file.Commit(ok);
}
