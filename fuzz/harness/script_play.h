#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "script/wlinesource.h"
#include "script/wtextlines.h"
#include "utils/wbudgets.h"

struct BuiltScript;

// The pixels a played script may hold: 32 M (128 MB of 32-bit pixels), a demo's worth of
// surfaces, well inside a fuzzer's memory limit. 8-bit surfaces count their pixels, particle pools
// the 32-bit pixels of their bytes (pixelpool::Share), so no single object takes longer to fill
// than a fraction of the fuzzer's timeout (the largest ball sprite: under a second with the
// sanitizers).
constexpr size_t kScriptPixelBudget = size_t(1) << 25;

// The folder of the unpacked staged data (FuzzOpenStage), or empty.
const std::string& StageFolder();

// What the harness counts instead of time, so that an input is cut or not on every machine. The
// load reads at most kScriptLineBudget lines (the loader's first pass counts them, before any
// object is made). The frames stop, before the next one, once what they did reaches a budget
// (each a few tenths of a second's work in the fuzz build, under the sanitizers and the
// fuzzer's coverage): kFramePixelBudget pixels held (the script's surfaces, counted once a
// frame), kFrameFillBudget pixels of the destinations of the objects run, kFrameDrawnBudget
// pixels drawn by turtles, balls and designs, kFrameSpriteBudget sprites (turtle leaves, balls,
// particles, design discs) or kFrameTriangleBudget 3D items drawn (engineWork). The engine's per-frame budgets, lowered by
// SetFuzzEngineBudgets to a quarter of these, bound what a single frame does.
constexpr long long kScriptLineBudget = 512;
constexpr long long kFramePixelBudget = 1LL << 27;
constexpr long long kFrameFillBudget = 1LL << 24;
constexpr long long kFrameDrawnBudget = 1LL << 22;
constexpr long long kFrameSpriteBudget = 1LL << 20;
constexpr long long kFrameTriangleBudget = 1LL << 21;

// How a played script ended.
enum class Played {
    Whole,    // loaded and played at every time
    Cut,      // stopped by one of the harness's budgets (load or frames)
    Failed,   // ended by a fatal error, or surfaces past kScriptPixelBudget
};

// Loads a script text (in the staged data's folder, if opened) behind an in-memory loading
// image and plays it into a 512x256 frame at each of the times, within the budgets above.
// Surfaces made on the way are freed at the end; a fatal error ends the run quietly.
Played PlayScript(const std::string& text, const std::vector<float>& times);

// A script's lines, of which the loader may read at most budget: the line past it stops the load
// (PlayScript reports the script as cut).
class BoundedLines : public wLineSource {
public:
    BoundedLines(const std::string& text, long long budget) : lines(text), budget(budget) {}
    bool GetLine(std::string& line) override;
    void Rewind() override {
        lines.Rewind();
        read = 0;
    }
    struct Cut {};   // thrown by GetLine past the budget

private:
    wTextLines lines;
    long long budget, read = 0;
};

// Lowers the engine's budgets (engineBudgets) to the fuzz build's, so that one input stays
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
    const wBudgets saved;
};

// A script of the structured fuzzer (its spline files written into FuzzTempDir first), played
// as above.
Played PlayBuiltScript(const BuiltScript& script);
