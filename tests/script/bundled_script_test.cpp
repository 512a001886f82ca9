#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "utils/datafile.h"
#include "script_fixture.h"

// The demo's own timeline loads whole with the engine's keywords and plays from its start to
// its last part with the staged data (the build's packed file) and no fatal error.
TEST(BundledScript, LoadsAndPlaysToTheEnd) {
    const std::string packed = std::string(QUENMARA_BINARY_DIR) + "/stage/data.wdt";
    if (!std::filesystem::exists(packed)) GTEST_SKIP() << "no staged data: " << packed;
    std::ifstream in(std::string(QUENMARA_SOURCE_DIR) + "/data/script.wsc", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    datafile.Init(packed.c_str());
    {
        ScriptFixture f;
        EXPECT_TRUE(f.Load(text.str()));
        ASSERT_GE(f.Parts().size(), 2u);
        // Past the last part's start, past the music's length: the last part runs to the end.
        for (float t = 0.05f; t < 200.f; t += 0.1f) f.Frame(t);
        EXPECT_EQ(f.script.CurrentPart, f.Parts().back());
    }
    datafile.Init("none.wdt");
}
