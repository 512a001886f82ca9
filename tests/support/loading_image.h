#pragma once
#include <filesystem>

#include "support/surfaces.h"

// The loading image that loading a script file shows, written where the loader looks for it
// (the data folder under the working folder).
inline void WriteLoadingImage() {
    std::filesystem::create_directories("data/gfx/fonds");
    Filled(512, 256, wRGB(40, 40, 40)).SaveTga("data/gfx/fonds/mire.tga");
}
