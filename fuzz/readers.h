#pragma once
// One input through each reader of outside data, shared by the fuzz targets and the test that
// replays their seed corpora. Fatal errors come back as FuzzFatal exceptions.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gfx/pixelpool.h"
#include "gfx/surface8.h"
#include "gfx/wsurface16.h"
#include "utils/datafile.h"
#include "utils/lzari.h"
#include "utils/werreur.h"
#include "utils/wfile.h"

struct FuzzFatal {};

inline void ThrowOnFatal() {
    SetFatalHandler([](const char*, const char*) { throw FuzzFatal(); });
}

inline uint32_t FuzzInt32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// An entry as the packed file stores it: the unpacked length, then the stream.
inline void FuzzLzari(const uint8_t* data, size_t size) {
    if (size < 4) return;
    uint32_t len = FuzzInt32(data) & 0xFFFF;   // up to 64 KB: enough symbols to rescale the model
    std::vector<char> out(len + 1, 0x5A);
    wCompress d;
    d.Init();
    d.SetInput(data + 4, size - 4);
    d.DecodeFileToBuf(out.data(), int(len));
    if (out[len] != 0x5A) __builtin_trap();   // wrote past the length
}

// The input as the whole of the file at path, for the readers that take a file; false when it
// cannot be written.
inline bool FuzzWriteInput(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fwrite(data, 1, size, f);
    return std::fclose(f) == 0;
}

// The input as data.wdt: read its directory, then every entry both ways.
inline void FuzzDataFile(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/fuzz_datafile_" + std::to_string(getpid()) + ".wdt";
    if (!FuzzWriteInput(path, data, size)) return;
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
inline void FuzzTga(const uint8_t* data, size_t size) {
    if (size >= 18) {
        // An unknown depth makes a blank surface of the header's size without reading pixels:
        // keep those small so a fuzzer's memory limit is not the finding.
        int depth = data[16];
        size_t pixels = size_t(data[12] | data[13] << 8) * size_t(data[14] | data[15] << 8);
        bool known = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
        if (!known && pixels > (1u << 16)) return;
    }
    char* bytes = new char[size ? size : 1];
    if (size) std::memcpy(bytes, data, size);
    wSurface32 s(2, 2);
    wPixel32* before = s.bits;
    try {
        s.loadtga(wFileBuf(bytes, int(size)), "fuzz.tga");
        for (int y = 0; y < s.height; y++)
            for (int x = 0; x < s.width; x++) s.Row(y)[x].a ^= 1;   // every pixel is there
    } catch (const FuzzFatal&) {
    }
    // Surfaces never free their pixels, not even the one an image replaces; a fuzzer running
    // millions of inputs must.
    if (s.bits != before) pixelpool::Release(s.bits);
    pixelpool::Release(before);
}

// The input as an 8-bit colour-mapped TGA.
inline void FuzzTga8(const uint8_t* data, size_t size) {
    char* bytes = new char[size ? size : 1];
    if (size) std::memcpy(bytes, data, size);
    wSurface8 s(2, 2);
    try {
        s.loadtga(wFileBuf(bytes, int(size)), "fuzz.tga");
    } catch (const FuzzFatal&) {
        return;
    }
    for (long i = 0; i < long(s.x) * s.y; i++) s.data[i] ^= 1;   // every byte is there
}

// The input as a file handed to the built-in image library (the font's error images): any file
// at all reads or is refused, and is never fatal.
inline void FuzzImageLibrary(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/fuzz_image_" + std::to_string(getpid()) + ".img";
    if (!FuzzWriteInput(path, data, size)) return;
    wSurface32 s;
    if (!s.Load(path.c_str())) return;
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) s.Row(y)[x].a ^= 1;   // every pixel is there
    pixelpool::Release(s.bits);
}
