// The packed file, its LZARI entries and the TGA readers.
#include <cstring>
#include <memory>
#include <vector>

#include "../readers.h"
#include "gfx/pixelpool.h"
#include "gfx/surface8.h"
#include "gfx/wsurface16.h"
#include "utils/datafile.h"
#include "utils/lzari.h"
#include "utils/wfile.h"

namespace {
uint32_t Int32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A file buffer owning a copy of the bytes, as the file layer hands them to the readers.
wFileBuf Buffer(const uint8_t* data, size_t size) {
    char* bytes = new char[size ? size : 1];
    if (size) std::memcpy(bytes, data, size);
    return wFileBuf(bytes, int(size));
}
}

// An entry as the packed file stores it: the unpacked length, then the stream.
void FuzzLzari(const uint8_t* data, size_t size) {
    if (size < 4) return;
    uint32_t len = Int32(data) & 0xFFFF;   // up to 64 KB: enough symbols to rescale the model
    std::vector<char> out(len + 1, 0x5A);
    wCompress d;
    d.Init();
    d.SetInput(data + 4, size - 4);
    d.DecodeFileToBuf(out.data(), int(len));
    if (out[len] != 0x5A) __builtin_trap();   // wrote past the length
}

// The input as data.wdt: read its directory, then every entry both ways.
void FuzzDataFile(const uint8_t* data, size_t size) {
    const std::string path = FuzzWriteTemp("data.wdt", data, size);
    wDataFile df;
    try {
        df.Init(path.c_str());
    } catch (const FuzzFatal&) {
        return;
    }
    for (int i = 0; i < df.Count() && i < 16; i++) {
        std::string name = df.Name(i);
        if (name.empty() || name[0] == '|') continue;   // would name a disk file instead
        try {
            std::unique_ptr<wFileBuf> b = df.Open(name.c_str());
        } catch (const FuzzFatal&) {
        }
        if (std::FILE* s = df.OpenFile(name.c_str())) std::fclose(s);
    }
}

// The input as a TGA file.
void FuzzTga(const uint8_t* data, size_t size) {
    pixelpool::Scope scope;   // surfaces never free their pixels; a fuzzer must
    wSurface32 s(2, 2);
    try {
        s.loadtga(Buffer(data, size), "fuzz.tga");
        for (int y = 0; y < s.height; y++)
            for (int x = 0; x < s.width; x++) s.Row(y)[x].a ^= 1;   // every pixel is there
    } catch (const FuzzFatal&) {
    }
}

// The input as an 8-bit colour-mapped TGA.
void FuzzTga8(const uint8_t* data, size_t size) {
    wSurface8 s(2, 2);
    try {
        s.loadtga(Buffer(data, size), "fuzz.tga");
    } catch (const FuzzFatal&) {
        return;
    }
    for (long i = 0; i < long(s.x) * s.y; i++) s.data[i] ^= 1;   // every byte is there
}
