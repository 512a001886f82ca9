#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../../fuzz/harness/script_builder.h"
#include "../../fuzz/harness/script_play.h"
#include "../../fuzz/readers.h"
#include "support/temp_dir.h"
#include "utils/werreur.h"

// The fuzz targets' corpora go through the same entry functions here (and under ASan in the
// sanitizer suite), so a regression on a known input shows without running the fuzzers.
namespace {
using Entry = void (*)(const uint8_t*, size_t);

struct Target {
    std::vector<Entry> entries;
    bool prefixes;   // every prefix too: truncation is the commonest damage of a file
    bool needsStage;
};

// Every folder of fuzz/corpus, by its target's name.
const std::map<std::string, Target>& Targets() {
    static const std::map<std::string, Target> t = {
        {"fuzz_lzari", {{FuzzLzari}, true, false}},
        {"fuzz_datafile", {{FuzzDataFile}, true, false}},
        {"fuzz_tga", {{FuzzTga, FuzzTga8, FuzzBitmap}, true, false}},
        {"fuzz_jpeg", {{FuzzJpegDisk, FuzzJpegPacked}, true, false}},
        {"fuzz_bitmap", {{FuzzBitmap}, true, false}},
        {"fuzz_spline", {{FuzzSpline}, true, false}},
        {"fuzz_module", {{FuzzModule}, true, false}},
        {"fuzz_equation", {{FuzzEquation}, true, false}},
        {"fuzz_script", {{FuzzScriptText}, true, true}},
        // A prefix of a structured input is another well-formed script, but each plays a few
        // dozen frames: the seeds alone.
        {"fuzz_script_structured", {{FuzzScriptStructured}, false, true}},
    };
    return t;
}

std::filesystem::path CorpusRoot() { return std::filesystem::path(QUENMARA_SOURCE_DIR) / "fuzz/corpus"; }

// Replays the folders of the targets that need the staged data or not; returns the seeds run.
int Replay(bool withStage) {
    int seeds = 0;
    for (const auto& folder : std::filesystem::directory_iterator(CorpusRoot())) {
        const std::string name = folder.path().filename().string();
        auto t = Targets().find(name);
        if (t == Targets().end()) {
            ADD_FAILURE() << "no replay for the corpus of " << name;
            continue;
        }
        if (t->second.needsStage != withStage) continue;
        int inFolder = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            std::vector<uint8_t> bytes = ReadFile(entry.path().string());
            for (Entry run : t->second.entries) {
                SCOPED_TRACE(entry.path().string());
                run(bytes.data(), bytes.size());
                if (t->second.prefixes)
                    for (size_t n = 0; n < bytes.size(); n += 1 + bytes.size() / 16) run(bytes.data(), n);
            }
            inFolder++;
        }
        EXPECT_GT(inFolder, 0) << name;
        seeds += inFolder;
    }
    return seeds;
}
}

TEST(FuzzCorpus, EveryReaderSeedRunsCleanly) {
    ThrowOnFatal();
    EXPECT_GT(Replay(false), 0);
    SetFatalHandler(nullptr);
}

// The script seeds play as their fuzz targets play them, within the fuzz build's budgets.
TEST(FuzzCorpus, EveryScriptSeedRunsCleanlyWithTheStagedData) {
    if (!FuzzOpenStage()) GTEST_SKIP() << "no staged data";
    FuzzEngineBudgets budgets;
    EXPECT_GT(Replay(true), 0);
    FuzzCloseStage();
    SetFatalHandler(nullptr);
}

// The structured fuzzer is worth its time only if most of what it builds loads and plays: the
// plainest script (no bytes) and a good share of the seeds play to their last frame, and few are
// cut by the harness's budgets. (The others end on the fatal errors that odd values call for,
// which the fuzzer must reach too.) The budgets count work, not time: the same seeds are cut on
// every machine.
TEST(FuzzCorpus, StructuredScriptsMostlyLoadAndPlayWhole) {
    if (!FuzzOpenStage()) GTEST_SKIP() << "no staged data";
    FuzzEngineBudgets budgets;
    EXPECT_EQ(PlayBuiltScript(BuildScript(nullptr, 0, FuzzTempDir())), Played::Whole);
    std::map<Played, int> ends;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusRoot() / "fuzz_script_structured")) {
        std::vector<uint8_t> bytes = ReadFile(entry.path().string());
        ends[PlayBuiltScript(BuildScript(bytes.data(), bytes.size(), FuzzTempDir()))]++;
        seeds++;
    }
    const std::string counts = std::to_string(ends[Played::Whole]) + " whole, " + std::to_string(ends[Played::Cut]) +
                               " cut, " + std::to_string(ends[Played::Failed]) + " failed of " + std::to_string(seeds);
    EXPECT_GE(ends[Played::Whole] * 3, seeds) << counts;
    EXPECT_LE(ends[Played::Cut] * 20, seeds) << counts;
    FuzzCloseStage();
    SetFatalHandler(nullptr);
}

// Every target has a corpus to start from and to replay.
TEST(FuzzCorpus, EveryTargetHasSeeds) {
    for (const auto& t : Targets()) EXPECT_TRUE(std::filesystem::is_directory(CorpusRoot() / t.first)) << t.first;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(QUENMARA_SOURCE_DIR) / "fuzz")) {
        std::string file = f.path().filename().string();
        if (file.rfind("fuzz_", 0) == 0 && f.path().extension() == ".cpp") {
            EXPECT_TRUE(Targets().count(f.path().stem().string())) << file << " has no replay";
        }
    }
}
