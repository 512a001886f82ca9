#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/heard_place.h"

namespace {
// A device of 1000 frames a second on a clock of 1000 counts a second: a frame is a count. Its
// buffers are 100 frames, and it asks for the next one when it still holds half of one.
const uint32_t kFrames = 100, kAhead = 50;

platform::HeardPlace MakeHeard() { return platform::HeardPlace(1000, 1000); }

// A buffer starting at `first` whose place changes to the given places at the given frames.
struct Buffer {
    uint64_t first;
    std::vector<std::pair<uint32_t, uint64_t>> changes;
};

void HandOver(platform::HeardPlace& heard, const Buffer& b, uint64_t at) {
    heard.Begin(b.first);
    for (const auto& c : b.changes) heard.Change(c.first, c.second);
    heard.HandOver(at, kFrames, kAhead);
}

struct Seen {
    uint64_t at;
    uint64_t place;
};

void ExpectSeen(const platform::HeardPlace& heard, const std::vector<Seen>& seen, const std::string& what) {
    for (const Seen& s : seen) EXPECT_EQ(heard.At(s.at), s.place) << what << ", at " << s.at;
}
}

// The place follows the frame the device plays: the buffer handed over starts to be heard once
// the half buffer the device still held has played, each change of place comes at its frame,
// and nothing past the buffer's end is shown before the next buffer comes.
TEST(HeardPlace, FollowsTheFramePlayed) {
    platform::HeardPlace heard = MakeHeard();
    heard.Set(1);
    HandOver(heard, {1, {{40, 2}, {100, 3}}}, 1000);
    ExpectSeen(heard, {{0, 1}, {1000, 1}, {1089, 1}, {1090, 2}, {1149, 2}, {1150, 3}, {9000, 3}}, "first buffer");

    // The next one on time: the half of the first buffer still to play comes first.
    HandOver(heard, {3, {{30, 4}}}, 1100);
    ExpectSeen(heard, {{1100, 2}, {1149, 2}, {1150, 3}, {1179, 3}, {1180, 4}, {9000, 4}}, "second buffer");
}

// A callback that comes late, but before the device has run dry, does not hold back what is
// shown: the device went on playing on time, so the place follows the time it asked. A callback
// later than that found the device silent: the place waits for the new buffer's sound, and never
// goes back to a place already shown.
TEST(HeardPlace, ALateCallbackNeitherHoldsBackNorGoesBack) {
    struct Case {
        const char* what;
        uint64_t handedOver;   // the device asked at 1100
        std::vector<Seen> seen;
    } cases[] = {
        {"on time", 1100, {{1100, 2}, {1150, 3}, {1180, 4}}},
        // Late by 20: counted from 1102 (an eighth of the lateness), not from 1120.
        {"late by a fifth of a buffer", 1120, {{1120, 2}, {1151, 2}, {1152, 3}, {1182, 4}}},
        {"late by just under half a buffer", 1149, {{1149, 2}, {1155, 2}, {1156, 3}, {1186, 4}}},
        // Late by half a buffer or more: the device ran dry at the end of the first buffer (3),
        // and the new buffer is heard from its hand-over on.
        {"late by half a buffer", 1150, {{1150, 3}, {1229, 3}, {1230, 4}}},
        {"late by a second", 2100, {{2100, 3}, {2179, 3}, {2180, 4}}},
    };
    for (const Case& c : cases) {
        platform::HeardPlace heard = MakeHeard();
        heard.Set(1);
        HandOver(heard, {1, {{40, 2}, {100, 3}}}, 1000);
        HandOver(heard, {3, {{30, 4}}}, c.handedOver);
        ExpectSeen(heard, c.seen, c.what);
    }
}

