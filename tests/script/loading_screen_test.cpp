#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/wsurface16.h"
#include "script/wloadingscreen.h"
#include "support/fatal.h"
#include "support/image_files.h"
#include "support/scoped_value.h"
#include "support/temp_dir.h"

namespace {
int reads, quitAt;
bool ReadMessages() { return ++reads == quitAt; }
}

// Once the loading screen is shown, a long decode reads the window's messages as it goes, and
// stops when they end the program (Escape, a closed window): the load then ends, with no fatal
// error. Once the screen is gone, decoding reads nothing.
TEST(LoadingScreen, AnImageDecodingReadsTheMessagesAndTheyStopIt) {
    TempDir dir;
    CatchFatal guard;
    ScopedValue<bool (*)()> reader(wLoadingScreen::readMessages, ReadMessages);
    const int w = 40, h = 1024;
    std::vector<uint8_t> samples(size_t(w) * h * 3);
    for (size_t i = 0; i < samples.size(); i++) samples[i] = uint8_t(i * 7 + i / 120);
    for (bool progressive : {false, true}) {
        JpegCoding coding;
        coding.progressive = progressive;
        WriteFile("data/tall.jpg", MakeJpeg(w, h, samples, false, coding));
        {
            wLoadingScreen screen;
            reads = 0;
            quitAt = 3;
            screen.Open(wSurface32(512, 256));
            EXPECT_EQ(reads, 1) << progressive;
            wSurface32 s;
            EXPECT_EQ(FatalOf([&] { s.LoadImg("|tall.jpg"); }).caption, "") << progressive;
            EXPECT_EQ(reads, 3) << progressive;   // stopped at the answer that ends the program
            EXPECT_TRUE(screen.quit) << progressive;
            // Its last rows were never decoded: they are as a new surface's.
            ASSERT_EQ(s.height, h);
            for (int x = 0; x < w; x++) EXPECT_EQ(s.Row(h - 1)[x].Word(), 0u) << progressive;
        }
        reads = 0;
        quitAt = -1;
        wSurface32 s("|tall.jpg");
        EXPECT_EQ(reads, 0) << progressive;
        EXPECT_NE(s.Row(h - 1)[0].Word(), 0u) << progressive;
    }
}
