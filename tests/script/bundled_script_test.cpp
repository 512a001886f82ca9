#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "demo/song_clock.h"
#include "script/wevent.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/datafile.h"
#include "utils/wfile.h"
#include "zik/zik.h"
#include "script_fixture.h"

namespace {
const std::string kStage = std::string(QUENMARA_BINARY_DIR) + "/stage";

std::string BundledScriptText() {
    std::ifstream in(std::string(QUENMARA_SOURCE_DIR) + "/data/script.wsc", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The staged data file for the test's lifetime.
struct StagedData {
    bool ok = std::filesystem::exists(kStage + "/data.wdt");
    StagedData() {
        if (ok) datafile.Init((kStage + "/data.wdt").c_str());
    }
    ~StagedData() { datafile.Init("none.wdt"); }
};

float StartTime(const wDemoPartie* part) {
    const wDemoEvent* e = part->debut;
    return e && e->Is() == 3 ? static_cast<const wTimeEvent*>(e)->time : -1.0f;
}
}  // namespace

// The demo's own timeline loads whole with the engine's keywords and plays from its start to
// its last part with the staged data (the build's packed file), no fatal error and no warning.
TEST(BundledScript, LoadsAndPlaysToTheEnd) {
    StagedData data;
    if (!data.ok) GTEST_SKIP() << "no staged data in " << kStage;
    ScriptFixture f;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(f.Load(BundledScriptText()));
    // Past the last part's start, past the music's length: the last part runs to the end.
    for (float t = 0.05f; t < 200.f; t += 0.1f) f.Frame(t);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("script warning"), std::string::npos) << out;
    ASSERT_GE(f.Parts().size(), 2u);
    EXPECT_EQ(f.script.CurrentPart, f.Parts().back());
}

// Played with the music, and with a jump to the climax (F4) in the last half second of every
// part that has a successor, every object that the timeline declares runs at some point: none
// waits for a time past its part's end or a song position that its part never sees. The parts
// themselves start on time events, in order, and the last one before the song ends.
TEST(BundledScript, EveryObjectRunsWithTheMusicAndTheClimaxKey) {
    StagedData data;
    SongClock song(kStage + "/finalqnm.xm");
    if (!data.ok || !song.Length()) GTEST_SKIP() << "no staged data or music in " << kStage;
    ScriptFixture f;
    ASSERT_TRUE(f.Load(BundledScriptText()));
    const std::vector<wDemoPartie*> parts = f.Parts();
    std::vector<float> starts;
    for (wDemoPartie* p : parts) {
        starts.push_back(StartTime(p));
        ASSERT_GE(starts.back(), 0.0f) << "part " << starts.size() << " does not start on a time event";
        if (starts.size() > 1) {
            EXPECT_GT(starts.back(), starts[starts.size() - 2]);
        }
    }
    const float songEnd = song.ScriptSeconds();
    EXPECT_LT(starts.back(), songEnd);

    std::set<const wDemoObject*> ran;
    for (float t = 0.05f; t < songEnd + 10.0f; t += 0.05f) {
        song.Follow(t);
        for (size_t i = 0; i + 1 < starts.size(); i++)
            if (t > starts[i + 1] - 0.5f && t <= starts[i + 1]) zik.position = 22;
        f.Frame(t);
        for (auto* c = f.script.CurrentPart->objets.head; c; c = c->Suivant)
            if (c->data->actif) ran.insert(c->data);
    }
    for (size_t i = 0; i < parts.size(); i++)
        for (auto* c = parts[i]->objets.head; c; c = c->Suivant) {
            const wDemoObject* o = c->data;
            if (o == static_cast<const wDemoObject*>(f.script.t) ||
                o == static_cast<const wDemoObject*>(f.script.default_))
                continue;
            EXPECT_TRUE(ran.count(o)) << "part " << i + 1 << " (" << starts[i] << " s): " << o->name << " never ran";
        }
}

// The timeline's images come in every kind the engine reads: the JPEG stored as it is (read
// through the raw entries), the TGAs at 16 and 32 bits next to the 24-bit ones, and the spline
// path the comet follows.
TEST(BundledScript, DataHoldsEveryImageKindAndThePath) {
    StagedData data;
    if (!data.ok) GTEST_SKIP() << "no staged data in " << kStage;
    FILE* jpeg = datafile.OpenFile("|gfx\\photo.jpg");
    ASSERT_TRUE(jpeg);
    unsigned char soi[2] = {};
    EXPECT_EQ(std::fread(soi, 1, 2, jpeg), 2u);
    std::fclose(jpeg);
    EXPECT_EQ(soi[0], 0xFF);
    EXPECT_EQ(soi[1], 0xD8);
    const std::map<std::string, int> depths = {
        {"|gfx\\cadre16.tga", 16}, {"|gfx\\titre32.tga", 32}, {"|gfx\\envmap.tga", 24}};
    for (const auto& [name, depth] : depths) {
        std::unique_ptr<wFileBuf> b = datafile.Open(name.c_str());
        ASSERT_TRUE(b) << name;
        ASSERT_GT(b->len, 18) << name;
        EXPECT_EQ(uint8_t(b->data[16]), depth) << name;
        wSurface32 s;
        s.loadtga(name.c_str());
        EXPECT_GT(s.width, 0) << name;
    }
    std::unique_ptr<wFileBuf> path = datafile.Open("|gfx\\comete.spl");
    ASSERT_TRUE(path);
    EXPECT_NE(std::string(path->data, size_t(path->len)).find("Zelk"), std::string::npos);
}
