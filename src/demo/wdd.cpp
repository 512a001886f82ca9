/*
 * Opens the screen through the platform layer and copies the 512x256 frame onto it row by row: at
 * (64, 112) in a 640-wide mode, at (0, 64) otherwise.
 */
#include "demo/wdd.h"
#include "gfx/wsurface16.h"
#include "platform/screen.h"
#include "utils/trace.h"

#include <cstring>

namespace {
const int kFrameWidth = 512;
const int kFrameHeight = 256;
}

char wDD::Init(int _x, int _y, int _bpp, void* HandlePrincipale) {
    db d("wDD::Init");
    (void)HandlePrincipale;
    x = _x;
    y = _y;
    bpp = _bpp;
    platform::ScreenStep step = platform::ScreenOpen(x, y);
    // A failure returns the code of the step that failed; from Cooperative on, lpDD is set so that
    // Close still calls ScreenClose.
    switch (step) {
    case platform::ScreenStep::Device: return 21;
    case platform::ScreenStep::Cooperative: lpDD = true; return 22;
    case platform::ScreenStep::Mode: lpDD = true; return 23;
    case platform::ScreenStep::Surface: lpDD = true; return 24;
    case platform::ScreenStep::Ok: break;
    }
    lpDD = true;
    primary = true;
    platform::HideCursor();
    return 0;
}

// Calls after the first, or before a device opened, do nothing.
void wDD::Close() {
    if (!lpDD) return;
    platform::ScreenClose();
    primary = false;
    lpDD = false;
    desc.lpSurface = nullptr;
}

char wDD::Lock() {
    for (int attempt = 0; attempt < kLockAttempts; attempt++) {
        uint32_t* pixels = nullptr;
        platform::LockResult r = platform::ScreenLock(&pixels);
        if (r == platform::LockResult::Ok) {
            desc.lpSurface = pixels;
            return 0;
        }
        // A lost screen is restored before the next try; after kLockAttempts failures the frame is
        // skipped.
        if (r == platform::LockResult::Lost) platform::ScreenRestore();
    }
    return 1;
}

void wDD::UnLock() {
    for (int attempt = 0; attempt < kLockAttempts; attempt++)
        if (platform::ScreenUnlock()) return;
}

void wDD::Run(const wSurface32* src) {
    if (!primary) return;
    // Only a whole frame is shown: a smaller surface would be read past its end.
    if (!src || !src->bits || src->width < kFrameWidth || src->height < kFrameHeight) return;
    // At 640x480 the frame is centred: (640 - 512) / 2 = 64 and (480 - 256) / 2 = 112; at 512x384
    // it sits 64 rows down.
    int left = 0, top = 64;
    if (x == 640) {
        left = 64;
        top = 112;
    }
    if (x < left + kFrameWidth || y < top + kFrameHeight) return;   // the frame would not fit
    if (Lock()) return;
    for (int r = 0; r < kFrameHeight; r++)
        std::memcpy(desc.lpSurface + long(top + r) * x + left, src->Row(r), kFrameWidth * 4);
    UnLock();
}
