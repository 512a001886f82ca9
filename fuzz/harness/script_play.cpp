#include "script_play.h"

#include <chrono>
#include <filesystem>

#include "../readers.h"
#include "3d2/w3dgeneral.h"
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

// Frames of one input stop after this long. A script may be heavy and legal (the largest plate,
// a turtle at its sprite budget: tens of milliseconds a frame, ten times that under the
// sanitizers); that is not a hang, so the input plays fewer frames. A single frame that outlasts
// the fuzzer's timeout is still reported.
const std::chrono::milliseconds kFramesBudget(500);

// Loading stops after this long, as if the script ended in a fatal error there. A script may
// declare many heavy objects, each legal (ball sprites of the largest size, plates at their
// budget); the load is watched between lines, as the frames are between frames, and a single
// line that outlasts the fuzzer's timeout is still reported.
const std::chrono::milliseconds kLoadBudget(500);
}

WatchedLoad::WatchedLoad(std::chrono::milliseconds _budget) : budget(_budget) {}

void WatchedLoad::Progress(long long line, long long lines) {
    if (std::chrono::steady_clock::now() - start >= budget) throw FuzzFatal();
    wLoadingScreen::Progress(line, lines);
}

bool PlayScript(const std::string& text, const std::vector<float>& times) {
    ThrowOnFatal();
    wListParam::recordPath = nullptr;   // no list records from a fuzzer
    CRandReset();   // the same input draws the same numbers
    // A fatal error in the middle of a 3D scene leaves the scenes' sort list locked (the program
    // would have ended there): without this, every scene of every later input would fail.
    info3d.sortList.Unlock();
    InFolder folder(StageFolder());
    pixelpool::Scope scope(kScriptPixelBudget);
    wTextLines lines(text);
    wSurface32 frame(512, 256);
    try {
        wDemoScript script;
        WatchedLoad screen(kLoadBudget);
        screen.Open(wSurface32(512, 256));
        script.Load(lines, screen);
        const auto start = std::chrono::steady_clock::now();
        for (float t : times) {
            if (std::chrono::steady_clock::now() - start > kFramesBudget) break;
            script.Run(&frame, t);
        }
    } catch (const FuzzFatal&) {
        return false;
    }
    return true;
}
