#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "demo/demo.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/temp_dir.h"

// F1's screenshot where it cannot be written costs the screenshot only: one line on standard
// error says so (the image writer's own text, and why), and the demo plays on. Where it can be
// written, it is.
TEST(Grab, UnwritableScreenshotSaysSoInOneLineAndPlaysOn) {
    TempDir dir;
    wSurface32 frame(512, 256);
    CatchFatal fatal;   // a fatal error would throw out of the test
    EXPECT_TRUE(SaveGrab(frame, "grab.tga"));
    EXPECT_EQ(std::filesystem::file_size("grab.tga"), 393234u);

    std::filesystem::remove("grab.tga");
    std::filesystem::create_directory("grab.tga");
    std::filesystem::create_directory("ro");
    std::filesystem::permissions("ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    struct Case {
        const char* name;
        const char* why;
    } cases[] = {
        {"grab.tga", "Is a directory"},
        {"no/such/folder/grab.tga", "No such file or directory"},
        {"ro/grab.tga", "Permission denied"},   // not for root, who writes anywhere
    };
    for (const Case& c : cases) {
        if (std::string(c.name) == "ro/grab.tga" && geteuid() == 0) continue;
        testing::internal::CaptureStderr();
        const bool saved = SaveGrab(frame, c.name);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(saved) << c.name;
        EXPECT_EQ(err, std::string("sauvegarde du Fichier TGA impossible : ") + c.name + ": " + c.why + "\n");
    }
    std::filesystem::permissions("ro", std::filesystem::perms::owner_all);
}
