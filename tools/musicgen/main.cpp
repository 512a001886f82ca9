// musicgen: writes the demo's music module, our own composition, synthesized from scratch.
//   musicgen <output.xm>
//   musicgen --ticks <output.xm>    the test fixture whose position changes many times a second
#include "common/usage.h"
#include "song.h"
#include "xmwriter.h"

#include <cstdio>
#include <cstring>

namespace {
const char kUsage[] =
    "usage: musicgen [--ticks] OUTPUT.xm\n"
    "Writes the demo's music module (finalqnm.xm), or with --ticks the test module whose song\n"
    "position changes many times a second.\n";
}

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    bool ticks = argc == 3 && std::strcmp(argv[1], "--ticks") == 0;
    const char* out = argv[argc - 1];
    // An option it does not know ("--ticks" without its file, a misspelt one) names no file.
    if ((argc != 2 && !ticks) || out[0] == '-') return PrintUsage(kUsage, false);
    std::vector<uint8_t> bytes = WriteXm(ticks ? ComposeTickTrack() : ComposeSong());
    std::FILE* f = std::fopen(out, "wb");
    if (!f) {
        std::perror(out);
        return 1;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "musicgen: cannot write %s\n", out);
        return 1;
    }
    return 0;
}
