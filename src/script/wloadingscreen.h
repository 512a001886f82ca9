#pragma once
#include "gfx/wsurface16.h"

// The loading image with its progress bar, shown when the bar grows. Each time it is shown, and
// while a long piece of work runs once it is open (utils/wbusy.h), the window's messages are
// read, so Escape and a closed window act during a long load.
class wLoadingScreen {
public:
    // Reads the window's messages; true when they end the program (Escape, a closed window). The
    // demo sets it at start-up; without it (tools, tests) no message is read.
    static bool (*readMessages)();

    wLoadingScreen() = default;
    ~wLoadingScreen();
    wLoadingScreen(const wLoadingScreen&) = delete;
    wLoadingScreen& operator=(const wLoadingScreen&) = delete;

    static constexpr int kWidth = 512, kHeight = 256;
    static constexpr int kBarLeft = 183, kBarWidth = 142, kBarTop = 201, kBarBottom = 217;

    // Reads the image (which must be 512x256) and shows it.
    void Open(const char* file);
    // Takes an image already in memory (same size rule) and shows it.
    void Open(const wSurface32& img);
    // The bar after line nbl2 of nbl: grows by that line's share, and the image is shown when
    // that changes the bar's drawn width (a long script changes it on few of its lines: showing
    // the image costs a screen update, far more than reading a line).
    void Progress(long long nbl2, long long nbl);

    wSurface32 image;
    int cur = 0;
    // The messages read while the screen was shown ended the program: the load stops.
    bool quit = false;

private:
    void CheckSize(const char* what);
    void Show();
    // Reads the window's messages, unless they ended the program already; sets quit when they do.
    void ReadMessages();
    // The busy handler while this screen is shown: reads the messages as Show does.
    static bool ReadWhileBusy();
    static wLoadingScreen* shown;
};
