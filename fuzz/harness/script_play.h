#pragma once
#include <initializer_list>
#include <string>
#include <vector>

struct BuiltScript;

// The folder of the unpacked staged data (FuzzOpenStage), or empty.
const std::string& StageFolder();

// Loads a script text (in the staged data's folder, if opened) behind an in-memory
// loading image and plays it into a 512x256 frame at each of the times. Surfaces made on the
// way are freed at the end, within a budget of pixels that a few large surfaces exhaust; a fatal
// error ends the run quietly. Returns whether the script loaded and played to the last time.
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
