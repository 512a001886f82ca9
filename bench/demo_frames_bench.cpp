// Whole frames of the bundled demo, as the demo draws them, at a few points of its timeline.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <memory>

#include "gfx/wsurface16.h"
#include "script/wdemoscript.h"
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
    void RunUntil(float t) {
        for (; now < t; now += kStep) script->Run(&frame, now);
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
        demo.script->Run(&demo.frame, demo.now);
        demo.now += kStep;
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

// Seconds into the timeline, in increasing order (the demo only runs forward).
BENCHMARK(BM_DemoFrame)->Arg(5)->Arg(20)->Arg(36)->Arg(50)->Arg(70)->Iterations(120)
    ->Unit(benchmark::kMicrosecond);
