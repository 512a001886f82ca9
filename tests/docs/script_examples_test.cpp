// The example scripts of docs/script.md play as the page says: a demo maker copies them as they
// stand. Every fenced block tagged `wsc` is a whole script; the test loads it against the staged
// data and plays its first seconds. A block tagged `wsc fatal=TEXT` must instead end with a fatal
// error whose caption or text holds TEXT, while it loads or in those seconds. No example prints
// a script warning: what a demo maker copies must not teach a mistake.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/script_source_words.h"
#include "support/warnings_capture.h"
#include "demo/song_clock.h"
#include "support/temp_dir.h"
#include "script/script_fixture.h"
#include "script/wnumberobject.h"
#include "utils/datafile.h"

namespace {
const std::string kStage = std::string(QUENMARA_BINARY_DIR) + "/stage";
const float kSeconds = 4.0f;   // played from 0 at 60 frames a script second

struct Example {
    int line;            // of the opening fence, 1-based
    std::string info;    // the fence's info string
    std::string text;
    std::string fatal;   // the message it must end with; empty: it must play
};

// The fenced blocks of a Markdown text, with their info strings.
std::vector<Example> FencedBlocks(const std::string& md) {
    std::vector<Example> blocks;
    std::istringstream in(md);
    std::string line;
    bool open = false;
    for (int n = 1; std::getline(in, line); n++) {
        if (line.rfind("```", 0) == 0) {
            if (!open) blocks.push_back({n, line.substr(3), "", ""});
            open = !open;
        } else if (open) {
            blocks.back().text += line + "\n";
        }
    }
    return blocks;
}

// The blocks tagged as scripts, with what each must end with.
std::vector<Example> Examples(const std::string& md) {
    std::vector<Example> examples;
    for (Example& b : FencedBlocks(md)) {
        if (b.info.rfind("wsc", 0) != 0) continue;
        const size_t at = b.info.find("fatal=");
        if (at != std::string::npos) b.fatal = b.info.substr(at + 6);
        examples.push_back(b);
    }
    return examples;
}

// The staged data file open, and a scratch working folder, for the test's lifetime.
struct StagedData {
    bool ok = std::filesystem::exists(kStage + "/data.wdt");
    TempDir dir;
    StagedData() {
        if (ok) datafile.Init((kStage + "/data.wdt").c_str());
    }
    ~StagedData() { datafile.Init("none.wdt"); }
};

// Loads and plays the example; returns the fatal error's "caption: text", or "" when none came.
std::string Play(const Example& e, bool& loaded) {
    SongClock song(kStage + "/finalqnm.xm");
    ScriptFixture f;
    loaded = false;
    try {
        loaded = f.Load(e.text);
        for (int k = 0; float(k) / 60 <= kSeconds; k++) {
            const float t = float(double(k) / 60);
            song.Follow(t);
            f.Frame(t);
        }
    } catch (const FatalError& fatal) {
        return fatal.what();
    }
    return "";
}

// How much a frame differs from the one before: the sum of the colour bytes' differences.
long long Change(const wSurface32& frame, std::vector<wPixel32>& before) {
    long long sum = 0;
    size_t i = 0;
    const bool first = before.empty();
    before.resize(size_t(frame.width) * size_t(frame.height));
    for (int y = 0; y < frame.height; y++) {
        for (int x = 0; x < frame.width; x++, i++) {
            const wPixel32 p = frame.Row(y)[x];
            if (!first)
                sum += std::abs(p.r - before[i].r) + std::abs(p.g - before[i].g) + std::abs(p.b - before[i].b);
            before[i] = p;
        }
    }
    return sum;
}
}  // namespace

