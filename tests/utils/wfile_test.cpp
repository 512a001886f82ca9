#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "support/fatal.h"
#include "support/temp_dir.h"
#include "utils/datafile.h"
#include "utils/wfile.h"

TEST(ToFullPath, BarStandsForTheDataFolder) {
    EXPECT_EQ(ToFullPath("|script.wsc"), "data\\script.wsc");
    EXPECT_EQ(ToFullPath("finalqnm.xm"), "finalqnm.xm");
    EXPECT_EQ(ToFullPath("|"), "data\\");
    EXPECT_EQ(ToFullPath("a|b"), "a|b");
    EXPECT_EQ(ToFullPath(nullptr), "");
}

TEST(FileBuf, GetLineSplitsOnLineFeedsAndDropsEveryCarriageReturn) {
    struct Case { std::string data; std::vector<std::string> lines; } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"\n", {""}},
        {"x\ry\n", {"xy"}},
        {"", {}},
        {"\n\nz", {"", "", "z"}},
        {std::string(1023, 'q') + "\nw", {std::string(1023, 'q'), "w"}},
        {std::string(1500, 'q') + "\nw", {std::string(1023, 'q'), "w"}},   // the rest is skipped
    };
    for (const Case& c : cases) {
        char* bytes = new char[c.data.size() + 1];
        std::memcpy(bytes, c.data.data(), c.data.size());
        wFileBuf b(bytes, int(c.data.size()));
        std::vector<std::string> got;
        while (char* line = b.GetLine()) {
            got.push_back(line);
            delete[] line;
        }
        EXPECT_EQ(got, c.lines) << c.data.substr(0, 20);
    }
}

TEST(FileBuf, MovesOwnershipOfItsBytes) {
    wFileBuf a(16);
    char* bytes = a.data;
    wFileBuf b(std::move(a));
    EXPECT_EQ(b.data, bytes);
    EXPECT_EQ(b.len, 16);
    EXPECT_EQ(b.valid, 1);
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.len, 0);
}

TEST(FileBuf, LoadsPlainFilesWhateverTheirCaseAndSlashes) {
    TempDir dir;
    datafile.Init("data.wdt");   // none here: plain files only
    WriteFile("Data/GFX/Notes.TXT", "hello\n");
    WriteFile("empty.bin", "");
    struct Case { const char* name; int len; } cases[] = {
        {"|gfx\\notes.txt", 6}, {"data\\GFX\\Notes.TXT", 6}, {"DATA/gfx/NOTES.txt", 6},
        {"empty.bin", 0},
    };
    for (const Case& c : cases) {
        wFileBuf b(c.name);
        EXPECT_EQ(b.valid, 1) << c.name;
        EXPECT_EQ(b.len, c.len) << c.name;
        EXPECT_EQ(b.pos, 0);
    }
    wFileBuf real;
    real.LoadRealFile("|gfx\\notes.txt");
    EXPECT_EQ(std::string(real.data, real.len), "hello\n");
}

TEST(FileBuf, AMissingFileIsFatalWithTheExpandedPath) {
    TempDir dir;
    datafile.Init("data.wdt");
    CatchFatal guard;
    try {
        wFileBuf b("|nope");
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "data\\nope");
        EXPECT_EQ(e.caption, "Fichier absent");
    }
    EXPECT_THROW(wFileBuf("some_folder_that_is_missing\\x").valid, FatalError);
    std::filesystem::create_directory("afolder");
    EXPECT_THROW(wFileBuf("afolder").valid, FatalError);   // a folder is not a file
}
