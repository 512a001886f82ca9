// Headless frame player: plays a script as the demo would, every frame at 60 a script second
// from time 0, with the music's song position and row following the clock as the demo plays the
// module without a sound card (from finalqnm.xm in the working folder, when it is there), and
// prints a checksum of each frame asked for, or writes it as a TGA file. It plays in the working
// folder when that holds data.wdt, else in the staged folder beside the player (build/stage), so
// `build/player data/script.wsc 20` plays the script being edited against the demo's data.
//   player SCRIPT [--tga PREFIX] TIME...
// Times are script seconds (decimal numbers), in any order; PREFIX + the time's index in the list
// + ".tga" names each file. A time off the 60-a-second grid is played as one more frame after the grid's frames
// before it, apart from the timeline, so the frames after it are those of a play without it.
// Checksums are printed in the list's order as soon as they are known; when the script ends with
// a fatal error, those of the frames taken before it are printed all the same.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "common/data_folder.h"
#include "common/headless_play.h"
#include "common/numbers.h"
#include "common/usage.h"
#include "gfx/surface_checksum.h"
#include "gfx/wsurface16.h"
#include "utils/datafile.h"

namespace {
const char kUsage[] =
    "usage: player SCRIPT [--tga PREFIX] TIME...\n"
    "Plays SCRIPT headless as the demo plays it without a sound card (60 frames a script second\n"
    "from 0, the song's position and row following the clock) and prints a checksum of the frame\n"
    "at each TIME (script seconds, such as 20 or 13.5, below 262144); with --tga it also writes them as\n"
    "PREFIX0.tga, PREFIX1.tga ... (bottom row first). Run from a folder without data.wdt, it plays\n"
    "against build/stage's data and music.\n";

int Usage() { return PrintUsage(kUsage, false); }

const int kFramesPerSecond = 60;

// The script clock is a float: from this time on (2^18 s, about 73 hours), frames a 60th of a second
// apart are no longer distinct times, so no script can mean a later one, and playing there would
// take days.
float LastDistinctTime() {
    float t = 1;
    while (std::nextafter(2 * t, 1e30f) - 2 * t < 1.0f / kFramesPerSecond) t *= 2;
    return 2 * t;
}

// A time is a decimal number, the whole argument: "abc" or "--" is no time at all.
bool ReadTime(const char* arg, float& time) {
    double t = 0;
    if (!ReadNumberArg("player", arg, "a time: give script seconds, such as 20 or 13.5", t)) return false;
    if (std::fabs(t) >= LastDistinctTime()) {
        std::fprintf(stderr,
                     "player: '%s' is past the script clock: frames 1/%d s apart stay distinct up to %g s "
                     "(about %ld hours)\n",
                     arg, kFramesPerSecond, double(LastDistinctTime()), std::lround(LastDistinctTime() / 3600));
        return false;
    }
    time = float(t);
    return true;
}

// Past an hour of script time, the frames before it take a while to play: said before they are.
const float kLongPlay = 3600;
const char kMusic[] = "finalqnm.xm";

float GridTime(long long k) { return float(double(k) / kFramesPerSecond); }

struct Shot {
    float time;
    size_t index;   // in the command line's list
    uint64_t checksum = 0;
    bool taken = false, printed = false;
};

// In command-line order. Read at exit too, so a fatal error still prints what was taken.
std::vector<Shot> shots;
bool apartFromTimeline = false;   // in the process that plays a frame off the grid

// Prints the shots taken and not yet printed, in the list's order: up to the first one still to
// be taken, or (all) every one taken.
void PrintTaken(bool all) {
    if (apartFromTimeline) return;
    for (Shot& s : shots) {
        if (!s.taken && !all) break;
        if (!s.taken || s.printed) continue;
        std::printf("%g %016llx\n", double(s.time), (unsigned long long)s.checksum);
        s.printed = true;
    }
    std::fflush(stdout);
}

void PrintTakenAtExit() { PrintTaken(true); }

// Plays one frame in a copy of this process, so the timeline here goes on as if it had not been
// played, and returns its checksum. A copy that fails (a fatal error: it has said so) ends this
// process with its status.
template <class PlayAndTake>
uint64_t PlayApart(PlayAndTake playAndTake) {
    std::fflush(nullptr);
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("player: pipe");
        std::exit(1);
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("player: fork");
        std::exit(1);
    }
    if (pid == 0) {
        apartFromTimeline = true;
        close(fds[0]);
        const uint64_t sum = playAndTake();
        const bool sent = write(fds[1], &sum, sizeof sum) == ssize_t(sizeof sum);
        _exit(sent ? 0 : 1);
    }
    close(fds[1]);
    uint64_t sum = 0;
    const bool got = read(fds[0], &sum, sizeof sum) == ssize_t(sizeof sum);
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {}
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return sum;
}
}  // namespace

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    if (argc < 3) return Usage();
    std::string script = argv[1];
    std::string tga;
    for (int i = 2; i < argc; i++) {
        if (!std::strcmp(argv[i], "--tga")) {
            if (i + 1 == argc) {
                std::fprintf(stderr, "player: --tga needs a PREFIX for the files' names\n");
                return 2;
            }
            if (!tga.empty()) {
                std::fprintf(stderr, "player: --tga given twice (%s, then %s): give one PREFIX\n", tga.c_str(),
                             argv[i + 1]);
                return 2;
            }
            tga = argv[++i];
            if (tga.empty()) {
                std::fprintf(stderr, "player: --tga needs a PREFIX for the files' names\n");
                return 2;
            }
            continue;
        }
        float time = 0;
        if (!ReadTime(argv[i], time)) return 2;
        shots.push_back({time, shots.size()});
    }
    if (shots.empty()) return Usage();
    std::vector<Shot*> byTime;
    for (Shot& s : shots) byTime.push_back(&s);
    std::stable_sort(byTime.begin(), byTime.end(), [](const Shot* a, const Shot* b) { return a->time < b->time; });
    if (byTime.back()->time > kLongPlay)
        std::fprintf(stderr, "player: every frame up to %g s is played first: %lld frames, this takes a while\n",
                     double(byTime.back()->time), (long long)std::ceil(double(byTime.back()->time) * kFramesPerSecond));

    const std::string missed = EnterDataFolder(script, {&tga});
    datafile.Init("data.wdt");
    CheckScriptFound(script, missed, "the player");
    wSurface32 frame(512, 256);   // made before the timeline, which draws into it to its end
    HeadlessPlay headless(kMusic);
    std::atexit(PrintTakenAtExit);
    headless.Load(script.c_str());
    auto play = [&](float t) { headless.Play(&frame, t); };
    auto take = [&](const Shot& s) {
        if (!tga.empty()) {
            const std::string name = tga + std::to_string(s.index) + ".tga";
            frame.SaveTga(name.c_str());
        }
        return SurfaceChecksum(frame);
    };
    // The frames before each time asked for are played as the demo plays them, so parts and
    // objects have started (and trails and particles built up) when the frame is taken.
    long long k = 0;   // the next grid frame
    for (Shot* s : byTime) {
        for (; GridTime(k) < s->time; k++) play(GridTime(k));
        if (k > 0 && GridTime(k - 1) == s->time) {
            s->checksum = take(*s);   // the frame just played
        } else if (GridTime(k) == s->time) {
            play(GridTime(k++));
            s->checksum = take(*s);
        } else {
            s->checksum = PlayApart([&] {
                play(s->time);
                return take(*s);
            });
        }
        s->taken = true;
        PrintTaken(false);
    }
    return 0;
}
