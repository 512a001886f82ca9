#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <future>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "demo/demo.h"
#include "../../tools/musicgen/song.h"
#include "support/fatal.h"
#include "support/fifo.h"
#include "support/scoped_env.h"
#include "zik/music_files.h"
#include "platform/silent_play.h"
#include "platform/clock.h"
#include "platform/stops.h"
#include "platform/xm_cut.h"
#include "utils/wtimer.h"
#include "zik/zik.h"

namespace {
// Polls the player until the condition holds or a few seconds have passed.
template <class Condition>
bool WaitFor(wZik& z, Condition done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        z.GetPosRow();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The lines a call writes to standard error.
template <class Call>
std::vector<std::string> ErrorLinesOf(Call call) {
    std::string log = TempPath("stderr.txt");
    std::fflush(stderr);
    int keep = dup(2);
    int to = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(to, 0);
    dup2(to, 2);
    close(to);
    call();
    std::fflush(stderr);
    dup2(keep, 2);
    close(keep);
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::remove(log.c_str());
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// A player on the generated module; stopped at the end of the test whatever happens.
struct Playing {
    wZik z;
    Playing() {
        z.Play(GeneratedModule().c_str());
        EXPECT_TRUE(z.playing);
    }
    ~Playing() { z.Stop(); }
};
}

TEST(Zik, PositionAndRowAdvanceWhilePlaying) {
    Playing p;
    wZik& z = p.z;
    uint32_t firstRow = (z.GetPosRow(), z.row);
    EXPECT_TRUE(WaitFor(z, [&] { return z.position > 0 || z.row > firstRow + 2; }))
        << "position " << z.position << " row " << z.row;
    z.Stop();
    EXPECT_FALSE(z.playing);
    uint32_t pos = z.position, row = z.row;
    z.GetPosRow();   // no longer follows the music
    EXPECT_EQ(z.position, pos);
    EXPECT_EQ(z.row, row);
    z.Stop();   // a second Stop is harmless
    EXPECT_FALSE(z.playing);
}

TEST(Zik, MusicKeysMoveThroughTheSong) {
    Playing p;
    wZik& z = p.z;
    struct Step {
        const char* key;
        int jump;          // for "jump"
        uint32_t expect;   // position right after the key
    } steps[] = {
        {"jump", 22, 22}, {"back", 0, 21}, {"forward", 0, 22}, {"jump", 8, 8},
        {"jump", 0, 0},   {"back", 0, 0},   // nothing before the first position
        {"forward", 0, 1},
        {"jump", 25, 25}, {"forward", 0, 25},   // nothing after the last
        {"jump", 99, 25}, {"jump", -1, 25},     // outside the song: ignored
    };
    for (const Step& s : steps) {
        std::string what = std::string(s.key) + " " + std::to_string(s.jump);
        if (std::string(s.key) == "jump") z.KeyJump(s.jump);
        else if (std::string(s.key) == "back") z.KeyBack();
        else z.KeyForward();
        z.GetPosRow();
        EXPECT_EQ(z.position, s.expect) << what;
        EXPECT_LT(z.row, 16u) << what;   // a jump starts the pattern from its top
    }
    // The music goes on from where the keys put it.
    z.KeyJump(8);
    EXPECT_TRUE(WaitFor(z, [&] { return z.position == 8 && z.row >= 2; }));
}

// Without its module the music events never fire: one line names the file and says why. A FIFO
// at the name is never waited on.
TEST(Zik, NoModuleOrARejectedOneMeansSilence) {
    std::string garbage = GarbageModule();
    const std::string fifo = TempPath("fifo.xm");
    ASSERT_TRUE(MakeFifo(fifo));
    struct Case { std::string file; std::string why; } cases[] = {
        {"no_such_finalqnm.xm", "cannot be read (No such file or directory)"},
        {garbage, "is not a module"},
        {"/tmp", "cannot be read (a folder, not a regular file)"},
        {fifo, "cannot be read (a FIFO, not a regular file)"},
    };
    for (const Case& c : cases) {
        const std::string& file = c.file;
        wZik z;
        std::vector<std::string> lines;
        const GuardedRun run = RunWithoutWaitingOn(fifo.c_str(), [&] { lines = ErrorLinesOf([&] { z.Play(file.c_str()); }); });
        EXPECT_FALSE(run.waited) << file;
        std::vector<std::string> said;   // the sound device's own line may come first
        for (const std::string& line : lines)
            if (line.rfind("No sound device", 0) != 0) said.push_back(line);
        ASSERT_EQ(said.size(), 1u) << Joined(lines);
        EXPECT_EQ(said[0], "Music " + file + " " + c.why + ": the demo plays silently");
        EXPECT_FALSE(z.playing) << file;
        z.KeyJump(22);
        z.KeyForward();
        z.KeyBack();
        z.GetPosRow();
        EXPECT_EQ(z.position, 0u) << file;
        EXPECT_EQ(z.row, 0u) << file;
        z.Stop();
        z.Stop();
    }
    std::remove(garbage.c_str());
    std::remove(fifo.c_str());
}

// A module cut short (a copy that stopped halfway) still plays, as far as it goes, and one line
// says it is cut; the whole module says nothing.
TEST(Zik, AModuleCutShortPlaysWithALine) {
    const std::string& whole = GeneratedModule();
    const std::string cut = TempPath("cut.xm");
    const auto size = std::filesystem::file_size(whole);
    std::filesystem::copy_file(whole, cut, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(cut, size / 2);
    struct Case { std::string file; std::string said; } cases[] = {
        {whole, ""},
        {cut, "Music " + cut + " is cut short (its " + std::to_string(size / 2) +
                  " bytes end before what its headers give): it plays as far as it goes"},
    };
    for (const Case& c : cases) {
        wZik z;
        std::vector<std::string> said;
        for (const std::string& line : ErrorLinesOf([&] { z.Play(c.file.c_str()); }))
            if (line.rfind("No sound device", 0) != 0) said.push_back(line);
        EXPECT_EQ(said, c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said});
        EXPECT_TRUE(z.playing) << c.file;
        z.Stop();
    }
    std::remove(cut.c_str());

    // Cut anywhere past its first header, the module is told cut; whole, it is not.
    std::ifstream in(whole, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), size);
    EXPECT_FALSE(platform::XmCutShort(bytes.data(), bytes.size()));
    size_t told = 0;
    for (size_t length = 61; length < bytes.size(); length++) told += platform::XmCutShort(bytes.data(), length);
    EXPECT_EQ(told, bytes.size() - 61);
}

// A header whose steps do not move through the file: 65535 instruments, each stating a size of 0
// and 65535 samples whose headers are 0 bytes long, all read at the same place. Every sample
// there is empty, so nothing is missing; the answer comes at once (a walk sample by sample takes
// billions of steps in place).
TEST(Zik, AModuleCheckThatDoesNotMoveEndsAtOnce) {
    std::vector<uint8_t> bytes(112, 0);
    const char signature[] = "Extended Module: ";
    std::copy(signature, signature + 17, bytes.begin());
    const auto put = [&](size_t at, uint32_t v, int width) {
        for (int i = 0; i < width; i++) bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    put(58, 0x0104, 2);   // version
    put(60, 20, 4);       // the header's size: the first instrument at 80
    put(72, 65535, 2);    // instruments
    put(80 + 27, 65535, 2);   // the instrument's samples; its size and sample headers' size stay 0
    auto told = std::async(std::launch::async, [&] { return platform::XmCutShort(bytes.data(), bytes.size()); });
    ASSERT_EQ(told.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(told.get());
}

// An empty file and one past the player's size cap (64 MB: sparse, nothing is read) are no
// modules either; the offline probe says the same.
TEST(Zik, AnEmptyOrOversizedModuleMeansSilence) {
    const std::string empty = TempPath("empty.xm"), huge = TempPath("huge.xm");
    std::fclose(std::fopen(empty.c_str(), "wb"));
    std::fclose(std::fopen(huge.c_str(), "wb"));
    std::filesystem::resize_file(huge, (64u << 20) + 1);
    for (const std::string& file : {empty, huge}) {
        wZik z;
        z.Play(file.c_str());
        EXPECT_FALSE(z.playing) << file;
        EXPECT_EQ(z.module, nullptr) << file;
        EXPECT_FALSE(platform::ProbeModuleFile(file.c_str(), 0.1).loaded) << file;
        z.Stop();
    }
    std::remove(empty.c_str());
    std::remove(huge.c_str());
}

TEST(Zik, WithoutASoundDeviceTheMusicTimeStillRuns) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    Playing p;
    EXPECT_TRUE(WaitFor(p.z, [&] { return p.z.row > 2; }));
}

namespace {
uint64_t fakeNow = 0;   // nanoseconds of the test's own clock
platform::Continued fakeContinued;   // the test's stops: the continues and the time stood still
uint64_t FakeClock() { return fakeNow; }
platform::Continued FakeContinued() { return fakeContinued; }
uint64_t Nanoseconds(double seconds) { return uint64_t(seconds * 1e9); }
const uint64_t kOrigin = Nanoseconds(1000);   // any origin: the music counts from its start

// Buffers a device has played by a time since the music started: the one of the buffer's time
// included, since the place is read after it.
uint64_t BuffersBy(uint64_t nanoseconds) { return nanoseconds * 44100 / (1000000000ull * 1024) + 1; }

// The silent music and the script's timer on the test's clock and stops, from time 0; the
// driver, the clocks and the stops are restored when it ends.
struct SilentOnTestClock {
    const ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    SilentOnTestClock() {
        fakeNow = kOrigin;
        fakeContinued = {};
        platform::SetMusicClock(FakeClock);
        wTimer::counter = FakeClock;
        platform::StopFilter::source = FakeContinued;
    }
    ~SilentOnTestClock() {
        platform::SetMusicClock(nullptr);
        wTimer::counter = platform::ClockCounter;
        platform::StopFilter::source = platform::LastContinued;
    }
};

// Asks for the place every `frame` of the clock until `until` since the start.
void PlayFrames(wZik& z, double until, double frame) {
    while (fakeNow + Nanoseconds(frame) < kOrigin + Nanoseconds(until)) {
        fakeNow += Nanoseconds(frame);
        z.GetPosRow();
    }
    fakeNow = kOrigin + Nanoseconds(until);
}
}

// Without a sound card the module's place is where a sound card would have taken it by the
// clock's time, however slow the frames that ask for it: the same place as the module played
// from its start, buffer by buffer, into nowhere.
TEST(Zik, TheSilentMusicKeepsTheClock) {
    SilentOnTestClock clock;
    {
        Playing p;
        platform::SilentPlay reference(GeneratedModule().c_str());
        const double buffer = platform::SilentPlay::BufferSeconds();
        // Times since the music started: a frame's steps, a long walk through several song
        // positions, and the moments either side of a buffer's start. Between them, frames of a
        // quarter of a second.
        const double times[] = {0, 0.001, 0.016, 0.5, 1.0, 7.3, 7.31, 30.0, 30.0 + buffer - 1e-6,
                                30.0 + buffer + 1e-6, 52.0, 170.0};
        for (double t : times) {
            PlayFrames(p.z, t, 0.25);
            p.z.GetPosRow();
            const platform::MIDASplayStatus s = reference.After(uint64_t(t / buffer) + 1);
            EXPECT_EQ(p.z.position, s.position) << "at " << t << " s";
            EXPECT_EQ(p.z.row, s.row) << "at " << t << " s";
        }
        EXPECT_GT(p.z.position, 20u);   // the clock took the song far

        // A jump comes at the time it is made, after the song has played up to it: the time since
        // the last frame is not played after the jump.
        fakeNow += Nanoseconds(0.25);
        p.z.KeyJump(8);
        p.z.GetPosRow();
        EXPECT_EQ(p.z.position, 8u);
        EXPECT_EQ(p.z.row, 0u);
        // The song goes on from there with the clock.
        PlayFrames(p.z, 171.25, 1.0 / 60);
        p.z.GetPosRow();
        EXPECT_EQ(p.z.position, 8u);
        EXPECT_GE(p.z.row, 8u);   // about ten rows a second
    }
}

// A stopped process (SIGSTOP, Ctrl+Z) stops the music the way a sound card's music stops, and
// the script's clock with it: the time the process stood still before a continue is dropped, the
// song and the script resume where they were, and the frame after it plays no more of the song
// than an ordinary frame. Every other wait is played through as the clock says, however long: a
// slow frame, a frame the display held, a busy machine's frame, in which the program's thread may
// have hardly run, and a continue sent to a process that was not stopped.
TEST(Zik, TheSilentMusicAndTheScriptDropOnlyAStop) {
    struct Case {
        const char* what;
        double wait;         // clock time between two frames
        int continues;       // continues in it (a stop, or several)
        double stopped;      // how long the process stood still before them, in all
        double dropped;      // the music's and the script's time dropped
    } cases[] = {
        {"a slow frame", 0.125, 0, 0, 0},
        {"a frame of a quarter second", 0.25, 0, 0, 0},
        {"a stop of a quarter second", 0.25, 1, 0.25, 0.25},
        {"a minute's stop", 60, 1, 60, 60},
        {"ten minutes' stop", 600, 1, 600, 600},
        {"an hour's stop", 3600, 1, 3600, 3600},
        {"a day's stop", 86400, 1, 86400, 86400},
        {"a frame of two seconds' work", 2, 0, 0, 0},
        {"a frame of a minute's work", 60, 0, 0, 0},
        {"a slow frame on a busy machine", 2, 0, 0, 0},
        {"a stop, then a second of work", 3, 1, 2, 2},
        {"a frame the display held three seconds", 3, 0, 0, 0},
        {"a continue without a stop", 1.0 / 60, 1, 0, 0},
        {"a storm of continues without a stop", 1.0 / 60, 7, 0, 0},
        {"continues without a stop through a slow frame", 2, 900, 0, 0},
        {"two stops", 50, 2, 40, 40},
        {"a stop measured past the frame's clock reading", 5, 1, 5.001, 5},
    };
    const double frame = 1.0 / 60;
    for (const Case& c : cases) {
        SilentOnTestClock clock;
        Playing p;
        wTimer timer;
        timer.Init();
        platform::SilentPlay reference(GeneratedModule().c_str());
        // Some frames in: the place is that of the clock's time.
        PlayFrames(p.z, 3.0, frame);
        p.z.GetPosRow();
        EXPECT_FLOAT_EQ(timer.Read(), 3.0f) << c.what;
        const uint32_t position = p.z.position, row = p.z.row;
        const uint64_t before = fakeNow - kOrigin;

        if (c.continues)
            fakeContinued = {fakeContinued.count + uint32_t(c.continues), fakeNow + Nanoseconds(c.wait),
                             fakeContinued.stopped + Nanoseconds(c.stopped)};
        fakeNow += Nanoseconds(c.wait);
        p.z.GetPosRow();
        // The music's time since its start: what the clock says, less the stop dropped. The
        // script's clock says the same.
        const uint64_t dropped = Nanoseconds(c.dropped);
        platform::MIDASplayStatus s = reference.After(BuffersBy(fakeNow - kOrigin - dropped));
        EXPECT_EQ(p.z.position, s.position) << c.what;
        EXPECT_EQ(p.z.row, s.row) << c.what;
        EXPECT_NEAR(timer.Read(), double(fakeNow - kOrigin - dropped) / 1e9, 1e-4) << c.what;
        if (c.dropped == c.wait) {
            EXPECT_EQ(p.z.position, position) << c.what << ": resumes where it stopped";
            EXPECT_EQ(p.z.row, row) << c.what << ": resumes where it stopped";
        }

        // Frames after it follow the clock again, from the music's time of the stop.
        for (double t : {frame, 0.1, 0.7, 2.0}) {
            PlayFrames(p.z, double(before) / 1e9 + c.wait + t, frame);
            p.z.GetPosRow();
            s = reference.After(BuffersBy(fakeNow - kOrigin - dropped));
            EXPECT_EQ(p.z.position, s.position) << c.what << ", " << t << " s after";
            EXPECT_EQ(p.z.row, s.row) << c.what << ", " << t << " s after";
            EXPECT_NEAR(timer.Read(), double(fakeNow - kOrigin - dropped) / 1e9, 1e-3) << c.what << ", " << t << " s after";
        }
    }
}

namespace {
// The music's time at a place of the generated module: that of the first buffer reaching it.
double MusicTimeOf(const wZik& z) {
    platform::SilentPlay reference(GeneratedModule().c_str());
    for (uint64_t b = 1; b < 100000; b++) {
        const platform::MIDASplayStatus s = reference.After(b);
        if (s.position == z.position && s.row == z.row) return double(b - 1) * platform::SilentPlay::BufferSeconds();
    }
    return -1;
}

// Whether a process is stopped, from its /proc stat line ("pid (name) T ..."), with signal-safe
// calls only.
bool Stopped(const char* statPath) {
    char line[512];
    const int fd = open(statPath, O_RDONLY);
    if (fd < 0) return false;
    const ssize_t n = read(fd, line, sizeof line - 1);
    close(fd);
    if (n <= 0) return false;
    line[n] = 0;
    const char* end = strrchr(line, ')');
    return end && end[1] == ' ' && end[2] == 'T';
}

// Stops this process with SIGSTOP; a child continues it a second after the stop took hold, and
// again every 50 ms until it is ended, so that a continue sent before the stop took hold cannot
// leave it stopped. The second counts from the stop, not from the fork: on a busy machine the
// process may run on a while before it stops itself. The child makes only signal-safe calls.
void StopForASecond() {
    const pid_t self = getpid();
    const std::string stat = "/proc/" + std::to_string(self) + "/stat";
    const pid_t helper = fork();
    if (helper == 0) {
        timespec second{1, 0}, tick{0, 50000000}, poll{0, 1000000};
        for (int i = 0; i < 60000 && !Stopped(stat.c_str()); i++) nanosleep(&poll, nullptr);
        nanosleep(&second, nullptr);
        for (;;) {
            kill(self, SIGCONT);
            nanosleep(&tick, nullptr);
        }
    }
    ASSERT_GT(helper, 0);
    kill(self, SIGSTOP);
    kill(helper, SIGKILL);
    waitpid(helper, nullptr, 0);
}
}

// The same with the real clock and a real stop: a second stopped moves neither the silent music
// nor the script's timer on; a second blocked in a wait that is no stop moves both a second on.
TEST(Zik, ARealStopIsDroppedAndABlockedWaitIsNot) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    {
        Playing p;
        wTimer timer;
        timer.Init();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        p.z.GetPosRow();
        double music = MusicTimeOf(p.z);
        float script = timer.Read();

        StopForASecond();
        p.z.GetPosRow();
        EXPECT_LT(MusicTimeOf(p.z) - music, 0.3) << "the music went on through the stop";
        EXPECT_LT(timer.Read() - script, 0.3f) << "the script's clock went on through the stop";

        music = MusicTimeOf(p.z);
        script = timer.Read();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        p.z.GetPosRow();
        EXPECT_GT(MusicTimeOf(p.z) - music, 0.8) << "a blocked wait was dropped from the music";
        EXPECT_GE(timer.Read() - script, 1.0f) << "a blocked wait was dropped from the script's clock";
    }
}

// Without music too the script's clock drops a real stop: the timer watches for continues itself.
// In a process of its own, where nothing else has started watching.
TEST(Zik, TheScriptClockDropsARealStopWithoutMusic) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            wTimer timer;
            timer.Init();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const float before = timer.Read();
            StopForASecond();
            const float went = timer.Read() - before;
            std::fprintf(stderr, "the clock went %.3f s on through a second's stop\n", double(went));
            std::_Exit(went < 0.3f ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Continues sent to a process that runs, hundreds a second (a child sends one every 2 ms), are
// no stop: the script's clock and the silent music run on with the real time through them.
TEST(Zik, ContinuesWithoutAStopDropNothing) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    {
        Playing p;
        wTimer timer;
        timer.Init();
        p.z.GetPosRow();
        const double music = MusicTimeOf(p.z);
        const float script = timer.Read();
        const pid_t self = getpid();
        const pid_t sender = fork();
        if (sender == 0) {
            const timespec tick{0, 2000000};
            for (;;) {
                kill(self, SIGCONT);
                nanosleep(&tick, nullptr);
            }
        }
        ASSERT_GT(sender, 0);
        const auto begin = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - begin < std::chrono::milliseconds(1500)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));   // a frame
            p.z.GetPosRow();
            timer.Read();
        }
        kill(sender, SIGKILL);
        waitpid(sender, nullptr, 0);
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        p.z.GetPosRow();
        // Most of it, however busy the machine: a continue taken for a stop drops nearly all.
        EXPECT_GT(timer.Read() - script, real * 0.7) << "the script's clock stood still";
        EXPECT_GT(MusicTimeOf(p.z) - music, real * 0.7) << "the music stood still";
    }
}

