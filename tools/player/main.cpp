// Headless frame player: runs a script at given script times into a 512x256 frame and prints a
// checksum of each frame, or writes each frame as a TGA file. Run it from a working folder that
// holds the data (data.wdt or data\).
//   player SCRIPT [--tga PREFIX] TIME...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/surface_checksum.h"
#include "gfx/wsurface16.h"
#include "script/wdemoscript.h"
#include "utils/datafile.h"
#include "utils/decimal.h"

namespace {
int Usage() {
    std::fprintf(stderr, "usage: player SCRIPT [--tga PREFIX] TIME...\n");
    return 2;
}
}

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const char* script = argv[1];
    const char* tga = nullptr;
    std::vector<float> times;
    for (int i = 2; i < argc; i++) {
        if (!std::strcmp(argv[i], "--tga") && i + 1 < argc)
            tga = argv[++i];
        else
            times.push_back(float(DecimalAtof(argv[i])));
    }
    if (times.empty()) return Usage();
    datafile.Init("data.wdt");
    wSurface32 frame(512, 256);
    wDemoScript demo;
    demo.Load(script);
    for (size_t i = 0; i < times.size(); i++) {
        demo.Run(&frame, times[i]);
        if (tga) {
            std::string name = std::string(tga) + std::to_string(i) + ".tga";
            frame.SaveTga(name.c_str());
        }
        std::printf("%g %016llx\n", double(times[i]), (unsigned long long)SurfaceChecksum(frame));
    }
    return 0;
}
