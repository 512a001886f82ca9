// Headless soak: plays the demo's whole timeline in one process, frame after frame at a fixed
// rate of script time, and watches its resident size. Once every part has started and run for
// a while (the first pass), nothing should allocate any more: the resident size after that
// point must not grow. Run it from a working folder that holds the data (data.wdt or data\).
//   soak [--script NAME] [--seconds S] [--fps F] [--margin M] [--slack KB]
// S: script seconds to play (3600); F: frames per script second (60); M: script seconds after
// the last part's start that still belong to the first pass (30); KB: growth allowed (256).
// Exit status 1 when the resident size grew after the first pass.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "common/numbers.h"
#include "common/usage.h"
#include "gfx/wsurface16.h"
#include "script/wdemopartie.h"
#include "script/wdemoscript.h"
#include "script/wlistparam.h"
#include "utils/datafile.h"

namespace {
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 6, "VmRSS:") == 0) return std::atol(line.c_str() + 6);
    return -1;
}

const char kUsage[] =
    "usage: soak [--script NAME] [--seconds S] [--fps F] [--margin M] [--slack KB]\n"
    "Plays the timeline headless in one process, F frames a script second (60) for S script seconds\n"
    "(3600), and fails (status 1) when its resident size grows by more than KB (256) after the first\n"
    "pass, which ends M script seconds (30) after the last part's start. Run it in a folder that\n"
    "holds data.wdt; NAME is the script (|script.wsc).\n";

int Usage() { return PrintUsage(kUsage, false); }
}

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    const char* script = "|script.wsc";
    double seconds = 3600, fps = 60, margin = 30, slack = 256;
    for (int i = 1; i < argc; i++) {
        if (i + 1 >= argc) return Usage();
        const char* v = argv[++i];
        const char* o = argv[i - 1];
        bool read = true;
        if (!std::strcmp(o, "--script")) script = v;
        else if (!std::strcmp(o, "--seconds")) read = ReadNumberArg("soak", v, "a number of script seconds for --seconds", seconds);
        else if (!std::strcmp(o, "--fps")) read = ReadNumberArg("soak", v, "a number of frames for --fps", fps);
        else if (!std::strcmp(o, "--margin")) read = ReadNumberArg("soak", v, "a number of script seconds for --margin", margin);
        else if (!std::strcmp(o, "--slack")) read = ReadNumberArg("soak", v, "a number of kB for --slack", slack);
        else return Usage();
        if (!read) return 2;
    }
    if (!(fps > 0) || !(seconds > 0)) return Usage();

    datafile.Init("data.wdt");
    wListParam::recordPath = nullptr;   // no List.txt left in the working folder
    wSurface32 frame(512, 256);
    wDemoScript demo;
    demo.Load(script);
    int parts = 0;
    for (auto* c = demo.parties.head; c; c = c->Suivant) parts++;
    const long start = ResidentKb();
    std::printf("RSS at start: %ld kB (script loaded, %d parts)\n", start, parts);
    std::fflush(stdout);

    // The first pass ends margin script seconds after the last part has started.
    double lastStart = -1, firstPassEnd = -1;
    long firstPass = -1, largest = -1, next = 60;
    const long frames = long(seconds * fps);
    for (long k = 0; k <= frames; k++) {
        const double t = double(k) / fps;
        demo.Run(&frame, float(t));
        if (lastStart < 0 && demo.CurrentPartCell && !demo.CurrentPartCell->Suivant) {
            lastStart = t;
            firstPassEnd = t + margin;
        }
        if (firstPass < 0 && firstPassEnd >= 0 && t >= firstPassEnd) {
            firstPass = ResidentKb();
            largest = firstPass;
            std::printf("RSS after the first pass: %ld kB (script time %.1f s; the last part started at %.1f s)\n",
                        firstPass, t, lastStart);
            std::fflush(stdout);
        }
        if (firstPass >= 0 && t >= double(next)) {
            long now = ResidentKb();
            if (now > largest) largest = now;
            next += 60;
        }
    }
    const long end = ResidentKb();
    if (firstPass < 0) {
        std::printf("RSS at the end: %ld kB (script time %.1f s): the first pass did not end, growth not checked\n",
                    end, seconds);
        return 0;
    }
    if (end > largest) largest = end;
    std::printf("RSS at the end: %ld kB (script time %.1f s, %ld frames); largest after the first pass: %ld kB\n",
                end, seconds, frames + 1, largest);
    if (double(largest - firstPass) > slack) {
        std::printf("FAIL: the resident size grew by %ld kB after the first pass (allowed %.0f kB)\n",
                    largest - firstPass, slack);
        return 1;
    }
    std::printf("ok: no growth after the first pass (allowed %.0f kB)\n", slack);
    return 0;
}
