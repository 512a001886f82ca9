#pragma once
#include "gfx/wsurface16.h"

// The loading image with its progress bar, shown after every line of the script.
class wLoadingScreen {
public:
    static constexpr int kWidth = 512, kHeight = 256;
    static constexpr int kBarLeft = 183, kBarWidth = 142, kBarTop = 201, kBarBottom = 217;

    // Reads the image (which must be 512x256) and shows it.
    void Open(const char* file);
    // Takes an image already in memory (same size rule) and shows it.
    void Open(const wSurface32& img);
    // The bar after line nbl2 of nbl: grows by that line's share, then the image is shown.
    void Progress(long long nbl2, long long nbl);

    wSurface32 image;
    int cur = 0;

private:
    void CheckSize(const char* what);
};
