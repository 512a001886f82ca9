#include "script_play.h"

#include <filesystem>

#include "../readers.h"
#include "gfx/pixelpool.h"
#include "gfx/wsurface16.h"
#include "script/wdemoscript.h"
#include "script/wlistparam.h"
#include "script/wloadingscreen.h"
#include "script/wtextlines.h"
#include "utils/crand.h"

namespace {
// The working folder while a script loads and plays, as the demo runs in its own.
struct InFolder {
    std::filesystem::path previous;
    explicit InFolder(const std::string& folder) {
        if (folder.empty()) return;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    ~InFolder() {
        if (!previous.empty()) std::filesystem::current_path(previous);
    }
};

// 64 M pixels (256 MB): a demo's worth of surfaces, well inside a fuzzer's memory limit.
const size_t kPixelBudget = size_t(1) << 26;
}

bool PlayScript(const std::string& text, const std::vector<float>& times) {
    ThrowOnFatal();
    wListParam::recordPath = nullptr;   // no list records from a fuzzer
    CRandReset();   // the same input draws the same numbers
    InFolder folder(StageFolder());
    pixelpool::Scope scope(kPixelBudget);
    wTextLines lines(text);
    wSurface32 frame(512, 256);
    try {
        wDemoScript script;
        wLoadingScreen screen;
        screen.Open(wSurface32(512, 256));
        script.Load(lines, screen);
        for (float t : times) script.Run(&frame, t);
    } catch (const FuzzFatal&) {
        return false;
    }
    return true;
}
