// Frame-by-frame scan: plays a script headless as the demo would (60 frames a script second
// from time 0, the music's song position following the clock) and measures every frame from
// time A to B for what a viewer notices: one-frame jumps of the whole picture, black specks and
// thin black seams inside lit areas, and rows or columns that stand out as stripes. Prints a
// table per second range (or per frame), the jumps, the worst frames of each part and the
// stripes that stay put through a part; writes the frames asked for as PNG or TGA (by the
// name's extension).
//   framescan SCRIPT [--from A] [--to B] [--step S | --frames] [--jump J] [--spike R] [--black N] [--lit N]
//             [--stripe R] [--shot T FILE]...
// A, B: script seconds (0 and 180); S: seconds a table row covers (1); J: the mean change of
// r, g, b (0-255) from which a frame counts as changing fast (8); --spike: how many times the
// change of the frames on both sides such a frame must reach to be a jump (3); N: luma at or below which a pixel is black
// (8), at or above which it is lit (40); --stripe: how many times more sharply the picture must
// bend across a row or column than across the median line within 32 of it for it to be a stripe
// (1.8). The script is found as the player finds it (see common/data_folder.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

#include "frame_metrics.h"
#include "gfx/wsurface16.h"
#include "png_file.h"
#include "script/wdemopartie.h"
#include "script/wdemoscript.h"
#include "common/data_folder.h"
#include "common/music_note.h"
#include "common/numbers.h"
#include "common/usage.h"
#include "demo/song_clock.h"
#include "utils/datafile.h"

