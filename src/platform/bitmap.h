#pragma once
#include <cstdint>
#include <vector>

// The built-in image library: reads BMP files into a plain description of their pixels.
namespace platform {

// Rows top first, following one another with no padding. bpp 32: blue, green, red, unused;
// 24: blue, green, red; 16: a little-endian 5:6:5 word.
struct Bitmap {
    int width = 0, height = 0, bpp = 0;
    std::vector<uint8_t> pixels;
};

// False when the file cannot be read as a bitmap.
bool LoadBitmapFile(const char* name, Bitmap& out);

}
