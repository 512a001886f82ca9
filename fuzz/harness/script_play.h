#pragma once
#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "script/wloadingscreen.h"

struct BuiltScript;

// The pixels a played script may hold: 32 M (128 MB of 32-bit pixels), a demo's worth of
// surfaces, well inside a fuzzer's memory limit. 8-bit surfaces count their pixels, particle pools
// the 32-bit pixels of their bytes (pixelpool::Share), so no single object takes longer to fill
// than a fraction of the fuzzer's timeout (the largest ball sprite: under a second with the
// sanitizers).
constexpr size_t kScriptPixelBudget = size_t(1) << 25;

// The folder of the unpacked staged data (FuzzOpenStage), or empty.
const std::string& StageFolder();

// Loads a script text (in the staged data's folder, if opened) behind an in-memory
// loading image and plays it into a 512x256 frame at each of the times. Surfaces made on the
// way are freed at the end, within a budget of pixels that a few large surfaces exhaust (8-bit
// ones and particle pools too); a fatal error ends the run quietly, and so do a load and frames
// that run past their time budgets. Returns whether the script loaded and played to the last time.
bool PlayScript(const std::string& text, const std::vector<float>& times);

// Lowers the engine's frame budgets and mesh bound to the fuzz build's, so that one input stays
// quick (fuzz/harness/engine_budgets.cpp). Called once when a script target starts.
void SetFuzzEngineBudgets();

// The fuzz build's budgets for as long as it lives, the ones it found after: for the tests that
// replay the script targets' corpora.
class FuzzEngineBudgets {
public:
    FuzzEngineBudgets();
    ~FuzzEngineBudgets();
    FuzzEngineBudgets(const FuzzEngineBudgets&) = delete;
    FuzzEngineBudgets& operator=(const FuzzEngineBudgets&) = delete;

private:
    long long sprites, spritePixels, meshBytes, ballPixels;
    int balls, designRows;
    double designCover;
};

// A script of the structured fuzzer (its spline files written into FuzzTempDir first), played
// as above.
bool PlayBuiltScript(const BuiltScript& script);

// The loading screen of a played script: the load stops as at a fatal error (FuzzFatal) at the
// first line that starts once budget has passed since the screen was made.
class WatchedLoad : public wLoadingScreen {
public:
    explicit WatchedLoad(std::chrono::milliseconds budget);
    void Progress(long long line, long long lines) override;

private:
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    const std::chrono::milliseconds budget;
};
