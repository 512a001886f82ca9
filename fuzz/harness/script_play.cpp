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
}

bool BoundedLines::GetLine(std::string& line) {
    if (!lines.GetLine(line)) return false;
    if (++read > budget) throw Cut();
    return true;
}

Played PlayScript(const std::string& text, const std::vector<float>& times) {
    ThrowOnFatal();
    wListParam::recordPath = nullptr;   // no list records from a fuzzer
    CRandReset();   // the same input draws the same numbers
    InFolder folder(StageFolder());
    pixelpool::Scope scope(kScriptPixelBudget);
    engineWork = wWorkDone();   // the load does work too: the frames' budgets count from here
    BoundedLines lines(text, kScriptLineBudget);
    wSurface32 frame(512, 256);
    try {
        wDemoScript script;
        wLoadingScreen screen;
        screen.Open(wSurface32(512, 256));
        script.Load(lines, screen);
        long long held = 0;   // pixels held, summed over the frames played
        for (float t : times) {
            if (held >= kFramePixelBudget || engineWork.filled >= kFrameFillBudget || engineWork.pixels >= kFrameDrawnBudget ||
                engineWork.sprites >= kFrameSpriteBudget || engineWork.triangles >= kFrameTriangleBudget)
                return Played::Cut;
            script.Run(&frame, t);
            held += (long long)scope.InUse();
        }
    } catch (const BoundedLines::Cut&) {
        return Played::Cut;
    } catch (const FuzzFatal&) {
        return Played::Failed;
    }
    return Played::Whole;
}
