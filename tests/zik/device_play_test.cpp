#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "../../fuzz/readers.h"
#include "platform/music.h"
#include "platform/clock.h"
#include "platform/silent_play.h"
#include "platform/stops.h"
#include "support/scoped_env.h"
#include "support/stderr_capture.h"
#include "support/temp_dir.h"
#include "utils/wtimer.h"
#include "zik/music_files.h"
#include "zik/zik.h"

namespace {
const uint64_t kRate = 44100;
const int kFrames = platform::kMusicDeviceFrames;
uint64_t fakeNow = 0;   // nanoseconds
uint64_t FakeClock() { return fakeNow; }
const uint64_t kOrigin = 5000000000ull;

// The clock counts from one frame to the next: frames in nanoseconds, rounded up.
uint64_t FramesToNs(uint64_t frames) { return (frames * 1000000000ull + kRate - 1) / kRate; }

// The module played through a device of the test's own on the test's clock: each Callback is the
// device asking for its next buffer, on time.
struct TestDevice {
    wZik z;
    std::vector<int16_t> buffer = std::vector<int16_t>(2 * kFrames);
    uint64_t callbacks = 0;
    TestDevice() {
        fakeNow = kOrigin;
        platform::SetMusicClock(FakeClock);
        platform::UseTestDevice(true);
        z.Play(GeneratedModule().c_str());
        EXPECT_TRUE(z.playing);
    }
    ~TestDevice() {
        z.Stop();
        platform::UseTestDevice(false);
        platform::SetMusicClock(nullptr);
    }
    // When the device asks for buffer k: every buffer's length after the first.
    static uint64_t AskedAt(uint64_t k) { return kOrigin + k * (uint64_t(kFrames) * 1000000000ull / kRate); }
    void Callback() {
        fakeNow = AskedAt(callbacks++);
        platform::RenderTestDeviceBuffer(buffer.data(), kFrames);
    }
    // The place shown at a time.
    platform::MIDASplayStatus ShownAt(uint64_t at) {
        fakeNow = at;
        z.GetPosRow();
        return {z.position, 0, z.row, 0, 0};
    }
};

void ExpectSamePlace(const platform::MIDASplayStatus& shown, const platform::MIDASplayStatus& heard,
                     const std::string& what) {
    EXPECT_EQ(shown.position, heard.position) << what;
    EXPECT_EQ(shown.row, heard.row) << what;
}
}

// The device's buffer leaves the audio thread time to answer on a busy machine (the server asks
// for the next buffer when half of one is left) and keeps what is heard close to what is rendered.
TEST(DevicePlay, TheBufferLeavesTimeAndStaysClose) {
    const double half = kFrames / 2.0 / kRate, queued = kFrames * 1.5 / kRate;
    EXPECT_GE(half, 0.040) << "the callback must be able to come 40 ms late";
    EXPECT_LE(queued, 0.150) << "at most this much is queued between rendering and hearing";
}

// The place shown is the place of the frame heard: the device plays the half buffer it still
// holds, then the buffer handed over, and each change of place comes at its frame. Checked
// against the module played from its start buffer by buffer, at every 1024th frame heard.
TEST(DevicePlay, ThePlaceShownIsTheFrameHeard) {
    TestDevice device;
    platform::SilentPlay reference(GeneratedModule().c_str());
    const uint64_t step = uint64_t(platform::SilentPlay::BufferSeconds() * kRate + 0.5);   // 1024
    int changes = 0;
    uint32_t lastRow = ~0u;
    for (uint64_t k = 0; k < 200; k++) {
        device.Callback();
        // The frames heard until the next callback: the second half of buffer k-1, the first of k.
        for (uint64_t j = kFrames / 2; j < uint64_t(kFrames) + kFrames / 2; j += step) {
            if (k == 0 && j < uint64_t(kFrames)) continue;   // nothing was playing before the first
            const uint64_t frame = (k - 1) * kFrames + j;    // of the song
            const uint64_t at = TestDevice::AskedAt(k) + FramesToNs(j - kFrames / 2);
            const platform::MIDASplayStatus heard = reference.After(frame / step);
            ExpectSamePlace(device.ShownAt(at), heard, "frame " + std::to_string(frame));
            changes += heard.row != lastRow;
            lastRow = heard.row;
        }
    }
    EXPECT_GT(changes, 100);   // the song moved on through many rows
}

