/*
 * Checks the script's text readers and its event kinds against the globals they poll: glb.time,
 * the music position, row and playing flag in zik, mouse.left, and the sync bytes listed by the
 * global gestionevent. Each event's Detect returns true once and then stays latched. CopyEvent
 * carries the kind, the values and that latch into a new object. Every test sets the globals it
 * needs and puts them back at zero, or restores the saved holder, before it ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "demo/win/mainwnd.h"
#include "script/wevent.h"
#include "script/wgestionevent.h"
#include "script/wglbscript.h"
#include "script/wreaders.h"
#include "zik/zik.h"

TEST(ScriptReaders, WordsFileNamesAndStops) {
    const char* p = "2.5e-3";
    // The word stops before the exponent's sign, and a leading '-' gives an empty word without
    // moving the pointer.
    EXPECT_EQ(ReadWord(p), "2.5e");
    EXPECT_EQ(*p, '-');
    p = "-1";
    EXPECT_EQ(ReadWord(p), "");
    EXPECT_EQ(*p, '-');
    p = "|gfx\\a-b.tga)";
    // A file name keeps '|', backslashes and '-', and stops at ')' or, in the next case, at '/'.
    EXPECT_EQ(ReadFileName(p), "|gfx\\a-b.tga");
    EXPECT_EQ(*p, ')');
    p = "dir/x y";
    EXPECT_EQ(ReadFileName(p), "dir");
    p = "abc";
    EXPECT_EQ(ReadUntil(p, ')'), "abc");
    EXPECT_EQ(*p, 0);
    // 0 means a match, case ignored, of the keyword against the start of the text.
    EXPECT_EQ(MotCle("PARTIE(time(0))", "partie("), 0);
    EXPECT_NE(MotCle("part", "partie("), 0);   // a shorter text never matches
    EXPECT_TRUE(IEquals("TUNFOV", "tunFov"));
    EXPECT_FALSE(IEquals("tunFov", "tunFo"));
}

TEST(ScriptEvents, TimeFiresOnceWhenTheClockIsStrictlyPast) {
    wTimeEvent e;
    e.Init(5);
    // Fires at 5.1, the first clock strictly past 5, and not again at 6.
    struct { float clock; bool fires; } steps[] = {{4.9f, false}, {5.0f, false}, {5.1f, true}, {6.0f, false}};
    for (auto s : steps) {
        glb.time = s.clock;
        EXPECT_EQ(e.Detect(), s.fires) << s.clock;
    }
    glb.time = 0;
}

TEST(ScriptEvents, PositionAndRow) {
    // Fires once position and row are past (3,16): (3,17) and (4,0) fire, while (3,16) itself and
    // (2,63) do not.
    struct { int pos, row; bool fires; } cases[] = {
        {3, 16, false}, {3, 17, true}, {4, 0, true}, {2, 63, false}};
    for (auto c : cases) {
        wPosRowEvent e;
        e.Init(3, 16);
        zik.position = uint32_t(c.pos);
        zik.row = uint32_t(c.row);
        EXPECT_EQ(e.Detect(), c.fires) << c.pos << "," << c.row;
    }
    // Silent music stays at position 0 row 0.
    zik.position = zik.row = 0;
    wPosRowEvent before, later;
    // Row -1 lets an event fire at position 0 row 0.
    before.Init(0, -1);
    later.Init(1, 0);
    EXPECT_TRUE(before.Detect());
    EXPECT_FALSE(later.Detect());
}

TEST(ScriptEvents, ClicAndNever) {
    wClicEvent g, x;
    g.Init('G');
    x.Init('g');   // lower case is no button
    mouse.left = 1;
    EXPECT_TRUE(g.Detect());
    EXPECT_FALSE(g.Detect());
    EXPECT_FALSE(x.Detect());
    mouse.left = 0;
    wNoEvent n;
    EXPECT_FALSE(n.Detect());
}

TEST(ScriptEvents, CopyKeepsKindValuesAndLatch) {
    wTimeEvent fired;
    fired.Init(1);
    glb.time = 2;
    ASSERT_TRUE(fired.Detect());
    std::unique_ptr<wDemoEvent> copy(CopyEvent(&fired));
    // 3 is the kind Is() reports for a time event.
    EXPECT_EQ(copy->Is(), 3);
    EXPECT_FALSE(copy->Detect());   // born fired

    wTimeEvent fresh;
    fresh.Init(1);
    std::unique_ptr<wDemoEvent> copy2(CopyEvent(&fresh));
    EXPECT_TRUE(copy2->Detect());
    EXPECT_TRUE(fresh.Detect());   // independent latches
    glb.time = 0;

    wPosRowEvent pr;
    pr.Init(7, 9);
    std::unique_ptr<wDemoEvent> c3(CopyEvent(&pr));
    EXPECT_EQ(static_cast<wPosRowEvent*>(c3.get())->pos, 7);
    EXPECT_EQ(static_cast<wPosRowEvent*>(c3.get())->row, 9);
    wZikEvent z;
    z.Init(31);
    std::unique_ptr<wDemoEvent> c4(CopyEvent(&z));
    EXPECT_EQ(static_cast<wZikEvent*>(c4.get())->num, 31);
    EXPECT_EQ(CopyEvent(nullptr), nullptr);
}

TEST(ScriptEvents, SyncNeedsPlayingMusicAndItsByte) {
    // The holder takes the global's place for this test, and syncs holds the bytes received so
    // far.
    wGestionEvent holder(true);
    wGestionEvent* saved = gestionevent;
    gestionevent = &holder;
    uint8_t other = 30, byte = 31;
    holder.syncs.AddLast(&other);
    wZikEvent e;
    e.Init(31);
    EXPECT_FALSE(e.Detect());   // not playing
    zik.playing = true;
    EXPECT_FALSE(e.Detect());   // not yet received
    holder.syncs.AddLast(&byte);
    EXPECT_TRUE(e.Detect());
    EXPECT_FALSE(e.Detect());
    zik.playing = false;
    gestionevent = nullptr;
    wZikEvent none;
    none.Init(31);
    EXPECT_FALSE(none.Detect());
    gestionevent = saved;
}
