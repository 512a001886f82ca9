#pragma once
#include <filesystem>
#include <vector>
#include <string>

// The headless tools play in the working folder when that holds data.wdt, else in the staged
// folder beside the executable (build/stage), so `build/player data/script.wsc 20` plays the
// script being edited against the demo's data. Before moving there, the script's path is made
// absolute when it exists from here, and so are the output paths given (empty ones stay empty).
inline void EnterDataFolder(std::string& script, const std::vector<std::string*>& outputs) {
    namespace fs = std::filesystem;
    std::error_code e;
    if (fs::exists("data.wdt", e)) return;
    const fs::path stage = fs::read_symlink("/proc/self/exe", e).parent_path() / "stage";
    if (e || !fs::exists(stage / "data.wdt", e)) return;
    if (fs::exists(script, e)) script = fs::absolute(script, e).string();
    for (std::string* out : outputs)
        if (!out->empty()) *out = fs::absolute(*out, e).string();
    fs::current_path(stage, e);
}
