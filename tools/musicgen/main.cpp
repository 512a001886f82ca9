// musicgen: writes the demo's music module, our own composition, synthesized from scratch.
//   musicgen <output.xm>
#include "song.h"
#include "xmwriter.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: musicgen <output.xm>\n");
        return 2;
    }
    std::vector<uint8_t> bytes = WriteXm(ComposeSong());
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "musicgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
