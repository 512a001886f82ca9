// Headless soak: plays the demo's whole timeline in one process as the player plays it (the song's
// position and row following the clock, so that the parts that start on a song position start
// when the demo starts them), frame after frame at a fixed rate of script time, and watches its
// resident size. The first pass through every part ends M script seconds after the last part has
// started; after it nothing should allocate any more: the resident size must not grow. Run it
// from a working folder that holds the data (data.wdt or data\) and the music (finalqnm.xm).
//   soak [--script NAME] [--seconds S] [--fps F] [--margin M] [--slack KB] [--first-pass]
// S: script seconds to play (3600); F: frames per script second (60); M: script seconds after
// the last part's start that still belong to the first pass (30); KB: growth allowed (256).
// Growth is judged from the first pass to the end, which must come a sampling minute (60 script
// seconds) after it at least. --first-pass plays only until the last part starts and prints when
// the first pass ends (soak.sh times the live demo's soak by it).
// Exit status 1 when the resident size grew after the first pass, or when the soak cannot judge
// (its last part had not started, or too late, for the first pass to end a minute before S).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "common/headless_play.h"
#include "common/numbers.h"
#include "common/usage.h"
#include "gfx/wsurface16.h"
#include "script/wdemopartie.h"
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
    "usage: soak [--script NAME] [--seconds S] [--fps F] [--margin M] [--slack KB] [--first-pass]\n"
    "Plays the timeline headless in one process as the player does, F frames a script second (60) for\n"
    "S script seconds (3600), and fails (status 1) when its resident size grows by more than KB (256)\n"
    "after the first pass, which ends M script seconds (30) after the last part's start, or when it\n"
    "cannot judge: the first pass must end a minute (60 script seconds) before S. Run it in a folder\n"
    "that holds data.wdt and finalqnm.xm; NAME is the script (|script.wsc). --first-pass plays only\n"
    "until the last part starts and prints when the first pass ends.\n";

int Usage() { return PrintUsage(kUsage, false); }

// Resident size is looked at every this many script seconds after the first pass.
const double kSampleSeconds = 60;
}

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    const char* script = "|script.wsc";
    double seconds = 3600, fps = 60, margin = 30, slack = 256;
    bool firstPassOnly = false;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--first-pass")) {
            firstPassOnly = true;
            continue;
        }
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
    if (!(fps > 0) || !(seconds > 0) || !(margin >= 0)) return Usage();

    datafile.Init("data.wdt");
    wListParam::recordPath = nullptr;   // no List.txt left in the working folder
    wSurface32 frame(512, 256);         // made before the timeline, which draws into it to its end
    HeadlessPlay headless("finalqnm.xm");
    headless.Load(script);
    const wDemoScript& demo = headless.demo;
    int parts = 0;
    for (auto* c = demo.parties.head; c; c = c->Suivant) parts++;
    const long start = ResidentKb();
    if (!firstPassOnly) {
        std::printf("RSS at start: %ld kB (script loaded, %d parts)\n", start, parts);
        std::fflush(stdout);
    }

    // The first pass ends margin script seconds after the last part has started.
    double lastStart = -1, firstPassEnd = -1, firstPassAt = -1;
    long firstPass = -1, largest = -1;
    double next = 0;
    const long frames = long(seconds * fps);
    long k = 0;
    for (; k <= frames; k++) {
        const double t = double(k) / fps;
        headless.Play(&frame, float(t));
        if (lastStart < 0 && demo.CurrentPartCell && !demo.CurrentPartCell->Suivant) {
            lastStart = t;
            firstPassEnd = t + margin;
            if (firstPassOnly) break;
        }
        if (firstPass < 0 && firstPassEnd >= 0 && t >= firstPassEnd) {
            firstPass = largest = ResidentKb();
            firstPassAt = t;
            next = t + kSampleSeconds;
            std::printf("RSS after the first pass: %ld kB (script time %.1f s; the last part started at %.1f s)\n",
                        firstPass, t, lastStart);
            std::fflush(stdout);
        }
        if (firstPass >= 0 && t >= next) {
            const long now = ResidentKb();
            if (now > largest) largest = now;
            next += kSampleSeconds;
        }
    }

    // Without a first pass ended a sampling minute before the end, nothing tells growth.
    const double needed = firstPassEnd + kSampleSeconds;
    if (lastStart < 0 || (!firstPassOnly && seconds < needed)) {
        int current = 0;
        for (auto* c = demo.parties.head; c; c = c->Suivant) {
            current++;
            if (c == demo.CurrentPartCell) break;
        }
        if (parts == 0)
            std::printf("FAIL: cannot judge growth: the script has no part\n");
        else if (lastStart < 0)
            std::printf("FAIL: cannot judge growth: the last part (%d) had not started after %.1f script s (part %d "
                        "was playing%s)\n",
                        parts, seconds, demo.CurrentPartCell ? current : 0,
                        headless.song.Length() ? "" : "; without the music no part on a song position starts");
        else
            std::printf("FAIL: cannot judge growth: the first pass ends at %.1f s (the last part started at %.1f s, "
                        "and %.0f s after), and a sample a minute later is needed: give --seconds %.0f or more\n",
                        firstPassEnd, lastStart, margin, std::ceil(needed));
        return 1;
    }
    if (firstPassOnly) {
        std::printf("first pass: %.2f script s (the last part, %d, started at %.2f s)\n", firstPassEnd, parts,
                    lastStart);
        return 0;
    }
    const long end = ResidentKb();
    if (end > largest) largest = end;
    std::printf("RSS at the end: %ld kB (script time %.1f s, %ld frames); largest after the first pass (%.1f s): "
                "%ld kB\n",
                end, seconds, frames + 1, firstPassAt, largest);
    if (double(largest - firstPass) > slack) {
        std::printf("FAIL: the resident size grew by %ld kB after the first pass (allowed %.0f kB)\n",
                    largest - firstPass, slack);
        return 1;
    }
    std::printf("ok: no growth after the first pass (allowed %.0f kB)\n", slack);
    return 0;
}
