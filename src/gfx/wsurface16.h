#pragma once
#include "gfx/wpixel16.h"

class wDataFile;
class wFileBuf;

// A 32-bit image: the pixel at (x, y) is bits[y * pitch + x], rows top to bottom.
// A surface never releases its pixels: copies and views share them (see gfx/pixelpool.h).
class wSurface32 {
public:
    int width = 0;
    int height = 0;
    int pitch = 0;
    wPixel32* bits = nullptr;

    wSurface32() = default;
    wSurface32(int _x, int _y);
    explicit wSurface32(const char* nom);   // loads an image file
    ~wSurface32() { Kill(); }
    wSurface32(const wSurface32&) = default;
    wSurface32& operator=(const wSurface32&) = default;

    void Init(int _x, int _y);
    void Kill();

    wPixel32* Row(int y) const { return bits + long(y) * pitch; }

    // Image files.
    void LoadImg(const char* nom);   // TGA or JPEG by the last three letters of the name
    void loadtga(const char* name);
    void loadtga(wDataFile& df, const char* name);
    // Decodes the TGA held by f; name (the expanded path) only goes into messages.
    void loadtga(wFileBuf f, const char* name = "");
    void LoadJpg(const char* name);
    void LoadJpg(wDataFile& df, const char* name);
    void SaveTga(const char* nom);   // 24 bits, bottom-up; the name is used as written
    bool Load(const char* filename); // bitmaps (BMP) through the built-in image library

    // Copies, fills, adds, products, trails, transparency, sprites.

    // Lines, rectangles and circles.

    // Grid mapping, blurs and the scaled copy.
};

// A view of (x1, y1) inclusive to (x2, y2) exclusive of mere, or the empty surface.
wSurface32 wSurface32Window(wSurface32 mere, int x1, int y1, int x2, int y2);
