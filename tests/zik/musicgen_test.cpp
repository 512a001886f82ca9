/*
 * Checks the generated module against the player. The offline probe must find its length, its
 * duration, its loudness and its clipping within bounds, and the player's info call reports its
 * name, channels and instruments. A garbage file, a missing path and a null path are all refused.
 */
#include <gtest/gtest.h>

#include "platform/music.h"
#include "zik/music_files.h"

using namespace platform;

TEST(MusicGen, ModuleLoadsWithItsLengthAndPlaysAudibly) {
    ModuleProbe p = ProbeModuleFile(GeneratedModule().c_str(), 8.0);
    ASSERT_TRUE(p.loaded);
    EXPECT_GE(p.songLength, 24u);   // the jump keys go to 22 and 8
    EXPECT_GT(p.durationSeconds, 120.0);
    EXPECT_LT(p.durationSeconds, 240.0);
    EXPECT_GT(p.peak, 3000);        // not silent
    EXPECT_LT(p.clipped, 100);      // and not distorted
}

TEST(MusicGen, ModuleInfoThroughThePlayer) {
    MIDASmodule m = MIDASloadModule(GeneratedModule().c_str());
    ASSERT_NE(m, nullptr);
    MIDASmoduleInfo info;
    ASSERT_TRUE(MIDASgetModuleInfo(m, &info));
    EXPECT_STREQ(info.songName, "Quenmara");
    EXPECT_GE(info.songLength, 24u);
    EXPECT_EQ(info.numChannels, 10u);
    EXPECT_EQ(info.numInstruments, 8u);
    EXPECT_TRUE(MIDASfreeModule(m));
}

TEST(MusicGen, RejectedFilesAreNotModules) {
    std::string garbage = GarbageModule();
    EXPECT_FALSE(ProbeModuleFile(garbage.c_str(), 1.0).loaded);
    EXPECT_EQ(MIDASloadModule(garbage.c_str()), nullptr);
    // A missing path and a null path must both give a null module rather than fail.
    EXPECT_EQ(MIDASloadModule("/nonexistent/finalqnm.xm"), nullptr);
    EXPECT_EQ(MIDASloadModule(nullptr), nullptr);
    // GarbageModule returns a plain path with no TempFile to remove it, so the test deletes its
    // own file.
    std::remove(garbage.c_str());
}
