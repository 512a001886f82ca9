// Whole frames of the bundled demo, as the demo draws them: at a few points of its timeline, and
// every frame of the whole timeline with a table per part.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_report.h"
#include "demo/song_clock.h"
#include "gfx/wsurface16.h"
#include "script/wdemoscript.h"
#include "script/wglbscript.h"
#include "support/timeline_span.h"
#include "utils/datafile.h"

namespace {

const float kStep = 1.0f / 60.0f;

// The staged demo, loaded once; times only move forward, as in a real run.
struct StagedDemo {
    wSurface32 frame{512, 256};
    std::unique_ptr<wDemoScript> script;
    float now = 0.0f;
    bool ok = false;

    StagedDemo() {
        if (chdir(QUENMARA_BINARY_DIR "/stage") != 0) return;
        datafile.Init("data.wdt");
        script = std::make_unique<wDemoScript>();
        script->Load("|script.wsc");
        ok = true;
    }
    // One frame. Each benchmark has its own demo: the frame runs in this script's context.
    void Run(float t) {
        glb.script = script.get();
        script->Run(&frame, t);
    }
    void RunUntil(float t) {
        for (; now < t; now += kStep) Run(now);
    }
};

StagedDemo& Demo() {
    static StagedDemo demo;
    return demo;
}

void BM_DemoFrame(benchmark::State& state) {
    StagedDemo& demo = Demo();
    if (!demo.ok) {
        state.SkipWithError("no staged demo (build/stage)");
        return;
    }
    demo.RunUntil(float(state.range(0)));
    for (auto _ : state) {
        demo.Run(demo.now);
        demo.now += kStep;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

// Seconds into the timeline, in increasing order (the demo only runs forward).
BENCHMARK(BM_DemoFrame)->Arg(5)->Arg(20)->Arg(36)->Arg(50)->Arg(70)->Iterations(120)
    ->Unit(benchmark::kMicrosecond);

namespace {

const double kGoalMedianMs = 0.5, kGoalWorstMs = 1.5;
const int kPlays = 3;   // plays of the whole timeline (see BM_WholeTimeline)

// The CPU time of this thread: a frame's own cost, without the time other processes on the
// machine take the core away (wall time on a busy machine shows their slices as frame times).
double ThreadMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

struct PartTimes {
    std::vector<double> ms;   // each frame's time, in play order
    std::vector<float> at;    // its script time
};

// The per-part table: frames, median and worst frame (with its script time), and whether the
// part is within the goal.
std::string PartTable(const std::map<int, PartTimes>& parts, const TimelineSpan& span) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "\nWhole timeline, 60 frames a script second, each frame's least CPU time of %d plays on one core\n",
                  kPlays);
    std::string out = line;
    std::snprintf(line, sizeof line, "%5s %8s %7s %11s %10s %9s  %s\n", "part", "start s", "frames",
                  "median ms", "worst ms", "worst at", "goal");
    out += line;
    std::vector<double> all;
    for (const auto& [part, times] : parts) {
        std::vector<double> sorted = times.ms;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        const size_t worst = size_t(std::max_element(times.ms.begin(), times.ms.end()) - times.ms.begin());
        const bool ok = median <= kGoalMedianMs && times.ms[worst] <= kGoalWorstMs;
        char start[16] = "-";
        if (part >= 1 && size_t(part) <= span.starts.size()) std::snprintf(start, sizeof start, "%g", double(span.starts[part - 1]));
        std::snprintf(line, sizeof line, "%5d %8s %7zu %11.3f %10.3f %9.3f  %s\n", part, start, times.ms.size(),
                      median, times.ms[worst], double(times.at[worst]), ok ? "ok" : "ABOVE");
        out += line;
        all.insert(all.end(), times.ms.begin(), times.ms.end());
    }
    std::sort(all.begin(), all.end());
    std::snprintf(line, sizeof line, "%5s %8s %7zu %11.3f %10.3f %9s  goal: median <= %g ms, worst <= %g ms\n",
                  "all", "", all.size(), all[all.size() / 2], all.back(), "", kGoalMedianMs, kGoalWorstMs);
    out += line;
    return out;
}

// Every frame of the whole timeline as the demo draws it, with its music (the song position
// follows the script clock), 60 a script second from its start to
// past its last part. The timeline is played kPlays times from a fresh load (every play draws
// the same frames) and each frame keeps its least time: on a shared machine a frame is
// sometimes charged for the core being taken away, never the other way. The parts' table is
// printed after the benchmarks.
void BM_WholeTimeline(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> best;
        std::vector<int> partOf;
        std::unique_ptr<TimelineSpan> span;
        for (int play = 0; play < kPlays; play++) {
            StagedDemo demo;
            if (!demo.ok) {
                state.SkipWithError("no staged demo (build/stage)");
                return;
            }
            if (!span) span = std::make_unique<TimelineSpan>(*demo.script, QUENMARA_BINARY_DIR "/stage/finalqnm.xm");
            const int frames = int(std::ceil(double(span->end) * 60.0)) + 1;
            best.resize(size_t(frames), 1e300);
            partOf.resize(size_t(frames));
            SongClock song(QUENMARA_BINARY_DIR "/stage/finalqnm.xm");
            for (int k = 0; k < frames; k++) {
                song.Follow(float(double(k) / 60.0));
                const double t0 = ThreadMs();
                demo.Run(float(double(k) / 60.0));
                best[size_t(k)] = std::min(best[size_t(k)], ThreadMs() - t0);
                partOf[size_t(k)] = TimelineSpan::PartNumber(*demo.script);
            }
        }
        std::map<int, PartTimes> parts;
        double total = 0;
        for (size_t k = 0; k < best.size(); k++) {
            PartTimes& p = parts[partOf[k]];
            p.ms.push_back(best[k]);
            p.at.push_back(float(double(k) / 60.0));
            total += best[k];
        }
        state.SetIterationTime(total / 1000.0);
        state.counters["frames"] = double(best.size());
        AddBenchReport(PartTable(parts, *span));
    }
}

}  // namespace

BENCHMARK(BM_WholeTimeline)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