// A music key's jump is shown when it is heard: the device first plays out what it holds, then
// the jump's first buffer. Until then the song shown goes on as heard; from its first frame on,
// the jump is shown.
TEST(DevicePlay, AJumpIsShownWhenItIsHeard) {
    TestDevice device;
    platform::SilentPlay reference(GeneratedModule().c_str());
    const uint64_t step = 1024;
    for (int k = 0; k < 40; k++) device.Callback();   // 40 buffers rendered, 39.5 heard
    const uint64_t asked = TestDevice::AskedAt(40);   // the next callback
    const uint64_t pressed = TestDevice::AskedAt(39) + FramesToNs(1024);
    fakeNow = pressed;
    device.z.KeyJump(8);
    const uint64_t any = ~0ull;
    struct Seen {
        const char* what;
        uint64_t at;
        bool jumped;
        uint64_t frame;   // of the song heard then, before the jump (any: only not the jump yet)
    } seen[] = {
        {"when the key is pressed", pressed, false, 39 * kFrames - 1024},
        {"a little later", pressed + FramesToNs(1024), false, 39 * kFrames},
        {"the buffer held at the press", TestDevice::AskedAt(39) + FramesToNs(kFrames / 2 + 1024), false,
         39 * kFrames + 1024},
        {"as the next buffer is asked for", asked, false, 39 * kFrames + kFrames / 2},
        {"later", asked + FramesToNs(1024), false, 40 * kFrames - 1024},
        {"the last frame queued before the jump", asked + FramesToNs(kFrames / 2) - 1, false, any},
        {"the jump's first frame", asked + FramesToNs(kFrames / 2), true, 0},
        {"a moment later", asked + FramesToNs(kFrames / 2 + 100), true, 0},
    };
    bool first = true;
    for (const Seen& s : seen) {
        if (s.at >= asked && first) {
            device.Callback();
            first = false;
        }
        const platform::MIDASplayStatus shown = device.ShownAt(s.at);
        if (s.jumped) {
            EXPECT_EQ(shown.position, 8u) << s.what;
            EXPECT_EQ(shown.row, 0u) << s.what;
            continue;
        }
        EXPECT_NE(shown.position, 8u) << s.what;
        if (s.frame != any) ExpectSamePlace(shown, reference.After(s.frame / step), s.what);
    }
}

// Music keys pressed in quick succession, before the device has played out what it held: each
// step key counts from the last jump made, not from the place still heard, so no key is undone by
// the next (F5 then F3 is position 9, F3 then F2 the position heard), also when the device asks
// for buffers between them and the jumps are heard one after the other.
TEST(DevicePlay, KeysInQuickSuccessionEachCount) {
    enum Key { Back, Forward, Jump8, Buffer };   // Buffer: the device asks for its next buffer
    struct Case {
        const char* what;
        std::vector<Key> keys;
        int shift;    // the position heard after them, from the one heard at the first key
        int target;   // or this position (-1: the shift)
    } cases[] = {
        {"a jump", {Jump8}, 0, 8},
        {"a jump then one on", {Jump8, Forward}, 0, 9},
        {"a jump then one back", {Jump8, Back}, 0, 7},
        {"one on then one back", {Forward, Back}, 0, -1},
        {"one on twice", {Forward, Forward}, 2, -1},
        {"one back twice", {Back, Back}, -2, -1},
        {"on, back, on, back, a buffer between", {Forward, Buffer, Back, Buffer, Forward, Buffer, Back}, 0, -1},
        {"back, on, back, a buffer between", {Back, Buffer, Forward, Buffer, Back}, -1, -1},
        {"a jump, a buffer, then one on", {Jump8, Buffer, Forward}, 0, 9},
        {"on, on, back, on, a buffer between", {Forward, Buffer, Forward, Buffer, Back, Buffer, Forward}, 2, -1},
    };
    for (const Case& c : cases) {
        TestDevice device;
        // Far enough into the song to step two positions either way.
        for (int k = 0; k < 180; k++) device.Callback();
        const uint32_t heard = device.ShownAt(TestDevice::AskedAt(180) - FramesToNs(kFrames / 4)).position;
        ASSERT_GE(heard, 2u) << c.what;
        for (Key key : c.keys) {
            // Each key a little after the one before, the place read as each frame does.
            fakeNow += FramesToNs(kFrames / 8);
            device.z.GetPosRow();
            if (key == Back) device.z.KeyBack();
            else if (key == Forward) device.z.KeyForward();
            else if (key == Jump8) device.z.KeyJump(8);
            else device.Callback();
        }
        for (int k = 0; k < 3; k++) device.Callback();   // every jump heard
        const uint32_t expected = c.target >= 0 ? uint32_t(c.target) : uint32_t(int(heard) + c.shift);
        EXPECT_EQ(device.ShownAt(TestDevice::AskedAt(device.callbacks - 1) + FramesToNs(kFrames / 2 + 100)).position,
                  expected) << c.what;
    }
}

