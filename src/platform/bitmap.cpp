#include "platform/bitmap.h"

#include "platform/files.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <memory>

namespace platform {

bool LoadBitmapFile(const char* name, Bitmap& out) {
    // Read through the descriptor checked to be a regular file: SDL's own open by name would wait
    // on a FIFO put there for ever.
    ReadOpen why;
    const std::unique_ptr<WholeBytes> file = ReadWholeFile(name, size_t(INT_MAX), why);
    if (!file) return false;
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file->bytes.get(), int(file->size)), 1);
    if (!loaded) return false;
    // Keep 24-bit and 5:6:5 bitmaps in their own form; everything else becomes 32 bits.
    Uint32 format = SDL_PIXELFORMAT_RGB888;
    int bpp = 32;
    if (loaded->format->format == SDL_PIXELFORMAT_BGR24 || loaded->format->BitsPerPixel == 24) {
        format = SDL_PIXELFORMAT_BGR24;
        bpp = 24;
    } else if (loaded->format->format == SDL_PIXELFORMAT_RGB565) {
        format = SDL_PIXELFORMAT_RGB565;
        bpp = 16;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, format, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    out.width = s->w;
    out.height = s->h;
    out.bpp = bpp;
    size_t rowBytes = size_t(s->w) * size_t(bpp / 8);
    out.pixels.resize(rowBytes * size_t(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++)
        std::memcpy(out.pixels.data() + rowBytes * size_t(y),
                    static_cast<const uint8_t*>(s->pixels) + size_t(s->pitch) * size_t(y), rowBytes);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

}
