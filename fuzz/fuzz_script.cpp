// The script loader on arbitrary text: every outcome is a parsed script or a fatal message.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "gfx/wsurface16.h"
#include "script/wdemoscript.h"
#include "script/wlistparam.h"
#include "script/wloadingscreen.h"
#include "script/wtextlines.h"
#include "utils/werreur.h"

namespace {
struct Fatal : std::runtime_error {
    Fatal() : std::runtime_error("fatal") {}
};

bool Contains(const std::string& text, const char* word) {
    std::string lower;
    for (char c : text) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find(word) != std::string::npos;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wSurface32 image(512, 256);
    static wSurface32 frame(16, 16);
    SetFatalHandler([](const char*, const char*) { throw Fatal(); });
    wListParam::recordPath = nullptr;
    std::string text(reinterpret_cast<const char*>(data), size);
    // Surfaces keep their pixels for the life of the process: sizes and files stay out of reach
    // so that memory does not grow run after run (the size readers have their own tests).
    if (Contains(text, "taille") || Contains(text, "file(")) return 0;
    wTextLines lines(text);
    wDemoScript script;
    wLoadingScreen screen;
    try {
        screen.Open(image);
        script.Load(lines, screen);
        for (float t : {0.5f, 1.5f, 3.0f, 100.0f}) script.Run(&frame, t);
    } catch (const Fatal&) {
    }
    return 0;
}
