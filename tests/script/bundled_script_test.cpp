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
#include "support/warnings_capture.h"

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

// The song position a part starts on; -1 when it starts on anything else.
int StartPosition(const wDemoPartie* part) {
    const wDemoEvent* e = part->debut;
    return e && e->Is() == 2 && static_cast<const wPosRowEvent*>(e)->row == -1
               ? static_cast<const wPosRowEvent*>(e)->pos
               : -1;
}

int PartIndex(const std::vector<wDemoPartie*>& parts, const wDemoPartie* part) {
    for (size_t i = 0; i < parts.size(); i++)
        if (parts[i] == part) return int(i);
    return -1;
}
}  // namespace

// The demo's own timeline loads whole with the engine's keywords and plays from its start to
// its last part with the staged data (the build's packed file) and music, no fatal error and no
// warning.
TEST(BundledScript, LoadsAndPlaysToTheEnd) {
    StagedData data;
    SongClock song(kStage + "/finalqnm.xm");
    if (!data.ok || !song.Length()) GTEST_SKIP() << "no staged data or music in " << kStage;
    ScriptFixture f;
    const std::string out = WarningsOf([&] {
        EXPECT_TRUE(f.Load(BundledScriptText()));
        // Past the last part's start, past the music's length: the last part runs to the end.
        for (float t = 0.05f; t < 200.f; t += 0.1f) {
            song.Follow(t);
            f.Frame(t);
        }
    });
    EXPECT_EQ(out.find("script warning"), std::string::npos) << out;
    ASSERT_GE(f.Parts().size(), 2u);
    EXPECT_EQ(f.script.CurrentPart, f.Parts().back());
}

// The parts follow the music: the first starts at once, every later one on its song position,
// two after the one before, the last before the song ends. Played with the music, every part
// starts in the frame in which the music reaches its position, and every object that the
// timeline declares runs at some point: none waits for a time past its part's end or a song
// position that its part never sees.
TEST(BundledScript, ThePartsFollowTheMusicAndEveryObjectRuns) {
    StagedData data;
    SongClock song(kStage + "/finalqnm.xm");
    if (!data.ok || !song.Length()) GTEST_SKIP() << "no staged data or music in " << kStage;
    ScriptFixture f;
    ASSERT_TRUE(f.Load(BundledScriptText()));
    const std::vector<wDemoPartie*> parts = f.Parts();
    ASSERT_GE(parts.size(), 2u);
    EXPECT_EQ(parts[0]->debut->Is(), 3) << "the first part starts on a time event";
    for (size_t i = 1; i < parts.size(); i++)
        EXPECT_EQ(StartPosition(parts[i]), int(2 * i)) << "part " << i + 1;
    EXPECT_LT(uint32_t(StartPosition(parts.back())), song.Length());

    std::set<const wDemoObject*> ran;
    uint32_t before = 0;
    int current = -1;
    for (float t = 1.0f / 60; t < song.ScriptSeconds() + 10.0f; t += 1.0f / 60) {
        song.Follow(t);
        f.Frame(t);
        const int now = PartIndex(parts, f.script.CurrentPart);
        if (now != current && now > 0) {
            EXPECT_NE(zik.position, before) << "part " << now + 1 << " at " << t << " s";
            EXPECT_EQ(zik.position, uint32_t(2 * now)) << "part " << now + 1 << " at " << t << " s";
        }
        current = now;
        before = zik.position;
        for (auto* c = f.script.CurrentPart->objets.head; c; c = c->Suivant)
            if (c->data->actif) ran.insert(c->data);
    }
    EXPECT_EQ(current, int(parts.size()) - 1);
    for (size_t i = 0; i < parts.size(); i++)
        for (auto* c = parts[i]->objets.head; c; c = c->Suivant) {
            const wDemoObject* o = c->data;
            if (o == static_cast<const wDemoObject*>(f.script.t) ||
                o == static_cast<const wDemoObject*>(f.script.default_))
                continue;
            EXPECT_TRUE(ran.count(o)) << "part " << i + 1 << ": " << o->name << " never ran";
        }
}

// A jump of the music (F4 to the climax's position) brings on the parts in between one a frame,
// then the climax, which stays; F5 brings on the chorus the same way; without the music only
// the first part ever plays.
TEST(BundledScript, MusicJumpsMoveThePartsOnlyForward) {
    StagedData data;
    if (!data.ok) GTEST_SKIP() << "no staged data in " << kStage;
    struct Case {
        const char* what;
        bool music;
        uint32_t position;   // where the music is from 5 s on
        int part;            // the part on screen at the end (index)
    } cases[] = {
        {"F4 from the first part", true, 22, 11},
        {"F5 from the first part", true, 8, 4},
        {"no music", false, 0, 0},
    };
    for (const Case& c : cases) {
        ScriptFixture f;
        ASSERT_TRUE(f.Load(BundledScriptText()));
        const std::vector<wDemoPartie*> parts = f.Parts();
        zik.playing = c.music;
        zik.position = zik.row = 0;
        int frames = 0;
        for (float t = 1.0f / 60; t < 30.0f; t += 1.0f / 60) {
            if (t > 5.0f) zik.position = c.position;
            f.Frame(t);
            if (t > 5.0f && f.script.CurrentPart != parts[size_t(c.part)]) frames++;
        }
        EXPECT_EQ(PartIndex(parts, f.script.CurrentPart), c.part) << c.what;
        EXPECT_LE(frames, c.part) << c.what << ": one part a frame";
        zik.playing = false;
        zik.position = zik.row = 0;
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