// However the callbacks come (early, on time, late, very late), a reader asking as time goes on
// never sees the song go back: the place counts the frames of one song played in order.
TEST(HeardPlace, ThePlaceNeverGoesBack) {
    platform::HeardPlace heard = MakeHeard();
    heard.Set(0);
    uint32_t seed = 1;
    auto draw = [&seed](uint32_t n) {
        seed = seed * 214013u + 2531011u;
        return (seed >> 16) % n;
    };
    uint64_t now = 1000, asked = 1000, frame = 0, last = 0, lastHeard = 0;
    for (int buffer = 0; buffer < 2000; buffer++) {
        // Each buffer's places are the song's frame counts at its changes of place.
        Buffer b{frame, {}};
        for (uint32_t f = 1 + draw(30); f <= kFrames; f += 1 + draw(30)) b.changes.push_back({f, frame + f});
        frame += kFrames;
        const uint64_t lateness[] = {0, 0, 0, 5, 20, 49, 50, 80, 300};
        const uint64_t at = std::max(now, asked + lateness[draw(9)] - std::min<uint64_t>(asked, draw(4) ? 0 : 10));
        asked = std::max(asked + kFrames, at);
        for (; now < at; now += 1 + draw(7)) {
            const uint64_t place = heard.At(now);
            ASSERT_GE(place, last) << "buffer " << buffer << ", at " << now;
            last = place;
            // The frames heard too, and never more than were handed over.
            const uint64_t frames = heard.FramesHeard(now);
            ASSERT_GE(frames, lastHeard) << "buffer " << buffer << ", at " << now;
            ASSERT_LE(frames, uint64_t(buffer) * kFrames) << "buffer " << buffer << ", at " << now;
            lastHeard = frames;
        }
        HandOver(heard, b, at);
    }
    EXPECT_GT(last, 100000u);   // the song went on
}

// The frames heard follow the frame played, once the device has asked for its second buffer (a
// sound server may be slow to start playing the first: it asks for more only once it plays), and
// stand still while the device plays nothing: after the last frame handed over (a sound server
// that stopped), and while a buffer that came late is first held back. They never go back.
TEST(HeardPlace, TheFramesHeardStandStillWhileNothingPlays) {
    struct Case {
        const char* what;
        std::vector<uint64_t> handOvers;
        std::vector<std::pair<uint64_t, uint64_t>> heard;   // time, frames heard (after the hand-overs by then)
    } cases[] = {
        {"on time", {1000, 1100, 1200},
         {{900, 0}, {1000, 0}, {1090, 0}, {1099, 0}, {1100, 50}, {1150, 100}, {1199, 149}, {1200, 150}, {1250, 200},
          {1349, 299}, {1350, 300}, {9000, 300}}},
        {"a sound server slow to start", {1000, 3000, 3100},
         {{1090, 0}, {2000, 0}, {2999, 0}, {3000, 50}, {3050, 100}, {3100, 150}, {3250, 300}, {9000, 300}}},
        {"after a stop of the sound server", {1000, 1100, 5000},
         {{1149, 99}, {1150, 100}, {1250, 200}, {4000, 200}, {5000, 200}, {5050, 200}, {5051, 201}, {5150, 300},
          {9000, 300}}},
    };
    for (const Case& c : cases) {
        platform::HeardPlace heard = MakeHeard();
        heard.StartCount();
        heard.Set(1);
        size_t next = 0;
        for (const auto& h : c.heard) {
            for (; next < c.handOvers.size() && c.handOvers[next] <= h.first; next++) HandOver(heard, {1, {}}, c.handOvers[next]);
            EXPECT_EQ(heard.FramesHeard(h.first), h.second) << c.what << ", at " << h.first;
        }
        heard.StartCount();
        EXPECT_EQ(heard.FramesHeard(9000), 0u) << c.what << ": a count started again";
    }
}

// A place set (a start, the silent play's place, its jumps) is shown at once, whatever was handed
// over before, and the song goes on from it.
TEST(HeardPlace, APlaceSetShowsAtOnce) {
    platform::HeardPlace heard = MakeHeard();
    heard.Set(1);
    HandOver(heard, {1, {{40, 2}, {100, 3}}}, 1000);
    heard.Set(10);
    ExpectSeen(heard, {{0, 10}, {1000, 10}, {1060, 10}, {9000, 10}}, "after the jump");
    HandOver(heard, {10, {{50, 11}}}, 1070);
    ExpectSeen(heard, {{1070, 10}, {1169, 10}, {1170, 11}}, "after the jump's buffer");
}

// A buffer with more changes of place than there is room for keeps its first ones and its last:
// the place shown is late between them, never ahead.
TEST(HeardPlace, TooManyChangesAreShownLateNeverEarly) {
    platform::HeardPlace heard = MakeHeard();
    heard.Set(0);
    heard.Begin(0);
    const uint32_t frames = 4 * platform::HeardPlace::kMaxChanges;
    for (uint32_t f = 1; f <= frames; f++) heard.Change(f, f);
    heard.HandOver(1000, frames, 0);
    for (uint32_t f = 0; f < frames; f++) EXPECT_LE(heard.At(1000 + f), f) << "frame " << f;
    EXPECT_EQ(heard.At(1000 + frames), frames);
}
