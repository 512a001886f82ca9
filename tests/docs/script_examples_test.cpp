// The example scripts of docs/script.md play as the page says: a demo maker copies them as they
// stand. Every fenced block tagged `wsc` is a whole script; the test loads it against the staged
// data and plays its first seconds. A block tagged `wsc fatal=TEXT` must instead end with a fatal
// error whose caption or text holds TEXT, while it loads or in those seconds. No example prints
// a script warning: what a demo maker copies must not teach a mistake.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/script_source_words.h"
#include "support/stdout_capture.h"
#include "demo/song_clock.h"
#include "support/temp_dir.h"
#include "script/script_fixture.h"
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
        const std::string out = StdoutOf([&] { fatal = Play(e, loaded); });
        const std::string where = "docs/script.md:" + std::to_string(e.line) + "\n" + e.text;
        EXPECT_EQ(out.find("script warning"), std::string::npos) << out << where;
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
