#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/whole_file.h"
#include "support/scoped_value.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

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

// Reading finds a name in any case (stored scripts name their files so); writing takes the exact
// name given, so that it never overwrites a file whose name differs from it in case only. The
// folders of a written path are found in any case, as for reading.
TEST(PlatformFiles, AWriteTakesTheExactNameWhoseFoldersAreFoundInAnyCase) {
    TempDir dir;
    WriteFile("Out/prefix0.TGA", "theirs");
    struct Case { const char* name, *os; } cases[] = {
        {"out\\PREFIX0.tga", "Out/PREFIX0.tga"},
        {"OUT/prefix0.tga", "Out/prefix0.tga"},
        {"Out/prefix0.TGA", "Out/prefix0.TGA"},   // there as written: that one
        {"PREFIX0.tga", "PREFIX0.tga"},
        {"new\\x.tga", "new/x.tga"},               // a missing folder stays as written
        {"out\\", "Out/"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::OsWritePath(c.name), c.os) << c.name;

    auto put = [](const char* name, const char* mode, const char* text) {
        FILE* f = platform::OpenFile(name, mode);
        ASSERT_NE(f, nullptr) << name << " " << mode;
        std::fputs(text, f);
        std::fclose(f);
    };
    put("out\\PREFIX0.tga", "wb", "mine");
    put("out\\Prefix0.Tga", "ab", "appended");
    put("out\\prefix0.tga", "w+b", "updated");
    platform::WholeFile whole("OUT\\Prefix0.tGA");   // as the pictures and List.txt are written
    ASSERT_NE(whole.Stream(), nullptr);
    std::fputs("whole", whole.Stream());
    ASSERT_TRUE(whole.Commit(true));
    auto text = [](const char* name) {
        const std::vector<uint8_t> bytes = ReadFile(name);
        return std::string(bytes.begin(), bytes.end());
    };
    EXPECT_EQ(text("Out/prefix0.TGA"), "theirs");
    EXPECT_EQ(text("Out/PREFIX0.tga"), "mine");
    EXPECT_EQ(text("Out/Prefix0.Tga"), "appended");
    EXPECT_EQ(text("Out/prefix0.tga"), "updated");
    EXPECT_EQ(text("Out/Prefix0.tGA"), "whole");
    EXPECT_EQ(platform::ListFolder("Out").size(), 5u);
    // Reading still finds any of them by any case: the first in byte order.
    FILE* f = platform::OpenFile("OUT\\PREFIX0.TGA", "rb");
    ASSERT_NE(f, nullptr);
    char read[8] = {};
    EXPECT_EQ(std::fread(read, 1, sizeof read - 1, f), 4u);
    std::fclose(f);
    EXPECT_STREQ(read, "mine");
}

// A folder's entries come in byte order whatever order the disk keeps them in (creation order,
// its reverse or a hash): names made in a scrambled order, many enough that no disk's order
// matches byte order by chance.
TEST(PlatformFiles, ListsAFolderInByteOrderWhateverTheDiskKeeps) {
    TempDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 64; i++) names.push_back(std::string(1, "aBcD"[i % 4]) + std::to_string((i * 37) % 64));
    for (const std::string& n : names) WriteFile(n, "");
    std::sort(names.begin(), names.end());
    std::vector<std::string> listed;
    for (const platform::FolderEntry& e : platform::ListFolder(".")) listed.push_back(e.name);
    EXPECT_EQ(listed, names);
}

// A file is read whole up to its cap exactly; one byte more is refused (EFBIG) without a read. A
// file that ends before the size it had when opened (cut while it is read) is no whole file (EIO).
TEST(PlatformFiles, AWholeFileIsReadUpToItsCapAndNeverShort) {
    TempDir dir;
    static int reads;
    static size_t shortBy;
    auto read = [](void* into, size_t size, size_t count, FILE* from) {
        reads++;
        return std::fread(into, size, count - shortBy, from);
    };
    ScopedValue<decltype(platform::wholeFileRead)> seam(platform::wholeFileRead, read);
    struct Case { size_t bytes, cap, shortBy; int error; } cases[] = {
        {5, 5, 0, 0},     {5, 6, 0, 0},       {0, 0, 0, 0}, {6, 5, 0, EFBIG},
        {1, 0, 0, EFBIG}, {5, 5, 1, EIO},     {5, 5, 5, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes << " bytes, cap " << c.cap << ", short by " << c.shortBy);
        WriteFile("f.bin", std::string(c.bytes, 'x'));
        reads = 0;
        shortBy = c.shortBy;
        platform::ReadOpen why;
        const std::unique_ptr<platform::WholeBytes> whole = platform::ReadWholeFile("F.BIN", c.cap, why);
        EXPECT_EQ(why.error, c.error);
        EXPECT_EQ(reads, c.error == EFBIG ? 0 : 1);
        if (c.error) {
            EXPECT_EQ(whole, nullptr);
            continue;
        }
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(std::string(whole->bytes.get(), whole->size), std::string(c.bytes, 'x'));
    }
}
