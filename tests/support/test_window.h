#pragma once
#include <cstdlib>

#include "demo/win/mainwnd.h"

// The program's window, made once per test process (on SDL's dummy driver unless the
// environment names another).
inline void* TestWindow() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    static void* win = InitFenetre();
    return win;
}
