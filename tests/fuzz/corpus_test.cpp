#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../../fuzz/harness/script_builder.h"
#include "../../fuzz/harness/script_play.h"
#include "../../fuzz/readers.h"
#include "support/stderr_capture.h"
#include "support/temp_dir.h"
#include "utils/wbudgets.h"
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

int Count(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) n++;
    return n;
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
// plainest script (no bytes) and a good share of the seeds play to their last frame, and at most
// a tenth are cut by the harness's budgets. (The others end on the fatal errors that odd values call for,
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
    EXPECT_LE(ends[Played::Cut] * 10, seeds) << counts;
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

// The structured fuzzer's findings, kept among its seeds, still build the scripts they were found
// with and reach what they were found for. The slow inputs have a frame of a turtle or of balls
// stopped at its engine budget and do at most a quarter past the harness's budgets (without the
// per-frame budgets a single frame of theirs ran for seconds), or ask for a plate past the mesh
// bound, which refuses it; the Test squares sit on a rendu whose shared mesh another object
// rebuilds smaller, and every frame plays with the square left out (the sanitizer build sees any
// write past the mesh).
TEST(FuzzCorpus, StructuredFindingsReachWhatTheyWereFoundFor) {
    if (!FuzzOpenStage()) GTEST_SKIP() << "no staged data";
    FuzzEngineBudgets budgets;
    enum Kind { kSlowTurtle, kSlowBalls, kLargePlate, kSharedTestSquare };
    const struct {
        const char* seed;
        Kind kind;
    } cases[] = {
        {"19e43237c44e8566", kLargePlate}, {"33906ec8f111a5a3", kLargePlate}, {"3b436be7cce8a4a9", kSlowTurtle},
        {"3e53f970662a71cd", kSlowTurtle}, {"4d91dde922a25463", kSlowTurtle}, {"6d2748e0af24f344", kLargePlate},
        {"700a211a24266a1b", kSlowTurtle}, {"74882d51d091147d", kSlowTurtle}, {"7cfd6efdd76c2bf6", kSlowTurtle},
        {"89bf1c620ade76d8", kSlowTurtle}, {"a91d995528f40415", kSlowTurtle}, {"ea08d4200fa4fe5d", kSlowTurtle},
        {"f0447493a9750942", kSlowTurtle}, {"f32ade3da07372c7", kSlowTurtle}, {"ff615a123ac97a0f", kSlowTurtle},
        {"23e976534ada9da0", kSlowBalls},  {"6fa3ebbb5d15e1e4", kSharedTestSquare},
        {"ff8b4ff9629cbd8d", kSharedTestSquare},
    };
    int findings = 0;
    for (const auto& f : std::filesystem::directory_iterator(CorpusRoot() / "fuzz_script_structured"))
        findings += f.path().filename().string().rfind("finding_", 0) == 0;
    EXPECT_EQ(findings, int(std::size(cases))) << "a finding without its row";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        const std::vector<uint8_t> bytes =
            ReadFile((CorpusRoot() / "fuzz_script_structured" / (std::string("finding_") + c.seed)).string());
        const BuiltScript s = BuildScript(bytes.data(), bytes.size(), FuzzTempDir());
        const char* const construct[] = {"Tortue", "bouboule", "type=Plaque", "type=Test"};
        EXPECT_NE(s.text.find(construct[c.kind]), std::string::npos) << s.text;
        if (c.kind == kLargePlate) {
            Played played = Played::Whole;
            const std::string messages = StderrOf([&] { played = PlayBuiltScript(s); });
            EXPECT_EQ(played, Played::Failed);
            EXPECT_NE(messages.find("Plaque : nbx ou Nby trop grand"), std::string::npos) << messages;
            continue;
        }
        const Played played = PlayBuiltScript(s);
        if (c.kind == kSlowTurtle) {
            EXPECT_GT(engineWork.turtlesCut, 0);
            EXPECT_LE(engineWork.sprites, kFrameSpriteBudget + kFrameSpriteBudget / 4);
            EXPECT_LE(engineWork.pixels, kFrameDrawnBudget + kFrameDrawnBudget / 4);
        } else if (c.kind == kSlowBalls) {
            EXPECT_GT(engineWork.ballsCut, 0);
            EXPECT_LE(engineWork.pixels, kFrameDrawnBudget + kFrameDrawnBudget / 4);
        } else {
            EXPECT_EQ(played, Played::Whole);
            // Some Test square shares its rendu (r0) with another object.
            bool shared = false;
            for (size_t test = s.text.find("type=Test"); test != std::string::npos;
                 test = s.text.find("type=Test", test + 1)) {
                const size_t r0 = s.text.find("r0=", test);
                if (r0 == std::string::npos) break;
                const std::string rendu = s.text.substr(r0, s.text.find_first_of(",}", r0) - r0);
                shared = shared || Count(s.text, rendu + ",") + Count(s.text, rendu + "}") >= 2;
            }
            EXPECT_TRUE(shared) << s.text;
        }
    }
    FuzzCloseStage();
    SetFatalHandler(nullptr);
}