TEST(ScriptExamples, EveryExampleOfTheReferencePlaysOrEndsAsShown) {
    StagedData data;
    if (!data.ok) GTEST_SKIP() << "no staged data in " << kStage;
    const std::string md = ReadSourceText(std::filesystem::path(QUENMARA_SOURCE_DIR) / "docs/script.md");
    const std::vector<Example> examples = Examples(md);
    ASSERT_GE(examples.size(), 8u) << "docs/script.md has lost its example scripts";
    for (const Example& e : examples) {
        bool loaded = false;
        std::string fatal;
        const std::string out = WarningsOf([&] { fatal = Play(e, loaded); });
        const std::string where = "docs/script.md:" + std::to_string(e.line) + "\n" + e.text;
        // An example of a fatal mistake may also warn of it; every other one plays in silence.
        if (e.fatal.empty()) {
            EXPECT_EQ(out.find("script warning"), std::string::npos) << out << where;
        }
        if (e.fatal.empty()) {
            EXPECT_EQ(fatal, "") << where;
            if (fatal.empty()) {
                EXPECT_TRUE(loaded) << "loading stopped before the end\n" << where;
            }
        } else {
            EXPECT_NE(fatal.find(e.fatal), std::string::npos)
                << "should end with \"" << e.fatal << "\", ended with \"" << fatal << "\"\n" << where;
        }
    }
}

// A fenced block that holds a part line is a script, so it is tagged and played: no example
// escapes the test by its tag.
TEST(ScriptExamples, EveryScriptOfTheReferenceIsTagged) {
    const std::string md = ReadSourceText(std::filesystem::path(QUENMARA_SOURCE_DIR) / "docs/script.md");
    for (const Example& b : FencedBlocks(md)) {
        if (b.info.rfind("wsc", 0) == 0) continue;
        std::istringstream lines(b.text);
        for (std::string line; std::getline(lines, line);) {
            const size_t first = line.find_first_not_of(" \t");
            std::string start = first == std::string::npos ? "" : line.substr(first, 7);
            for (char& c : start) c = char(std::tolower((unsigned char)c));
            EXPECT_NE(start, "partie(") << "docs/script.md:" << b.line << ": a script not tagged wsc";
        }
    }
}

// The example of a number switched by an event shows its switch while the test plays it: until
// the event fires the number follows its own value, from that frame on the other number's, and
// the picture it drives jumps in that frame, its biggest change of the play.
TEST(ScriptExamples, TheSwitchedNumberOfTheReferenceSwitchesWhileItPlays) {
    StagedData data;
    if (!data.ok) GTEST_SKIP() << "no staged data in " << kStage;
    const std::string md = ReadSourceText(std::filesystem::path(QUENMARA_SOURCE_DIR) / "docs/script.md");
    const std::regex switched(R"(Number (\w+) \{[^}]*event=\w+, num=(\w+))");
    std::smatch names;
    const Example* example = nullptr;
    const std::vector<Example> examples = Examples(md);
    for (const Example& e : examples) {
        if (e.fatal.empty() && std::regex_search(e.text, names, switched)) {
            example = &e;
            break;
        }
    }
    ASSERT_NE(example, nullptr) << "docs/script.md has lost its example of a switched number";
    const std::string where = "docs/script.md:" + std::to_string(example->line);
    SongClock song(kStage + "/finalqnm.xm");
    ScriptFixture f;
    ASSERT_TRUE(f.Load(example->text)) << where;
    float switchedAt = -1.0f, biggestAt = -1.0f;
    long long biggest = -1;
    std::vector<wPixel32> before;   // the last frame drawn while the number runs
    for (int k = 0; float(k) / 60 <= kSeconds; k++) {
        const float t = float(double(k) / 60);
        song.Follow(t);
        f.Frame(t);
        wDemoPartie* part = f.script.CurrentPart;
        auto* n = part ? static_cast<wNumberObject*>(part->FindParam(names[1].str().c_str())) : nullptr;
        auto* num = part ? static_cast<wNumberObject*>(part->FindParam(names[2].str().c_str())) : nullptr;
        if (!n || !num || !n->actif) continue;
        const long long change = Change(f.frame, before);
        if (change > biggest) {
            biggest = change;
            biggestAt = t;
        }
        if (n->switched && switchedAt < 0) switchedAt = t;
        if (n->switched)
            EXPECT_EQ(n->value, num->value) << "at " << t << "\n" << where;
        else
            EXPECT_EQ(n->value, n->source->Run(n->time ? n->time->value : 0.0f)) << "at " << t << "\n" << where;
    }
    ASSERT_GT(switchedAt, 0.0f) << names[1] << " never switches in the first " << kSeconds << " s\n" << where;
    EXPECT_EQ(biggestAt, switchedAt) << "the picture's biggest change is not at the switch\n" << where;
}
