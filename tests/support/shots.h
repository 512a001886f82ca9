#pragma once
#include <filesystem>
#include <string>

#include "gfx/wsurface16.h"

// Saves s as <build folder>/fx/<name>.tga, to be looked at after a test run.
inline void SaveShot(wSurface32& s, const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(QUENMARA_BINARY_DIR) / "fx";
    std::filesystem::create_directories(dir);
    s.SaveTga((dir / (name + ".tga")).string().c_str());
}
