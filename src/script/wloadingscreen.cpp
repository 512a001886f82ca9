/*
 * Shows a 512x256 loading image through dd and grows a progress bar on it. Each show reads the
 * window's messages, and so does the busy handler during long work. Open resets the bar and quit,
 * then shows the image. The static shown points at the last screen shown; the destructor clears
 * it, and the busy handler, only when this screen is that one.
 */
#include "script/wloadingscreen.h"

#include "demo/wdd.h"
#include "utils/wbusy.h"
#include "utils/werreur.h"

bool (*wLoadingScreen::readMessages)() = nullptr;
wLoadingScreen* wLoadingScreen::shown = nullptr;

wLoadingScreen::~wLoadingScreen() {
    if (shown != this) return;
    shown = nullptr;
    SetBusyHandler(nullptr);
}

void wLoadingScreen::CheckSize(const char* what) {
    // The display copies a whole frame from the image and the bar is drawn at fixed places.
    if (image.width != kWidth || image.height != kHeight)
        wErreur(what, "Image de chargement : 512x256 attendu");
}

void wLoadingScreen::Open(const char* file) {
    image.LoadImg(file);
    CheckSize(file);
    cur = 0;
    quit = false;
    Show();
}

void wLoadingScreen::Open(const wSurface32& img) {
    image = img;
    CheckSize("");
    cur = 0;
    quit = false;
    Show();
}

void wLoadingScreen::Progress(long long nbl2, long long nbl) {
    int prev = cur;
    cur = int(nbl2 * kBarWidth / nbl);
    if (cur == prev) return;
    image.RectangleAdds(kBarLeft + prev, kBarTop, kBarLeft + cur, kBarBottom, wRGB(73, 148, 161));
    Show();
}

void wLoadingScreen::Show() {
    dd.Run(&image);
    ReadMessages();
    shown = this;
    SetBusyHandler(ReadWhileBusy);
}

void wLoadingScreen::ReadMessages() {
    if (!quit && readMessages && readMessages()) quit = true;
}

bool wLoadingScreen::ReadWhileBusy() {
    if (!shown) return false;
    shown->ReadMessages();
    return shown->quit;
}
