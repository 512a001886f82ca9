#include "script/wloadingscreen.h"

#include <algorithm>

#include "demo/wdd.h"
#include "utils/werreur.h"

void wLoadingScreen::CheckSize(const char* what) {
    // The display copies a whole frame from the image and the bar is drawn at fixed places.
    if (image.width != kWidth || image.height != kHeight)
        wErreur(what, "Image de chargement : 512x256 attendu");
}

void wLoadingScreen::Open(const char* file) {
    image.LoadImg(file);
    CheckSize(file);
    cur = 0;
    dd.Run(&image);
}

void wLoadingScreen::Open(const wSurface32& img) {
    image = img;
    CheckSize("");
    cur = 0;
    dd.Run(&image);
}

void wLoadingScreen::Progress(long long nbl2, long long nbl) {
    int prev = cur;
    cur = int(nbl2 * kBarWidth / nbl);
    const wPixel32 color = wRGB(73, 148, 161);
    // Saturating add of the new columns of the bar (the rectangle's bottom row included).
    for (int y = kBarTop; y <= kBarBottom; y++) {
        wPixel32* p = image.Row(y);
        for (int x = kBarLeft + prev; x < kBarLeft + cur; x++) {
            p[x].b = uint8_t(std::min(255, p[x].b + color.b));
            p[x].g = uint8_t(std::min(255, p[x].g + color.g));
            p[x].r = uint8_t(std::min(255, p[x].r + color.r));
            p[x].a = uint8_t(std::min(255, p[x].a + color.a));
        }
    }
    dd.Run(&image);
}
