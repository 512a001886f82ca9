#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/folder_names.h"
#include "script/wdemoscript.h"
#include "script/wlistparam.h"
#include "support/fatal.h"
#include "support/image_files.h"
#include "support/loading_image.h"
#include "support/scoped_value.h"
#include "support/temp_dir.h"
#include "utils/datafile.h"
#include "utils/wfile.h"

namespace {

// Name i of the folder's pictures, as the folder holds it and as a script writes it.
std::string Held(int i) { return "Img" + std::to_string(1000 + i) + ".TGA"; }
std::string Written(int i) { return "img" + std::to_string(1000 + i) + ".tga"; }

const int kNames = 200;

// A folder of many pictures, named in another case than the scripts write them, and a few
// other files.
void MakeFolder() {
    for (int i = 0; i < kNames; i++) WriteFile("data/pics/" + Held(i), "");
    WriteFile("data/pics/ZZ.tga", "");
    WriteFile("data/pics/zz.TGA", "");
}

// What the folder reads while f runs.
template <class F>
size_t ReadsOf(F f) {
    const size_t before = platform::FolderNameReads();
    f();
    return platform::FolderNameReads() - before;
}

}

// While names are kept, a folder is read once however many names are looked up in it, and again
// only when it has changed: a file made or removed in it is seen at once. Without, each lookup
// reads it.
TEST(FolderNames, AFolderIsReadOnceWhileKeptAndAgainWhenItChanges) {
    TempDir dir;
    MakeFolder();
    auto lookUpAll = [] {
        for (int i = 0; i < kNames; i++)
            ASSERT_EQ(platform::OsPath(("data\\pics\\" + Written(i)).c_str()), "data/pics/" + Held(i));
    };
    EXPECT_EQ(ReadsOf(lookUpAll), size_t(kNames));
    {
        platform::KeepFolderNames keep;
        EXPECT_EQ(ReadsOf(lookUpAll), 1u);
        // Of two names equal but for case, the first in byte order, as without keeping.
        EXPECT_EQ(platform::OsPath("data/pics/zz.tga"), "data/pics/ZZ.tga");
        platform::KeepFolderNames inner;   // a load inside a load keeps what is kept
        EXPECT_EQ(ReadsOf(lookUpAll), 0u);
    }
    platform::KeepFolderNames keep;
    EXPECT_EQ(ReadsOf(lookUpAll), 1u);   // the kept names went with the last keeper
    // The program writes a file into the folder: the folder is read again and has it.
    std::FILE* f = platform::OpenFile("data\\pics\\Made.tga", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(ReadsOf([] { EXPECT_EQ(platform::OsPath("data\\pics\\MADE.tga"), "data/pics/Made.tga"); }), 1u);
    // Someone else removes one, or renames it: it is no longer found, and the new name is.
    std::filesystem::remove("data/pics/" + Held(7));
    EXPECT_EQ(platform::OsPath(("data\\pics\\" + Written(7)).c_str()), "data/pics/" + Written(7));
    std::filesystem::rename("data/pics/" + Held(8), "data/pics/Other.tga");
    EXPECT_EQ(platform::OsPath(("data\\pics\\" + Written(8)).c_str()), "data/pics/" + Written(8));
    EXPECT_EQ(platform::OsPath("data\\pics\\other.tga"), "data/pics/Other.tga");
}

// A script's load reads the folder of its pictures once, however many it names.
TEST(FolderNames, AScriptLoadReadsEachFolderOnce) {
    TempDir dir;
    datafile.Init("none.wdt");
    WriteLoadingImage();
    MakeFolder();
    std::string script = "partie(time(0))\n";
    for (int i = 0; i < kNames; i++)
        script += "[time(0)|time(1)] Surface32 s" + std::to_string(i) + " { val=file(|PICS\\" + Written(i) + ")}\n";
    WriteFile("data/demo.wsc", script);
    // Each picture a 1x1 TGA.
    for (int i = 0; i < kNames; i++) WriteFile("data/pics/" + Held(i), MakeTga(1, 1, 24, {1, 2, 3}));
    CatchFatal guard;
    ScopedValue<const char*> noRecord(wListParam::recordPath, nullptr);   // List.txt would be looked up too
    wDemoScript loaded;
    // Two folders: the data folder for "PICS", and the pictures' folder for each picture.
    EXPECT_EQ(ReadsOf([&] { EXPECT_EQ(loaded.Load("|demo.wsc"), wDemoScript::LoadEnd::Read); }), 2u);
}

// Of names equal but for case, a lookup finds the first in byte order, whatever order the disk
// keeps them in, kept or not: each group's three spellings are made in one of the six orders, so
// that neither creation order, its reverse nor a hash picks the first for every group.
TEST(FolderNames, OfNamesEqualButForCaseTheFirstInByteOrderIsFound) {
    TempDir dir;
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    const int kGroups = 24;
    auto spelling = [](int group, int k) {   // in byte order: "N.X" < "N.x" < "n.X"
        const char* forms[3] = {"N%dX", "N%dx", "n%dX"};
        char name[16];
        std::snprintf(name, sizeof name, forms[k], group);
        return std::string(name);
    };
    for (int g = 0; g < kGroups; g++)
        for (int k : orders[g % 6]) WriteFile("d/" + spelling(g, k), "");
    auto lookUpAll = [&] {
        for (int g = 0; g < kGroups; g++)
            EXPECT_EQ(platform::OsPath(("d\\n" + std::to_string(g) + "x").c_str()), "d/" + spelling(g, 0));
    };
    lookUpAll();
    platform::KeepFolderNames keep;
    lookUpAll();
}
