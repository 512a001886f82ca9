#pragma once
#include <filesystem>
#include <vector>
#include <string>

#include "utils/wfile.h"
#include "utils/wwhere.h"

// The headless tools play in the working folder when that holds data.wdt, else in the staged
// folder beside the executable (build/stage), so `build/player data/script.wsc 20` plays the
// script being edited against the demo's data. Before moving there, the script's path is made
// absolute when it exists from here, and so are the output paths given (empty ones stay empty).
// Returns where the script was looked for in the folder the tool was started in when it was not
// there and the tool moved (empty otherwise: a name of the packed data, "|x", is looked for in
// the staged data only).
inline std::string EnterDataFolder(std::string& script, const std::vector<std::string*>& outputs) {
    namespace fs = std::filesystem;
    std::error_code e;
    if (fs::exists("data.wdt", e)) return std::string();
    const fs::path stage = fs::read_symlink("/proc/self/exe", e).parent_path() / "stage";
    if (e || !fs::exists(stage / "data.wdt", e)) return std::string();
    std::string missed;
    if (fs::exists(script, e))
        script = fs::absolute(script, e).string();
    else if (script.compare(0, 1, "|") != 0)
        missed = fs::absolute(script, e).lexically_normal().string();
    for (std::string* out : outputs)
        if (!out->empty()) *out = fs::absolute(*out, e).string();
    fs::current_path(stage, e);
    return missed;
}

// A script that was not in the folder the tool was started in (missed, from EnterDataFolder) is
// read here once, from the staged data: a mistyped name then ends the tool with the message of a
// missing file, which names the staged places, and a note that names the first one.
// tool: the tool as the note names it ("the player").
inline void CheckScriptFound(const std::string& script, const std::string& missed, const char* tool) {
    if (missed.empty()) return;
    wWhereNote note(std::string("the folder ") + tool + " was started in: not on disk at " + missed + " either");
    wFileBuf probe(script.c_str());
}