// The fuzz harness's module reader plays through the process-wide player and leaves it closed:
// a test after it plays through its own device, not the silent player the reader opened, and the
// reader run again after a test closed the player plays as before.
TEST(DevicePlay, TheModuleReaderLeavesThePlayerClosed) {
    const std::vector<uint8_t> song = ReadFile(GeneratedModule());
    ASSERT_FALSE(song.empty());
    FuzzModule(song.data(), song.size());
    {
        TestDevice device;
        device.buffer.assign(device.buffer.size(), int16_t(12345));
        device.Callback();
        EXPECT_TRUE(std::any_of(device.buffer.begin(), device.buffer.end(), [](int16_t s) { return s != 12345; }))
            << "the test's device rendered nothing: the player the reader opened plays instead";
    }
    FuzzModule(song.data(), song.size());
}

// Once a jump has been heard, the song plays on from it and a step key counts from the place
// heard, not from the jump: F5 heard, the song on to position 10, F3 then goes to 11 and F2 to 9.
TEST(DevicePlay, AStepAfterAJumpHeardCountsFromThePlaceHeard) {
    for (const bool forward : {true, false}) {
        TestDevice device;
        for (int k = 0; k < 40; k++) device.Callback();
        device.z.KeyJump(8);
        uint32_t heard = 0;
        for (int k = 0; k < 2000 && heard < 10; k++) {
            device.Callback();
            heard = device.ShownAt(TestDevice::AskedAt(device.callbacks - 1) + FramesToNs(kFrames / 2 + 100)).position;
        }
        ASSERT_EQ(heard, 10u) << "the song did not play on from the jump";
        forward ? device.z.KeyForward() : device.z.KeyBack();
        for (int k = 0; k < 3; k++) device.Callback();   // the step heard
        EXPECT_EQ(device.ShownAt(TestDevice::AskedAt(device.callbacks - 1) + FramesToNs(kFrames / 2 + 100)).position,
                  forward ? 11u : 9u)
            << (forward ? "one on" : "one back");
    }
}

// While a device plays, the script's clock follows the music it has played: a gap of the device
// (its callback came too late, the sound ran dry) or a stop of the sound server holds the script
// as it holds the music, so the two never drift apart, whatever the gaps cost. Frames read the
// clock 60 times a second: two seconds on time, then the device plays nothing for a while, then
// four seconds on time again.
TEST(DevicePlay, TheScriptClockFollowsTheMusicPlayed) {
    struct Case {
        const char* what;
        double silence;   // seconds the device played nothing
    } cases[] = {
        {"no gap", 0},
        {"a gap of a fifth of a second", 0.2},
        {"a sound server stopped for three seconds", 3},
        {"a sound server stopped for a minute", 60},
    };
    const uint64_t buffer = FramesToNs(kFrames), frame = 1000000000ull / 60;
    for (const Case& c : cases) {
        TestDevice device;
        wTimer::counter = FakeClock;
        wTimer timer;
        timer.Init();
        double last = timer.Read(device.z.Heard());
        EXPECT_EQ(last, 0.0) << c.what << ": nothing is heard before the first buffer";
        uint64_t next = kOrigin;    // the device's next callback
        double stood = 0;           // the most the clock moved on while nothing played
        auto play = [&](uint64_t until, bool sounding) {
            const double from = last;
            for (; fakeNow + frame <= until;) {
                fakeNow += frame;
                while (sounding && next <= fakeNow) {
                    const uint64_t at = fakeNow;
                    fakeNow = next;
                    platform::RenderTestDeviceBuffer(device.buffer.data(), kFrames);
                    fakeNow = at;
                    next += buffer;
                }
                device.z.GetPosRow();
                const double now = timer.Read(device.z.Heard());
                ASSERT_GE(now, last) << c.what << ": the clock went back";
                last = now;
            }
            if (!sounding) stood = last - from;
        };
        play(kOrigin + 2000000000ull, true);
        const uint64_t stop = fakeNow;
        play(stop + uint64_t(c.silence * 1e9), false);
        next = fakeNow;   // the device asks again
        play(fakeNow + 4000000000ull, true);
        // What was rendered before the silence may still be heard at its start, no more.
        EXPECT_LE(stood, 1.5 * kFrames / double(kRate) + 0.001) << c.what;
        // Six seconds of music played, whatever the silence: the clock went six seconds on, less
        // the start of the first buffer and the end of the last, still to be heard.
        EXPECT_NEAR(last, 6.0 - 0.05, 0.05) << c.what << ": the clock went on as the music played";
    }
    wTimer::counter = platform::ClockCounter;
}

