#pragma once
#include <cstdint>

#include "gfx/pixelpool.h"
#include "utils/wmemory.h"
#include "utils/wfile.h"

class wSurface32;

// An 8-bit image: x * y bytes, rows exactly x bytes apart, owned by the surface.
class wSurface8 {
public:
    int x = 0;
    int y = 0;
    uint8_t* data = nullptr;

    wSurface8() = default;
    wSurface8(int _x, int _y);
    explicit wSurface8(const char* file);
    ~wSurface8();
    wSurface8(const wSurface8&) = delete;
    wSurface8& operator=(const wSurface8&) = delete;

    // Sizes of 0 or less give the empty surface; a size too large to hold is fatal.
    void Init(int _x, int _y);
    void Init(const char* filename);
    void setcolor(unsigned char color);
    void copy(const wSurface8& s);            // as many bytes as both surfaces hold
    // An uncompressed 8-bit colour-mapped TGA (no identification field, 256 entries of 24 bits)
    // as its raw indexes, read through the file layer; anything else is fatal.
    void loadtga(const char* filename);
    void loadtga(wFileBuf f, const char* name = "");
    // An image file's grey levels; shown as for wSurface32::LoadImg.
    void Load(const char* name, const char* shown = nullptr);
    void CopyAdds(const wSurface8& src, int _x, int _y);
    void Boule();

    static constexpr long long kMaxBytes = 1LL << 28;

private:
    pixelpool::Share share;   // what data takes from a fuzzer's or a test's budget
    wMemoryShare memory;      // and of the machine's memory
};

// Grey level of every pixel of img: (blue + green + red) * 0.333333, truncated.
void GreyLevels(const wSurface32& img, wSurface8& dst);