namespace {
const char kUsage[] =
    "usage: framescan SCRIPT [--from A] [--to B] [--step S | --frames] [--jump J] [--spike R]\n"
    "                 [--black N] [--lit N] [--stripe R] [--shot T FILE]...\n"
    "Plays SCRIPT headless as the player does and measures every frame from A to B (script seconds,\n"
    "0 and 180): one-frame jumps, black specks and seams in lit areas, stripes. Prints a table per\n"
    "S seconds (1) or per frame, the jumps, each part's worst frames and the stripes that stay put.\n"
    "J: the mean change (0-255) from which a frame changes fast (8); R (--spike): how many times its\n"
    "neighbours' change a jump reaches (3); N: the luma of black (8) and of lit (40) pixels;\n"
    "--stripe R: how much more a stripe bends than the lines near it (1.8); --shot: writes the frame\n"
    "at T as FILE (.png or .tga).\n";

int Usage() { return PrintUsage(kUsage, false); }

// A shot's format, by its name's extension: a name ending otherwise ("x.bmp", "x") is refused
// rather than written as something it does not say.
enum class ShotKind { None, Png, Tga };
ShotKind ShotFormat(const std::string& file) {
    const size_t n = file.size();
    if (n >= 4 && !strcasecmp(file.c_str() + n - 4, ".png")) return ShotKind::Png;
    if (n >= 4 && !strcasecmp(file.c_str() + n - 4, ".tga")) return ShotKind::Tga;
    return ShotKind::None;
}

struct Shot {
    double time;
    std::string file;
};

// The worst value of something over a span of frames, and the frame it was in.
struct Worst {
    double value = 0;
    double at = -1;
    int frames = 0;   // frames where it was above zero
    void Add(double v, double t) {
        if (v > 0) frames++;
        if (v > value) {
            value = v;
            at = t;
        }
    }
};

struct Span {
    double start = 0;
    double part = -1;   // the start of the part it belongs to
    int frames = 0;
    Worst change, specks, seams, seamLines, stripeRows, stripeCols;
    std::vector<int> rowFrames, colFrames;   // frames in which each row, each column is a stripe
    void Add(double t, const FrameMetrics& m, bool cut) {
        frames++;
        Count(rowFrames, m.isStripeRow);
        Count(colFrames, m.isStripeCol);
        if (!cut) change.Add(m.change, t);
        specks.Add(m.specks, t);
        seams.Add(m.seams, t);
        seamLines.Add(m.seamRows + m.seamCols, t);
        stripeRows.Add(m.stripeRows, t);
        stripeCols.Add(m.stripeCols, t);
    }
    static void Count(std::vector<int>& frames, const std::vector<bool>& is) {
        if (frames.size() < is.size()) frames.resize(is.size(), 0);
        for (size_t i = 0; i < is.size(); i++) frames[i] += is[i];
    }
};

// The lines that are stripes in at least half the frames of a span, as "y124-133 (700)": runs
// of neighbouring lines with the fewest frames of the run. A seam that stays put shows here.
std::string StaysPut(const std::vector<int>& frames, int total, char axis) {
    std::string out;
    for (size_t i = 0; i < frames.size();) {
        if (2 * frames[i] < total || total == 0) {
            i++;
            continue;
        }
        size_t j = i;
        int least = frames[i];
        while (j + 1 < frames.size() && 2 * frames[j + 1] >= total) least = std::min(least, frames[++j]);
        char s[64];
        if (j == i)
            std::snprintf(s, sizeof s, "%s%c%zu (%d)", out.empty() ? "" : ", ", axis, i, least);
        else
            std::snprintf(s, sizeof s, "%s%c%zu-%zu (%d)", out.empty() ? "" : ", ", axis, i, j, least);
        out += s;
        i = j + 1;
    }
    return out.empty() ? "-" : out;
}

std::string Cell(const Worst& w, bool whole = true) {
    char s[64];
    if (w.at < 0) return "-";
    if (whole)
        std::snprintf(s, sizeof s, "%d@%.3f/%d", int(w.value), w.at, w.frames);
    else
        std::snprintf(s, sizeof s, "%.1f@%.3f", w.value, w.at);
    return s;
}

void PrintSpanHeader(const char* first) {
    std::printf("%-13s %6s %-15s %-17s %-17s %-17s %-15s %-15s\n", first, "frames", "change", "specks",
                "seam px", "seam lines", "stripe rows", "stripe cols");
}

void PrintSpan(const char* label, const Span& s) {
    std::printf("%-13s %6d %-15s %-17s %-17s %-17s %-15s %-15s\n", label, s.frames, Cell(s.change, false).c_str(),
                Cell(s.specks).c_str(), Cell(s.seams).c_str(), Cell(s.seamLines).c_str(),
                Cell(s.stripeRows).c_str(), Cell(s.stripeCols).c_str());
}
}  // namespace

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    if (argc < 2) return Usage();
    std::string script = argv[1];
    double from = 0, to = 180, step = 1, jump = 8, spike = 3;
    bool perFrame = false;
    FrameThresholds th;
    std::vector<Shot> shots;
    for (int i = 2; i < argc; i++) {
        const char* o = argv[i];
        if (!std::strcmp(o, "--frames")) {
            perFrame = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const char* v = argv[++i];
        bool read = true;
        if (!std::strcmp(o, "--from")) read = ReadNumberArg("framescan", v, "a time for --from: give script seconds", from);
        else if (!std::strcmp(o, "--to")) read = ReadNumberArg("framescan", v, "a time for --to: give script seconds", to);
        else if (!std::strcmp(o, "--step")) read = ReadNumberArg("framescan", v, "a number of seconds for --step", step);
        else if (!std::strcmp(o, "--jump")) read = ReadNumberArg("framescan", v, "a change for --jump (0-255)", jump);
        else if (!std::strcmp(o, "--spike")) read = ReadNumberArg("framescan", v, "a ratio for --spike", spike);
        else if (!std::strcmp(o, "--black")) read = ReadWholeArg("framescan", v, "a luma for --black (0-255)", 0, 255, th.black);
        else if (!std::strcmp(o, "--lit")) read = ReadWholeArg("framescan", v, "a luma for --lit (0-255)", 0, 255, th.lit);
        else if (!std::strcmp(o, "--stripe")) read = ReadNumberArg("framescan", v, "a ratio for --stripe", th.stripe);
        else if (!std::strcmp(o, "--shot") && i + 1 < argc) {
            double t = 0;
            read = ReadNumberArg("framescan", v, "a time for --shot: give script seconds", t);
            if (read && ShotFormat(argv[i + 1]) == ShotKind::None) {
                std::fprintf(stderr, "framescan: cannot write %s: a shot is written as .png or .tga, by its name\n",
                             argv[i + 1]);
                return 2;
            }
            shots.push_back({t, argv[++i]});
        } else return Usage();
        if (!read) return 2;
    }
    if (!(step > 0) || !(to >= from) || from < 0) return Usage();

    std::vector<std::string*> outputs;
    for (Shot& s : shots) outputs.push_back(&s.file);
    const std::string missed = EnterDataFolder(script, outputs);
    datafile.Init("data.wdt");
    CheckScriptFound(script, missed, "framescan");
    SongClock song("finalqnm.xm");
    SayWhenNoMusic(song, "finalqnm.xm");
    wSurface32 frame(512, 256);
    wDemoScript demo;
    demo.Load(script.c_str());

    const int fps = 60;
    FrameMeter meter(th);
    std::vector<Span> ranges, parts;
    std::vector<std::pair<double, double>> changes;   // every scanned frame's time and change
    Span all;
    const long first = long(std::ceil(from * fps - 1e-9)), last = long(std::floor(to * fps + 1e-9));
    long end = last;   // the shots may lie after the scanned span
    for (const Shot& s : shots) end = std::max(end, long(std::floor(s.time * fps + 0.5)));
    double currentPart = -2;
    if (perFrame)
        std::printf("%-9s %7s %7s %6s %6s %5s %5s %-16s %-16s\n", "time", "part", "change", "specks", "seams",
                    "srows", "scols", "stripe rows", "stripe cols");
    for (long k = 0; k <= end; k++) {
        const float t = float(double(k) / fps);
        song.Follow(t);
        demo.Run(&frame, t);
        for (const Shot& s : shots) {
            if (std::fabs(double(t) - s.time) * fps >= 0.5) continue;
            if (ShotFormat(s.file) == ShotKind::Png) {
                if (!SavePng(frame, s.file.c_str())) std::fprintf(stderr, "cannot write %s\n", s.file.c_str());
            } else {
                frame.SaveTga(s.file.c_str());
            }
        }
        if (k < first - 1 || k > last) continue;
        const FrameMetrics m = meter.Measure(frame);
        if (k < first) continue;
        const double part = demo.CurrentPart ? double(demo.CurrentPart->debtime) : -1;
        const bool cut = part != currentPart && k > first;
        currentPart = part;
        if (parts.empty() || parts.back().part != part) {
            parts.push_back({});
            parts.back().start = t;
            parts.back().part = part;
        }
        const double rangeStart = std::floor(double(t) / step + 1e-9) * step;
        if (ranges.empty() || ranges.back().start != rangeStart) {
            ranges.push_back({});
            ranges.back().start = rangeStart;
        }
        parts.back().Add(t, m, cut);
        ranges.back().Add(t, m, cut);
        all.Add(t, m, cut);
        changes.push_back({t, m.change});
        if (perFrame) {
            char rows[32] = "-", cols[32] = "-";
            if (m.worstStripeRow >= 0)
                std::snprintf(rows, sizeof rows, "%d y%d x%.1f", m.stripeRows, m.worstStripeRow, m.stripeRowLevel);
            if (m.worstStripeCol >= 0)
                std::snprintf(cols, sizeof cols, "%d x%d x%.1f", m.stripeCols, m.worstStripeCol, m.stripeColLevel);
            std::printf("%9.3f %7.3f %7.2f %6d %6d %5d %5d %-16s %-16s%s%s\n", double(t), part, m.change, m.specks,
                        m.seams, m.seamRows, m.seamCols, rows, cols, m.change >= jump ? " JUMP" : "",
                        cut ? " (part starts)" : "");
        }
    }

    std::printf("\nEach cell: the worst value @ its frame's time / the frames where it is above zero "
                "(change: the worst mean change of r, g, b, part starts left out).\n");
    if (!perFrame) {
        std::printf("\nBy %g s ranges\n", step);
        PrintSpanHeader("from");
        for (const Span& s : ranges) {
            char label[32];
            std::snprintf(label, sizeof label, "%.2f", s.start);
            PrintSpan(label, s);
        }
    }
    // A jump is a frame that changes much more than the frames on either side of it: a picture that
    // moves fast changes a lot every frame, which a viewer sees as motion, not as a jump.
    std::vector<std::pair<double, double>> jumps;
    size_t fast = 0;
    for (size_t i = 0; i < changes.size(); i++) {
        const double c = changes[i].second;
        if (c < jump) continue;
        fast++;
        const double before = i > 0 ? changes[i - 1].second : 0, after = i + 1 < changes.size() ? changes[i + 1].second : 0;
        if (c >= spike * before && c >= spike * after) jumps.push_back(changes[i]);
    }
    std::printf("\nFrames changing by %g or more: %zu; jumps among them (%g times the change of the frames on "
                "both sides): %zu\n", jump, fast, spike, jumps.size());
    for (const auto& j : jumps) {
        const double t = j.first;
        const bool starts = std::any_of(parts.begin(), parts.end(), [&](const Span& p) {
            return t - p.start > -0.5 / fps && t - p.start < 2.5 / fps && &p != &parts.front();
        });
        std::printf("  %9.3f  change %6.2f%s\n", t, j.second, starts ? "  (a part starts)" : "");
    }
    std::printf("\nBy part (the time of the part's first frame)\n");
    PrintSpanHeader("part");
    for (const Span& s : parts) {
        char label[32];
        std::snprintf(label, sizeof label, "%.3f", s.part);
        PrintSpan(label, s);
    }
    PrintSpan("all", all);
    std::printf("\nStripes that stay put: rows and columns that are stripes in half the part's frames or more "
                "(the fewest frames of each run)\n");
    for (const Span& s : parts)
        std::printf("%-13.3f rows %s; columns %s\n", s.part, StaysPut(s.rowFrames, s.frames, 'y').c_str(),
                    StaysPut(s.colFrames, s.frames, 'x').c_str());
    return 0;
}