// The first part waits for its music to be heard: the music heard is nothing until the device,
// having played half of its first buffer, asks for its second (a sound server may take its time
// before it plays the first: up to a second on a busy machine); from then on it counts the frames
// played. Without a device nothing is followed.
TEST(DevicePlay, TheMusicIsHeardFromTheDevicesFirstFrame) {
    const uint64_t kMs = 1000000;
    struct Case {
        const char* what;
        uint64_t second;   // when the device asks for its second buffer, after the first
    } cases[] = {
        {"a device that starts at once", FramesToNs(kFrames)},
        {"a device that starts a second late", 1000 * kMs},
    };
    const double half = double(kFrames / 2) * 1e9 / double(kRate);   // nanoseconds
    for (const Case& c : cases) {
        TestDevice device;
        EXPECT_TRUE(device.z.Heard().on) << c.what;
        EXPECT_EQ(device.z.Heard().counts, 0u) << c.what << ": before the first callback";
        device.Callback();
        for (uint64_t at : {uint64_t(0), c.second / 2, c.second - 1}) {
            fakeNow = kOrigin + at;
            EXPECT_EQ(device.z.Heard().counts, 0u) << c.what << ": before the second callback, at " << at;
        }
        fakeNow = kOrigin + c.second;
        platform::RenderTestDeviceBuffer(device.buffer.data(), kFrames);
        EXPECT_NEAR(double(device.z.Heard().counts), half, 1e5) << c.what << ": half the first buffer";
        fakeNow += 10 * kMs;
        EXPECT_NEAR(double(device.z.Heard().counts), half + 10 * kMs, 1e5) << c.what << ": then on with the clock";
    }
    wZik silent;
    EXPECT_FALSE(silent.Heard().on) << "no music";
}

