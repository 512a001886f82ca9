#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/demo.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/file_size_limit.h"
#include "support/stderr_capture.h"
#include "support/temp_dir.h"

namespace {
wSurface32 Frame(uint8_t level) {
    wSurface32 frame(512, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 512; x++) frame.Row(y)[x] = wRGB(level, uint8_t(x), uint8_t(y));
    return frame;
}

// The names in the working folder, sorted.
std::vector<std::string> Names() {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(".")) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

// SaveGrab with standard error captured: its answer and what it printed.
std::pair<bool, std::string> Grab(wSurface32& frame, const char* name) {
    bool saved = false;
    const std::string said = StderrOf([&] { saved = SaveGrab(frame, name); });
    return {saved, said};
}

}

// F1's screenshot where it cannot be written costs the screenshot only: one line on standard
// error says so (the image writer's own text, and why), nothing is left behind, and the demo
// plays on. Where it can be written, it is, whole.
TEST(Grab, UnwritableScreenshotSaysSoInOneLineAndPlaysOn) {
    TempDir dir;
    wSurface32 frame(512, 256);
    CatchFatal fatal;   // a fatal error would throw out of the test
    EXPECT_TRUE(SaveGrab(frame, "grab.tga"));
    EXPECT_EQ(std::filesystem::file_size("grab.tga"), 393234u);
    EXPECT_EQ(Names(), std::vector<std::string>{"grab.tga"});

    std::filesystem::remove("grab.tga");
    std::filesystem::create_directory("grab.tga");
    std::ofstream("plain") << "a file, not a folder";
    std::filesystem::create_directory("ro");
    std::filesystem::permissions("ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        const char* name;
        const char* why;
    } cases[] = {
        {"grab.tga", "Is a directory"},
        {"no/such/folder/grab.tga", "No such file or directory"},
        {"plain/grab.tga", "Not a directory"},
        {"ro/grab.tga", "Permission denied"},   // not for root, who writes anywhere
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "ro/grab.tga" && geteuid() == 0) continue;
        const auto [saved, err] = Grab(frame, c.name);
        EXPECT_FALSE(saved);
        EXPECT_EQ(err, std::string("sauvegarde du Fichier TGA impossible : ") + c.name + ": " + c.why + "\n");
        EXPECT_EQ(Names(), (std::vector<std::string>{"grab.tga", "plain", "ro"}));
    }
    std::filesystem::permissions("ro", std::filesystem::perms::owner_all);
}

// A disk that fills up while the grab is written leaves no cut file, and an earlier grab stays
// as it was until a new one is whole.
TEST(Grab, AFullDiskKeepsTheEarlierGrab) {
    TempDir dir;
    CatchFatal fatal;
    wSurface32 first = Frame(10), second = Frame(200);
    ASSERT_TRUE(SaveGrab(first, "grab.tga"));
    const std::vector<uint8_t> earlier = ReadFile("grab.tga");
    ASSERT_EQ(earlier.size(), 393234u);
    {
        FileSizeLimit full(100000);
        const auto [saved, err] = Grab(second, "grab.tga");
        EXPECT_FALSE(saved);
        EXPECT_EQ(err, "sauvegarde du Fichier TGA impossible : grab.tga: File too large\n");
    }
    EXPECT_EQ(ReadFile("grab.tga"), earlier);
    EXPECT_EQ(Names(), std::vector<std::string>{"grab.tga"});

    // With room again, the new grab replaces the earlier one.
    ASSERT_TRUE(SaveGrab(second, "grab.tga"));
    wSurface32 back("grab.tga");
    EXPECT_EQ(back.Row(0)[0].r, 200);
    EXPECT_EQ(Names(), std::vector<std::string>{"grab.tga"});
}
