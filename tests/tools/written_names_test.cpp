// What the tools write takes the exact name given: a file already there under that name in other
// capitals is left as it was, and the new one is made beside it. Reading finds names in any case
// (stored scripts rely on it); writing must not, or it overwrites the other file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace {
std::string Text(const std::string& name) {
    const std::vector<uint8_t> bytes = ReadFile(name);
    return std::string(bytes.begin(), bytes.end());
}
}

TEST(WrittenNames, TheToolsWriteTheExactNameGiven) {
    TempDir dir;
    const std::string bin = QUENMARA_BINARY_DIR;
    WriteFile("tiny.wsc", "partie(time(0))\n[time(0)|time(9)] setcolor fond { color=rgb(10;20;30)}\n");
    WriteFile("prefix0.TGA", "theirs");
    WriteFile("out/Shot.TGA", "theirs");
    struct Case { std::string command, written, other; } cases[] = {
        {bin + "/player tiny.wsc --tga PREFIX 0", "PREFIX0.tga", "prefix0.TGA"},
        // The folder is found in any case, as for reading; the name is taken as given.
        {bin + "/framescan tiny.wsc --from 0 --to 0 --shot 0 OUT/shot.tga", "out/shot.tga", "out/Shot.TGA"},
    };
    const size_t tga = 18 + 512 * 256 * 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(std::system((c.command + " > /dev/null").c_str()), 0);
        EXPECT_EQ(ReadFile(c.written).size(), tga);
        EXPECT_EQ(Text(c.other), "theirs");
    }
}
