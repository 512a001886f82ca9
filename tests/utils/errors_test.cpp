#include <gtest/gtest.h>

#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "utils/arbre.h"
#include "utils/werreur.h"
#include "utils/wprofiler.h"

TEST(Fatal, ThreeFormsGiveTextAndCaption) {
    CatchFatal guard;
    struct Case { void (*call)(); const char* text; const char* caption; } cases[] = {
        {[] { wErreur("x", "cap"); }, "x", "cap"},
        {[] { wErreur("x"); }, "x", "BaD TriiP!!"},
        {[] { erreur("x"); }, "x", ""},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            FAIL() << "returned";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, c.text);
            EXPECT_EQ(e.caption, c.caption);
        }
    }
}

TEST(FatalDeathTest, WritesCaptionAndTextThenExitsMinusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(wErreur("data\\x.tga", "Fichier absent"), testing::ExitedWithCode(255),
                "Fichier absent: data\\\\x.tga");
    EXPECT_EXIT(erreur("boom"), testing::ExitedWithCode(255), "Error: boom");
}

TEST(Fatal, AbsurdSurfaceSizeIsFatal) {
    CatchFatal guard;
    EXPECT_THROW(wSurface32(1 << 16, 1 << 16), FatalError);
}

TEST(List, AddFirstAddLastAndKill) {
    wListe<int> l;
    l.AddLast(2);
    l.AddLast(3);
    l.AddFirst(new wCellule<int>(1));
    int want = 1;
    for (wCellule<int>* c = l.head; c; c = c->Suivant) EXPECT_EQ(c->data, want++);
    EXPECT_EQ(want, 4);
    l.Kill();
    EXPECT_EQ(l.head, nullptr);
}

TEST(Profiler, MarksTotalsAndCapacity) {
    wProfiler p;
    EXPECT_EQ(p.Total(), 0);
    p.Result();
    for (int i = 0; i < 250; i++) p.Mark("m");
    EXPECT_EQ(p.count, wProfiler::kCapacity);
    EXPECT_GE(p.Total(), 0);
    p.Reset();
    EXPECT_EQ(p.count, 0);
}
