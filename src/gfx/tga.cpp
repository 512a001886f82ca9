#include "gfx/imagefiles.h"
#include "gfx/pixelpool.h"
#include "gfx/tga_header.h"
#include "gfx/wsurface16.h"
#include "utils/datafile.h"
#include "utils/werreur.h"
#include "utils/wfile.h"
#include "platform/files.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace {

const size_t kHeaderSize = TgaHeader::kSize;

unsigned Word(const uint8_t* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

}

void wSurface32::loadtga(const char* name) { loadtga(datafile, name); }

void wSurface32::loadtga(wDataFile& df, const char* name) {
    std::string path = ToFullPath(name);
    std::unique_ptr<wFileBuf> b = df.Open(path.c_str());
    if (!b) {   // the pack holds the name but has gone: read the plain file
        b = std::make_unique<wFileBuf>();
        b->LoadRealFile(path.c_str());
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
    TgaHeader header;
    if (!header.Read(d, size_t(f.len))) wErreur(name, "Fichier TGA tronque");
    const int w = header.width, h = header.height, depth = header.depth;
    if (depth == 8) return;   // not read: the surface stays empty
    size_t bytesPerPixel = (depth == 15 || depth == 16) ? 2 : depth == 24 ? 3 : depth == 32 ? 4 : 0;
    size_t pixels = size_t(w) * size_t(h);
    if (pixels > pixelpool::kMaxPixels) wErreur(name, "Image trop grande");
    if (kHeaderSize + pixels * bytesPerPixel > size_t(f.len)) wErreur(name, "Fichier TGA tronque");
    Init(w, h);

    const uint8_t* p = d + kHeaderSize;
    for (int y = h - 1; y >= 0 && bytesPerPixel; y--) {   // the first file row is the bottom
        wPixel32* row = Row(y);
        switch (bytesPerPixel) {
        case 2:
            for (int x = 0; x < w; x++, p += 2) {
                unsigned v = Word(p);
                row[x] = wRGB(((v >> 10) & 31) * 8, ((v >> 5) & 31) * 8, (v & 31) * 8);
            }
            break;
        case 3:
            for (int x = 0; x < w; x++, p += 3) row[x] = wPixel32{p[0], p[1], p[2], 0};
            break;
        case 4:
            for (int x = 0; x < w; x++, p += 4) row[x] = wPixel32{p[0], p[1], p[2], 0};
            break;
        }
    }
}

void wSurface32::SaveTga(const char* nom) {
    char message[512];
    if (!WriteTgaFile(*this, nom, message, sizeof message)) erreur(message);
}

bool WriteTgaFile(const wSurface32& s, const char* nom, char* message, size_t messageSize) {
    if (message) std::snprintf(message, messageSize, "sauvegarde du Fichier TGA impossible : %s", nom);
    FILE* f = platform::OpenFile(nom, "wb");
    if (!f) return false;
    const int width = s.width, height = s.height;
    uint8_t header[kHeaderSize] = {};
    header[2] = 2;
    header[12] = uint8_t(width);
    header[13] = uint8_t(width >> 8);
    header[14] = uint8_t(height);
    header[15] = uint8_t(height >> 8);
    header[16] = 24;
    std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[size_t(width) * 3 + 1]);
    if (!row) {
        std::fclose(f);
        erreur(" allocation memoire utile a la l eciture du fichier tga.");
    }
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
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}
