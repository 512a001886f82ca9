/*
 * Runs the packer tool on two source folders and reads the result back through wDataFile: entries
 * are found by "|" or "data\" names with backslashes, in any capitals; text entries come back
 * compressed and intact, and a JPEG is stored raw so it can be opened as a plain file stream.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "support/image_files.h"
#include "support/temp_dir.h"
#include "utils/datafile.h"
#include "utils/wfile.h"

namespace {
// Copies exactly len bytes, so the comparison does not depend on a terminating zero.
std::string Text(const wFileBuf& b) { return std::string(b.data, size_t(b.len)); }
}

TEST(Packer, PacksFoldersUnderDataNamesWithJpegsRaw) {
    TempDir dir;
    WriteFile("src/script.wsc", "partie 1\n");
    WriteFile("src/gfx/fonds/Mire.tga", std::string(3000, 'm'));
    WriteFile("gen/gfx/tex.txt", "generated");
    // Same name as src/script.wsc: the count of 4 and the text read back show the first folder's
    // copy is the one kept.
    WriteFile("gen/script.wsc", "second folder loses");
    std::vector<uint8_t> jpeg = MakeJpeg(8, 8, std::vector<uint8_t>(192, 60));
    WriteFile("gen/gfx/photo.jpg", jpeg);
    std::string cmd = std::string(QUENMARA_BINARY_DIR) + "/packer out.wdt src gen > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    wDataFile df;
    df.Init("out.wdt");
    EXPECT_EQ(df.Count(), 4);
    EXPECT_EQ(Text(*df.Open("|script.wsc")), "partie 1\n");
    EXPECT_EQ(Text(*df.Open("|gfx\\fonds\\mire.tga")), std::string(3000, 'm'));
    EXPECT_EQ(Text(*df.Open("data\\gfx\\tex.txt")), "generated");
    // A raw entry reads back byte for byte from the stream, equal to the JPEG written.
    FILE* f = df.OpenFile("|gfx\\photo.jpg");
    ASSERT_TRUE(f);
    std::vector<uint8_t> head(jpeg.size());
    EXPECT_EQ(std::fread(head.data(), 1, head.size(), f), head.size());
    std::fclose(f);
    EXPECT_EQ(head, jpeg);
    EXPECT_LT(ReadFile("out.wdt").size(), 2000u);   // the text entries were compressed
}

// Checks the data.wdt staged by the build against README.md read from the source data folder.
TEST(Packer, TheBuildStagesAPackOfTheDataFolder) {
    wDataFile df;
    df.Init((std::string(QUENMARA_BINARY_DIR) + "/stage/data.wdt").c_str());
    ASSERT_GT(df.Count(), 0);
    wFileBuf disk;
    disk.LoadRealFile((std::string(QUENMARA_SOURCE_DIR) + "/data/README.md").c_str());
    EXPECT_EQ(Text(*df.Open("|README.md")), Text(disk));
}