namespace {
// How the test device answers the opener's tries: `failures` tries fail first, and each try waits
// while `hold` is set (at most ten seconds, so that a program that waits for it still ends).
std::atomic<int> failures{0};
std::atomic<int> tries{0};
std::atomic<bool> hold{false};
bool OpenTestDevice() {
    tries++;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (hold.load() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return failures.fetch_sub(1) <= 0;
}

// The music time of a place of the generated module: that of the first buffer reaching it.
double MusicTimeOf(platform::SilentPlay& reference, uint32_t position, uint32_t row) {
    for (uint64_t b = 1; b < 100000; b++) {
        const platform::MIDASplayStatus s = reference.After(b);
        if (s.position == position && s.row == row) return double(b - 1) * platform::SilentPlay::BufferSeconds();
    }
    return -1;
}

// The module played on the test's clock through a test device that opens through the opener,
// and the script's clock following it. Each Frame moves the clock on a sixtieth of a second; the
// device, while it plays, asks for its buffers on time. Keeps the time the device played nothing.
struct OpenedDevice {
    wZik z;
    wTimer timer;
    std::vector<int16_t> buffer = std::vector<int16_t>(2 * kFrames);
    platform::SilentPlay reference{GeneratedModule().c_str()};
    uint64_t next = 0;   // the device's next callback, 0 while it is not playing
    std::string said;    // what starting the music said
    explicit OpenedDevice(double limit) {
        fakeNow = kOrigin;
        platform::SetMusicClock(FakeClock);
        wTimer::counter = FakeClock;
        platform::UseTestDevice(OpenTestDevice, limit, 0.02);
        timer.Init();
        said = StderrOf([&] { z.Play(GeneratedModule().c_str()); });
        EXPECT_TRUE(z.playing);
    }
    ~OpenedDevice() {
        hold = false;
        z.Stop();
        platform::UseTestDevice(false);
        platform::SetMusicClock(nullptr);
        wTimer::counter = platform::ClockCounter;
    }
    // One frame; what it said on standard error.
    std::string Frame() {
        fakeNow += 1000000000ull / 60;
        while (next && next <= fakeNow) {
            const uint64_t at = fakeNow;
            fakeNow = next;
            platform::RenderTestDeviceBuffer(buffer.data(), kFrames);
            fakeNow = at;
            next += FramesToNs(kFrames);
        }
        const std::string line = StderrOf([&] { z.GetPosRow(); });
        if (z.Heard().on && !next) next = fakeNow;   // the device starts asking
        if (!z.Heard().on) next = 0;
        timer.Read(z.Heard());
        return line;
    }
    double Seconds() const { return double(fakeNow - kOrigin) / 1e9; }
    // How far the place shown and the script's clock are from the music's time, in seconds.
    double PlaceOff() { return MusicTimeOf(reference, z.position, z.row) - Seconds(); }
    double ClockOff() { return timer.seconds - Seconds(); }
};

// Frames until the condition holds, the opener's thread running in real time meanwhile (ten
// seconds at most); what they said.
template <class Condition>
std::string FramesUntil(OpenedDevice& d, Condition done) {
    std::string said;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
        said += d.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return said;
}
}

// A sound device lost (its sound server killed) leaves the music to the silent play, in step,
// with one line; the device is tried again now and then, fails while the server is away, and
// once it opens plays on from the place the music has reached, in step, with one line. The
// script's clock follows the music throughout.
TEST(DevicePlay, ALostDeviceIsOpenedAgainAndPlaysOnInStep) {
    failures = 0;
    OpenedDevice d(5.0);
    EXPECT_EQ(d.said, "");
    ASSERT_TRUE(d.z.Heard().on) << "the device opened";
    for (int k = 0; k < 5 * 60; k++) d.Frame();   // five seconds of music
    EXPECT_NEAR(d.PlaceOff(), 0, 0.2);

    failures = 3;   // the server is away for three tries
    tries = 0;
    platform::LoseTestDevice();
    const std::string lost = d.Frame();
    EXPECT_EQ(lost, "The sound device was lost: the music plays silently until it answers again\n");
    EXPECT_FALSE(d.z.Heard().on) << "the silent play took the music on";
    std::string said = FramesUntil(d, [&] { return d.z.Heard().on; });
    ASSERT_TRUE(d.z.Heard().on) << "the device was not opened again";
    EXPECT_EQ(said, "The sound device answers: the music plays on it\n");
    EXPECT_GE(tries.load(), 4) << "tried again after each failure";
    // Played on where the music was, and on in step.
    for (int k = 0; k < 3 * 60; k++) {
        said += d.Frame();
        EXPECT_NEAR(d.PlaceOff(), 0, 0.2) << "at " << d.Seconds() << " s";
    }
    EXPECT_EQ(said, "The sound device answers: the music plays on it\n") << "said once";
    EXPECT_NEAR(d.ClockOff(), 0, 0.2) << "the script's clock kept with the music";
}

// A sound server that does not answer holds the start no longer than the time limit: the music
// plays silently, in step, with one line, while the device is opened on; when it opens it takes
// the music on from where it is.
TEST(DevicePlay, OpeningTheDeviceWaitsNoLongerThanItsLimit) {
    failures = 0;
    hold = true;
    const auto start = std::chrono::steady_clock::now();
    OpenedDevice d(0.3);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(waited, 3.0) << "the music waited for the device";
    EXPECT_EQ(d.said, "The sound device does not answer: the music plays silently until it does\n");
    EXPECT_FALSE(d.z.Heard().on);
    std::string said;
    for (int k = 0; k < 2 * 60; k++) said += d.Frame();
    EXPECT_GT(d.z.position * 64 + d.z.row, 0u) << "the silent music went on";
    EXPECT_NEAR(d.PlaceOff(), 0, 0.2);
    hold = false;
    said += FramesUntil(d, [&] { return d.z.Heard().on; });
    ASSERT_TRUE(d.z.Heard().on) << "the device that answered late was not taken";
    for (int k = 0; k < 2 * 60; k++) {
        said += d.Frame();
        EXPECT_NEAR(d.PlaceOff(), 0, 0.2) << "at " << d.Seconds() << " s";
    }
    EXPECT_EQ(said, "The sound device answers: the music plays on it\n");
}

// A file that is not a module leaves the player as it found it: the silent play that was started
// for it does not stay behind to stand in for the device of the next music.
TEST(DevicePlay, AModuleRejectedLeavesNothingOpen) {
    {
        const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        const std::string garbage = GarbageModule();
        {
            wZik z;
            StderrOf([&] { z.Play(garbage.c_str()); });
            EXPECT_FALSE(z.playing);
        }
        std::remove(garbage.c_str());
    }
    TestDevice device;
    EXPECT_TRUE(device.z.Heard().on) << "the next music plays silently, not on its device";
}