TEST(Zik, ModuleInfoFailureOnTheStepKeysIsFatal) {
    CatchFatal fatal;
    wZik z;
    z.playing = true;   // playing, but the module cannot tell its length
    for (int key = 0; key < 2; key++) {
        try {
            key ? z.KeyForward() : z.KeyBack();
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, "MIDASgetModuleInfo");
            EXPECT_EQ(e.caption, "BaD TriiP!!");
        }
    }
    z.playing = false;
}

TEST(Zik, FatalErrorStopsTheMusic) {
    CatchFatal fatal;
    ForgetFatalRelease forget;
    CloseDisplayAndMusicOnFatal();
    zik.Play(GeneratedModule().c_str());
    ASSERT_TRUE(zik.playing);
    EXPECT_THROW(wErreur("boom"), FatalError);
    EXPECT_FALSE(zik.playing);
    EXPECT_EQ(zik.module, nullptr);
}

// A reader polling as fast as it can, while the position changes many times a second, sees only
// pairs that the module plays, in the order it plays them: a row is never paired with a position
// it does not belong to.
TEST(Zik, PositionAndRowAreReadAsOnePair) {
    wZik z;
    z.Play(TickModule().c_str());
    ASSERT_TRUE(z.playing);
    uint32_t lastPos = 0, lastRow = 0, changes = 0, reads = 0;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    while (std::chrono::steady_clock::now() < end) {
        z.GetPosRow();
        reads++;
        uint32_t rows = z.position % 2 ? kTickTrackShortRows : kTickTrackLongRows;
        ASSERT_LT(z.position, uint32_t(kTickTrackPositions)) << "read " << reads;
        ASSERT_LT(z.row, rows) << "position " << z.position << ", read " << reads;
        // The song lasts longer than the loop: the pairs only move forward.
        ASSERT_TRUE(z.position > lastPos || (z.position == lastPos && z.row >= lastRow))
            << z.position << "/" << z.row << " after " << lastPos << "/" << lastRow;
        changes += z.position != lastPos;
        lastPos = z.position;
        lastRow = z.row;
    }
    z.Stop();
    EXPECT_GT(changes, 5u);   // the test saw the song move
}

// Whatever sound devices the machine has, starting the music says at most one line: that it
// plays silently, when no device answers. The sound libraries' own probe messages stay quiet.
TEST(Zik, StartingTheMusicSaysAtMostOneLine) {
    std::vector<std::string> lines;
    {
        const ScopedEnv driver("SDL_AUDIODRIVER", nullptr);
        lines = ErrorLinesOf([] { Playing p; });
    }
    ASSERT_LE(lines.size(), 1u) << Joined(lines);
    if (!lines.empty()) {
        EXPECT_EQ(lines[0], "No sound device: the music plays silently");
    }
}
