// Headless frame player: plays a script as the demo would, every frame at 60 a script second
// from time 0, with the music's song position following the clock (from finalqnm.xm in the
// working folder, when it is there), and prints a checksum of each frame asked for, or writes
// it as a TGA file. It plays in the working folder when that holds data.wdt, else in the staged
// folder beside the player (see support/data_folder.h).
//   player SCRIPT [--tga PREFIX] TIME...
// Times are script seconds, in any order; PREFIX + the time's index in the list + ".tga" names
// each file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/surface_checksum.h"
#include "gfx/wsurface16.h"
#include "script/wdemoscript.h"
#include "support/data_folder.h"
#include "support/song_clock.h"
#include "utils/datafile.h"
#include "utils/decimal.h"

namespace {
int Usage() {
    std::fprintf(stderr, "usage: player SCRIPT [--tga PREFIX] TIME...\n");
    return 2;
}

const int kFramesPerSecond = 60;

struct Shot {
    float time;
    size_t index;   // in the command line's list
    uint64_t checksum = 0;
};
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string script = argv[1];
    std::string tga;
    std::vector<Shot> shots;
    for (int i = 2; i < argc; i++) {
        if (!std::strcmp(argv[i], "--tga") && i + 1 < argc)
            tga = argv[++i];
        else
            shots.push_back({float(DecimalAtof(argv[i])), shots.size()});
    }
    if (shots.empty()) return Usage();
    std::stable_sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.time < b.time; });

    EnterDataFolder(script, {&tga});
    datafile.Init("data.wdt");
    const SongClock song("finalqnm.xm");
    wSurface32 frame(512, 256);
    wDemoScript demo;
    demo.Load(script.c_str());
    auto play = [&](float t) {
        song.Follow(t);
        demo.Run(&frame, t);
    };
    // The frames before each time asked for are played as the demo plays them, so parts and
    // objects have started (and trails and particles built up) when the frame is taken.
    long long k = 0;
    for (Shot& s : shots) {
        for (float t; (t = float(double(k) / kFramesPerSecond)) < s.time; k++) play(t);
        play(s.time);
        if (float(double(k) / kFramesPerSecond) == s.time) k++;
        s.checksum = SurfaceChecksum(frame);
        if (!tga.empty()) {
            const std::string name = tga + std::to_string(s.index) + ".tga";
            frame.SaveTga(name.c_str());
        }
    }
    std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.index < b.index; });
    for (const Shot& s : shots) std::printf("%g %016llx\n", double(s.time), (unsigned long long)s.checksum);
    return 0;
}
