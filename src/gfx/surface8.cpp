/*
 * Holds an image of one byte per pixel and fills it from the grey levels of a 32-bit image, from
 * one fixed 8-bit TGA layout, from another surface through copy or CopyAdds, or from Boule's round
 * falloff. Every path that sizes the surface goes through Init, which frees the old bytes first.
 * loadtga calls Init only after its own checks pass; copy, CopyAdds, Boule and setcolor write into
 * the bytes already held.
 */
#include "gfx/surface8.h"
#include "gfx/cliping.h"
#include "gfx/kernels_add.h"
#include "gfx/tga_header.h"
#include "gfx/tga_pixels.h"
#include "gfx/wsurface16.h"
#include "utils/ftoi.h"
#include "utils/newarray.h"
#include "utils/werreur.h"

#include <cmath>
#include <cstring>
#include <string>

wSurface8::wSurface8(int _x, int _y) { Init(_x, _y); }

wSurface8::wSurface8(const char* file) { Load(file); }

wSurface8::~wSurface8() { delete[] data; }

void wSurface8::Init(int _x, int _y) {
    // The old bytes are freed and the size zeroed before any check, so a size of 0 or less leaves
    // the empty surface, not the previous image.
    delete[] data;
    data = nullptr;
    x = y = 0;
    share.Give();
    memory.Give();
    if (_x <= 0 || _y <= 0) return;
    // The product is taken in 64 bits, so 70000 by 70000 cannot wrap an int and slip under the
    // limit of 1 << 28 bytes.
    if ((long long)_x * _y > kMaxBytes) wErreur("wSurface8::Init(int,int)", "Surface8 trop grande");
    if (!share.Take(size_t(_x) * size_t(_y))) OutOfMemory("wSurface8");
    memory.Take(size_t(_x) * size_t(_y), "wSurface8");
    data = NewArray<uint8_t>(size_t(_x) * size_t(_y), "wSurface8");
    x = _x;
    y = _y;
}

void wSurface8::Init(const char* filename) { Load(filename); }

void wSurface8::setcolor(unsigned char color) {
    if (data) std::memset(data, color, size_t(x) * size_t(y));
}

void wSurface8::copy(const wSurface8& s) {
    // Copying from a smaller surface would read past its bytes: take only what it holds.
    size_t mine = size_t(x) * size_t(y), theirs = size_t(s.x) * size_t(s.y);
    size_t n = mine < theirs ? mine : theirs;
    if (n && data && s.data && data != s.data) std::memmove(data, s.data, n);
}

void GreyLevels(const wSurface32& img, wSurface8& dst) {
    dst.Init(img.width, img.height);
    for (int j = 0; j < dst.y; j++) {
        const wPixel32* row = img.Row(j);
        uint8_t* out = dst.data + size_t(j) * size_t(dst.x);
        for (int i = 0; i < dst.x; i++) {
            int sum = row[i].b + row[i].g + row[i].r;
            // White sums to 765, and 765 x 0.333333 = 254.999745 truncates to 254, so no stored
            // grey reaches 255.
            out[i] = uint8_t(int(sum * 0.333333));
        }
    }
}

void wSurface8::Load(const char* name, const char* shown) {
    wSurface32 img;
    img.LoadImg(name, shown);
    GreyLevels(img, *this);
}

void wSurface8::loadtga(const char* filename) {
    std::string path = ToFullPath(filename);
    loadtga(wFileBuf(path.c_str()), path.c_str());
}

void wSurface8::loadtga(wFileBuf f, const char* name) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(f.data);
    const size_t len = f.len > 0 ? size_t(f.len) : 0;
    TgaHeader h;
    if (!f.valid || !h.Read(bytes, len)) wErreur(name, kTga8Invalid);
    // Only this layout is read: no identification field, a colour map of 256 entries of 24 bits,
    // colour-mapped, uncompressed, 8 bits per pixel.
    const size_t kMapBytes = 256 * 3;
    bool ok = h.idLength == 0 && h.mapType == 1 && h.imageType == 1 && h.mapLength == 256 && h.mapDepth == 24 &&
              h.depth == 8;
    if (!ok) wErreur(name, kTga8Invalid);
    const size_t rowBytes = size_t(h.width), pixels = rowBytes * size_t(h.height);
    // len is known to cover the header and the map before it is reduced, so the subtraction cannot
    // wrap; what remains must hold width x height index bytes.
    if (len < TgaHeader::kSize + kMapBytes || len - TgaHeader::kSize - kMapBytes < pixels) wErreur(name, kTga8Invalid);
    Init(h.width, h.height);
    const uint8_t* p = bytes + TgaHeader::kSize + kMapBytes;
    for (int row = y - 1; row >= 0; row--, p += rowBytes)   // the first file row is the bottom
        std::memcpy(data + size_t(row) * rowBytes, p, rowBytes);
}

void wSurface8::CopyAdds(const wSurface8& src, int _x, int _y) {
    wClipper c(x, y, src.x, src.y, _x, _y);
    if (c.Xd == -1 || !data || !src.data) return;
    int n = c.Xf - c.Xd;
    if (n <= 0) return;
    // Source rows and columns are offset by the placement: with _x = 5 and Xd = 5, the copy starts
    // at source column 0.
    for (int r = c.Yd; r < c.Yf; r++)
        AddsBytesRow(data + size_t(r) * size_t(x) + c.Xd, src.data + size_t(r - _y) * size_t(src.x) + (c.Xd - _x), n);
}

void wSurface8::Boule() {
    if (!data) return;
    const int m = x / 2, cx = x / 2, cy = y / 2;
    if (m == 0) {
        // A surface one pixel wide has no radius: 255 / 0 would make every byte undefined.
        std::memset(data, 0, size_t(x) * size_t(y));
        return;
    }
    const float mf = float(m);
    // Each byte is 255 x (m - distance)^2 / m^2 from the centre (x/2, y/2), and 0 beyond m: for x
    // = 8, m is 4, the centre gets 255 and a pixel at distance 2 about 64.
    const double scale = 255.0 / double(mf * mf);
    for (int j = 0; j < y; j++)
        for (int i = 0; i < x; i++) {
            long long di = i - cx, dj = j - cy;
            float v = float(double(m) - std::sqrt(double(di * di + dj * dj)));
            if (v < 0) v = 0;
            data[size_t(j) * size_t(x) + i] = uint8_t(FtoI(scale * double(v) * double(v)));
        }
}
