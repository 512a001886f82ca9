#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "script/wdemoobject.h"
#include "script/wevent.h"
#include "script/wnumberobject.h"
#include "script/wreadevent.h"
#include "script/wsurfaceobject.h"
#include "script_fixture.h"
#include "zik/zik.h"

namespace {
// An effect that records the time it sees in every frame it runs.
struct Probe : wDemoEffect {
    std::vector<float> seen;
    void Run() override { seen.push_back(time->value); }
};

Probe* AddProbe(wDemoPartie* part, wDemoEvent* debut, wDemoEvent* fin) {
    auto* p = new Probe;   // belongs to the current script
    p->wDemoObject::Init(debut, fin, "probe");
    part->AddLast(p);
    return p;
}

wTimeEvent* Time(float t) {
    auto* e = new wTimeEvent;
    e->Init(t);
    return e;
}
}

TEST(ScriptRun, OnePartSwitchPerFrameInFileOrder) {
    ScriptFixture f;
    f.Load("partie(time(1))\npartie(time(10))\npartie(time(5))\n");
    auto parts = f.Parts();
    struct { float time; int part; } frames[] = {
        {0.5f, -1}, {1.5f, 0}, {11.f, 1}, {11.5f, 2}, {20.f, 2}};
    for (auto fr : frames) {
        f.Frame(fr.time);
        wDemoPartie* want = fr.part < 0 ? nullptr : parts[fr.part];
        EXPECT_EQ(f.script.CurrentPart, want) << fr.time;
        EXPECT_EQ(glb.partie, want);
    }
    EXPECT_EQ(parts[1]->debtime, 11.f);
    EXPECT_EQ(parts[2]->debtime, 11.5f);
}

TEST(ScriptRun, ObjectsStartAndEndOnTheirEventsWithTheirOwnTime) {
    ScriptFixture f;
    f.Load("partie(time(10))\n");
    wDemoPartie* part = f.Parts()[0];
    Probe* a = AddProbe(part, Time(2), Time(5));
    Probe* zero = AddProbe(part, Time(0), new wNoEvent);
    for (float t : {10.5f, 10.f + 1.f, 12.5f, 13.f, 15.f, 15.25f, 16.f})
        f.Frame(t);
    // The part starts at the first frame past 10 with clock 0; time(0) objects start a frame later.
    EXPECT_EQ(a->seen, (std::vector<float>{0.f, 2.f, 2.25f}));   // part clocks 2.5, 4.5, 4.75
    EXPECT_FALSE(a->actif);
    EXPECT_EQ(a->start, 2.5f);
    EXPECT_EQ(zero->seen.size(), 6u);
    EXPECT_EQ(zero->seen[0], 0.f);
    EXPECT_EQ(zero->start, 0.5f);
}

TEST(ScriptRun, PositionEventsAndTheDefaultSurface) {
    ScriptFixture f;
    f.Load("partie(posrow(2;-1))\n");
    wDemoPartie* part = f.Parts()[0];
    auto* pr = new wPosRowEvent;
    pr->Init(2, 8);
    Probe* p = AddProbe(part, pr, new wNoEvent);
    zik.position = 1;
    f.Frame(1);
    EXPECT_EQ(f.script.CurrentPart, nullptr);
    zik.position = 2;
    zik.row = 0;
    f.Frame(2);
    EXPECT_EQ(f.script.CurrentPart, part);
    zik.row = 9;
    f.Frame(3);
    EXPECT_EQ(p->seen.size(), 1u);
    zik.position = zik.row = 0;
    // "default" follows the frame it is given, and effects draw there by default.
    EXPECT_EQ(p->dest, f.script.default_);
    EXPECT_EQ(f.script.default_->surface.bits, f.frame.bits);
    wSurface32 other(64, 32);
    f.script.Run(&other, 4);
    EXPECT_EQ(f.script.default_->surface.width, 64);
    EXPECT_EQ(f.script.default_->surface.bits, other.bits);
}

// An object whose end has come by the frame it starts in (an end at its start, or before it, of
// either kind) shows in exactly one frame, wherever its part starts: the end is tested from the
// frame after the start, and a position event holds while the music is past its row.
TEST(ScriptRun, AnEndThatHasComeByTheStartShowsOneFrame) {
    const char* const anyPart[] = {"posrow(1;-1)|posrow(1;-1)", "posrow(1;-1)|posrow(0;63)", "posrow(1;10)|posrow(1;10)",
                                   "posrow(3;-1)|posrow(2;10)", "time(3)|time(3)",           "time(3)|time(2)",
                                   "posrow(1;-1)|time(-1)",     "time(5)|posrow(0;-1)"};
    // The part on the script clock, on the position the objects start on, and on a later one.
    for (const char* partLine : {"partie(time(0))\n", "partie(posrow(1;-1))\n", "partie(posrow(3;-1))\n"}) {
        std::vector<const char*> events(std::begin(anyPart), std::end(anyPart));
        // Position 1 comes 6.4 s into a part on the script clock, past this end.
        if (partLine[7] == 't') events.push_back("posrow(1;-1)|time(2)");
        ScriptFixture f;
        f.Load(partLine);
        wDemoPartie* part = f.Parts()[0];
        std::vector<Probe*> probes;
        for (const char* e : events) {
            const char* p = e;
            std::unique_ptr<wDemoEvent> start = ReadEvent(p);
            p++;   // the "|"
            probes.push_back(AddProbe(part, start.release(), ReadEvent(p).release()));
        }
        // Sixty frames a second; the music a row every six frames, 64 rows a position.
        for (int k = 0; k < 64 * 6 * 5; k++) {
            zik.position = uint32_t(k / 6 / 64);
            zik.row = uint32_t(k / 6 % 64);
            f.Frame(float(k) / 60);
        }
        zik.position = zik.row = 0;
        ASSERT_NE(f.script.CurrentPart, nullptr) << partLine;
        for (size_t i = 0; i < probes.size(); i++)
            EXPECT_EQ(probes[i]->seen.size(), 1u) << partLine << "[" << events[i] << "]";
    }
}

TEST(ScriptRun, FindParamIgnoresCaseAndSkipsEffects) {
    ScriptFixture f;
    f.Load("partie(time(0))\n[time(0)|time(9)] Number fond { val=1}\n");
    wDemoPartie* part = f.Parts()[0];
    Probe* effect = AddProbe(part, Time(0), Time(1));
    effect->name = "fond2";
    part->AddFirst(effect);   // an effect first in the list
    EXPECT_EQ(part->FindParam("FOND2"), nullptr);
    ASSERT_NE(part->FindParam("FOND"), nullptr);
    EXPECT_EQ(part->FindParam("FOND")->name, "fond");
    EXPECT_EQ(part->FindParam("T"), f.script.t);
    EXPECT_EQ(part->FindParam("Default"), f.script.default_);
}
