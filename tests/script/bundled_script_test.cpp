#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "script_fixture.h"

// The demo's own timeline loads whole with the engine's keywords and runs its frames.
TEST(BundledScript, LoadsAndRuns) {
    std::ifstream in(std::string(QUENMARA_SOURCE_DIR) + "/data/script.wsc", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    ScriptFixture f;
    EXPECT_TRUE(f.Load(text.str()));
    EXPECT_EQ(f.Parts().size(), 3u);
    for (float t = 0.5f; t < 50.f; t += 0.75f) f.Frame(t);
    EXPECT_EQ(f.script.CurrentPart, f.Parts()[0]);
}
