#include <gtest/gtest.h>

#include <filesystem>

#include "demo/demo.h"
#include "script/wgestionevent.h"
#include "script/wlistparam.h"
#include "support/fatal.h"
#include "support/loading_image.h"
#include "support/temp_dir.h"
#include "support/test_window.h"
#include "utils/datafile.h"
#include "zik/music_files.h"
#include "zik/zik.h"

// The demo's start-up, run in-process in a folder that holds a one-part script and the loading
// image, with or without the module: the holder exists exactly when the music plays, and starts
// with empty lists.
TEST(GestionEvent, DemoInitMakesTheHolderOnlyWhenTheMusicPlays) {
    CatchFatal fatal;
    ASSERT_NE(TestWindow(), nullptr);
    const std::string module = GeneratedModule();
    wGestionEvent* const saved = gestionevent;
    gestionevent = nullptr;
    const char* savedRecord = wListParam::recordPath;
    wListParam::recordPath = nullptr;

    for (bool withModule : {false, true}) {
        TempDir dir;
        datafile.Init("none.wdt");
        WriteFile("data/script.wsc", "partie(time(0))\n");
        WriteLoadingImage();
        if (withModule) std::filesystem::copy_file(module, "finalqnm.xm");
        {
            wDemo demo;
            EXPECT_EQ(demo.Init(TestWindow()), 0);
            EXPECT_EQ(zik.playing, withModule);
            ASSERT_EQ(gestionevent != nullptr, withModule);
            if (withModule) {
                EXPECT_EQ(gestionevent->syncs.head, nullptr);
                EXPECT_EQ(gestionevent->effets.head, nullptr);
                EXPECT_EQ(gestionevent->effetsFinis.head, nullptr);
            }
        }
        EXPECT_FALSE(zik.playing);   // the demo's end stopped the music
    }

    delete gestionevent;
    gestionevent = saved;
    wListParam::recordPath = savedRecord;
}
