#include <gtest/gtest.h>

#include <algorithm>

#include "demo/song_clock.h"
#include "script/wevent.h"
#include "zik/music_files.h"
#include "zik/zik.h"

namespace {
const float kFrame = 1.0f / 60.0f;

// The first frame, at 60 a second, in which the event fires with the music following the clock.
float FirstFrameFiring(SongClock& song, wPosRowEvent& e, float until) {
    for (int k = 0; float(k) * kFrame < until; k++) {
        song.Follow(float(k) * kFrame);
        if (e.Detect()) return float(k) * kFrame;
    }
    return -1;
}
}  // namespace

// Headless, the song's position and row follow the clock as the module plays: rows advance
// within a position, so a posrow event fires when its row passes, not when the next position
// begins. Our tune has an even tempo: 64 rows a position.
TEST(SongClock, PosrowFiresWhenItsRowPasses) {
    SongClock song(GeneratedModule());
    ASSERT_GT(song.Length(), 2u);
    const float position = song.ScriptSeconds() / float(song.Length());   // script seconds
    const float slack = float(platform::SilentPlay::BufferSeconds()) + 2 * kFrame;
    struct Case {
        int pos, row;
        float at;   // in positions
    } cases[] = {{0, -1, 0.0f}, {0, 31, 0.5f}, {1, -1, 1.0f}, {1, 47, 1.75f}, {2, 62, 2.0f + 63.0f / 64.0f}};
    for (const Case& c : cases) {
        wPosRowEvent e;
        e.Init(c.pos, c.row);
        const float fired = FirstFrameFiring(song, e, 4 * position);
        EXPECT_NEAR(fired, c.at * position, slack) << "posrow(" << c.pos << ";" << c.row << ")";
    }
    uint32_t rows = 0;
    for (float t = 0; t < position; t += kFrame) {
        song.Follow(t);
        if (zik.position == 0) rows = std::max(rows, zik.row + 1);
    }
    EXPECT_EQ(rows, 64u);
}

// The same time gives the same place, whatever was asked before (an earlier time plays the song
// again from its start); without the module, position and row stay 0, as in a silent run; the
// clock leaves them at 0 when it goes.
TEST(SongClock, SamePlaceForTheSameTimeAndSilenceWithoutTheModule) {
    SongClock used(GeneratedModule());
    used.At(20.0f);
    for (float t : {3.3f, 0.0f, 7.77f}) {
        SongClock fresh(GeneratedModule());
        const platform::MIDASplayStatus a = fresh.At(t), b = used.At(t);
        EXPECT_EQ(a.position, b.position) << t;
        EXPECT_EQ(a.row, b.row) << t;
    }
    {
        SongClock none("no_such_module.xm");
        EXPECT_EQ(none.Length(), 0u);
        none.Follow(12.5f);
        EXPECT_EQ(zik.position, 0u);
        EXPECT_EQ(zik.row, 0u);
        SongClock song(GeneratedModule());
        song.Follow(10.0f);
        EXPECT_GT(zik.position + zik.row, 0u);
    }
    EXPECT_EQ(zik.position, 0u);
    EXPECT_EQ(zik.row, 0u);
}
