#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/temp_dir.h"

TEST(PlatformFiles, ListsAFolderSortedWithoutDots) {
    TempDir dir;
    WriteFile("b.txt", "x");
    WriteFile("A.txt", "x");
    WriteFile("sub/c.txt", "x");
    auto entries = platform::ListFolder(".");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "A.txt");
    EXPECT_EQ(entries[1].name, "b.txt");
    EXPECT_EQ(entries[2].name, "sub");
    EXPECT_FALSE(entries[0].isFolder);
    EXPECT_TRUE(entries[2].isFolder);
    EXPECT_EQ(platform::ListFolder("sub")[0].name, "c.txt");
    EXPECT_TRUE(platform::ListFolder("nowhere").empty());
}

TEST(PlatformFiles, ResolvesEachComponentWithoutRegardToCase) {
    TempDir dir;
    WriteFile("Data/Gfx/Fonds/Mire.tga", "x");
    EXPECT_EQ(platform::OsPath("data\\gfx\\fonds\\mire.tga"), "Data/Gfx/Fonds/Mire.tga");
    EXPECT_EQ(platform::OsPath("Data/Gfx/Fonds/Mire.tga"), "Data/Gfx/Fonds/Mire.tga");
    EXPECT_EQ(platform::OsPath("data\\gfx\\new.tga"), "Data/Gfx/new.tga");   // for writing
    EXPECT_EQ(platform::OsPath("nope\\x"), "nope/x");
    EXPECT_TRUE(platform::Readable("DATA\\GFX\\FONDS\\MIRE.TGA"));
    EXPECT_FALSE(platform::Readable("data\\gfx\\fonds"));
    EXPECT_FALSE(platform::Readable("data\\gfx\\missing.tga"));
}

TEST(PlatformFiles, SplitsPathsLikeTheWindowsRuntime) {
    struct Case { const char* path, *drive, *folder, *name, *ext; } cases[] = {
        {"c:\\List.txt", "c:", "\\", "List", ".txt"},
        {"data\\fonts\\big.font\\a.tga", "", "data\\fonts\\big.font\\", "a", ".tga"},
        {"noext", "", "", "noext", ""},
        {"a/b.c.d", "", "a/", "b.c", ".d"},
    };
    for (const Case& c : cases) {
        platform::PathParts p = platform::SplitPath(c.path);
        EXPECT_EQ(p.drive, c.drive) << c.path;
        EXPECT_EQ(p.folder, c.folder) << c.path;
        EXPECT_EQ(p.name, c.name) << c.path;
        EXPECT_EQ(p.ext, c.ext) << c.path;
    }
}

TEST(PlatformFiles, ComparesAsciiWithoutRegardToCase) {
    EXPECT_EQ(platform::StrICmp("Data\\Script.WSC", "data\\script.wsc"), 0);
    EXPECT_LT(platform::StrICmp("abc", "abd"), 0);
    EXPECT_GT(platform::StrICmp("abcd", "ABC"), 0);
    EXPECT_NE(platform::StrICmp("\xC9", "\xE9"), 0);   // only ASCII letters fold
    EXPECT_EQ(platform::StrNICmp("PARTIE1", "partie", 6), 0);
    EXPECT_NE(platform::StrNICmp("PARTIE1", "partie", 7), 0);
}
