/*
 * Checks that wErreur and erreur throw a FatalError carrying text and caption while a CatchFatal
 * guard is active. Without the guard they write "caption: text" to stderr and exit with code 255.
 * A release registered with SetBeforeFatalMessage runs before the message, and a fatal error
 * inside it takes over. Small checks of wListe and wProfiler follow.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "utils/arbre.h"
#include "utils/werreur.h"
#include "utils/wprofiler.h"

TEST(Fatal, ThreeFormsGiveTextAndCaption) {
    CatchFatal guard;
    // Without a caption, wErreur uses "BaD TriiP!!" and erreur uses an empty one.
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
    // The exit status keeps only its low 8 bits, so -1 shows as 255. The backslash is doubled for
    // the regex.
    EXPECT_EXIT(wErreur("data\\x.tga", "Fichier absent"), testing::ExitedWithCode(255),
                "Fichier absent: data\\\\x.tga");
    // erreur's empty caption reaches stderr as "Error".
    EXPECT_EXIT(erreur("boom"), testing::ExitedWithCode(255), "Error: boom");
}

// The release registered for fatal errors runs first, before the message is written; a fatal
// error inside the release gives its own message, without running the release again.
TEST(FatalDeathTest, RegisteredReleaseRunsBeforeTheMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        FatalRelease release;
        const char* stderrWanted;
    } cases[] = {
        {"a release", [] { std::fputs("[release]\n", stderr); }, "^\\[release\\]\nla legende: le texte\n$"},
        {"a release that fails", [] { wErreur("dedans"); }, "^BaD TriiP!!: dedans\n$"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(
            {
                SetBeforeFatalMessage(c.release);
                wErreur("le texte", "la legende");
            },
            testing::ExitedWithCode(255), c.stderrWanted)
            << c.what;
}

// In-process, the release runs before a test's handler sees the error, and a fatal error thrown
// out of the release leaves it in place for the next one.
TEST(Fatal, RegisteredReleaseRunsForEveryFatalError) {
    CatchFatal guard;
    ForgetFatalRelease forget;
    // These are static because a captureless lambda, which converts to FatalRelease, can reach
    // statics but not locals.
    static int releases;
    static bool failInside;
    releases = 0;
    failInside = true;
    SetBeforeFatalMessage([] {
        releases++;
        if (failInside) wErreur("dedans");
    });
    // The throw from inside the release replaces "x", and the release stays registered, so each
    // pass runs it once more.
    for (int i = 1; i <= 2; i++) {
        try {
            wErreur("x");
            FAIL() << "returned";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, "dedans");
        }
        EXPECT_EQ(releases, i);
    }
    // Once the release stops failing, the outer error itself gets through, after a third run.
    failInside = false;
    EXPECT_THROW(wErreur("x"), FatalError);
    EXPECT_EQ(releases, 3);
}

TEST(Fatal, AbsurdSurfaceSizeIsFatal) {
    CatchFatal guard;
    // 2^16 by 2^16 is 2^32 pixels, too many to allocate.
    EXPECT_THROW(wSurface32(1 << 16, 1 << 16), FatalError);
}

TEST(List, AddFirstAddLastAndKill) {
    wListe<int> l;
    l.AddLast(2);
    l.AddLast(3);
    // AddFirst takes a caller-made cell, while AddLast takes a value.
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
    // Marks past kCapacity are not counted.
    for (int i = 0; i < 250; i++) p.Mark("m");
    EXPECT_EQ(p.count, wProfiler::kCapacity);
    EXPECT_GE(p.Total(), 0);
    p.Reset();
    EXPECT_EQ(p.count, 0);
}
