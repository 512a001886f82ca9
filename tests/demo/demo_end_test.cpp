#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "demo/demo.h"
#include "demo/wdd.h"
#include "script/wgestionevent.h"
#include "script/wlistparam.h"
#include "script/wloadingscreen.h"
#include "support/fatal.h"
#include "support/loading_image.h"
#include "support/scoped_value.h"
#include "support/temp_dir.h"
#include "support/test_window.h"
#include "utils/datafile.h"
#include "zik/music_files.h"
#include "zik/zik.h"

// With the demo's registration, a fatal error has closed the display and stopped the music by the
// time anything of it is shown.
TEST(DemoEnd, AFatalErrorClosesTheDisplayAndStopsTheMusicFirst) {
    ForgetFatalRelease forget;
    CloseDisplayAndMusicOnFatal();
    ASSERT_EQ(dd.Init(kDisplayWidth, kDisplayHeight, 32, TestWindow()), 0);
    zik.Play(GeneratedModule().c_str());
    ASSERT_TRUE(zik.playing);
    static bool displayOpen, musicPlaying;
    displayOpen = musicPlaying = true;
    struct Handler {
        Handler() {
            SetFatalHandler([](const char* t, const char* c) {
                displayOpen = dd.lpDD;
                musicPlaying = zik.playing;
                throw FatalError(t, c);
            });
        }
        ~Handler() { SetFatalHandler(nullptr); }
    } handler;
    EXPECT_THROW(wErreur("boom"), FatalError);
    EXPECT_FALSE(displayOpen);
    EXPECT_FALSE(musicPlaying);
    dd.Close();
    zik.Stop();
}

// Escape while the script loads ends the demo's start-up there: Init says so, and the music never
// starts, though the module is there (without Escape the same start-up plays it).
TEST(DemoEnd, EscapeWhileLoadingEndsInitBeforeTheMusic) {
    CatchFatal fatal;
    ASSERT_NE(TestWindow(), nullptr);
    const std::string module = GeneratedModule();
    ScopedValue<bool (*)()> reader(wLoadingScreen::readMessages, DrainMessages);
    ScopedValue<const char*> noRecord(wListParam::recordPath, nullptr);
    ScopedValue<wGestionEvent*> holder(gestionevent, nullptr);
    for (bool escape : {true, false}) {
        TempDir dir;
        datafile.Init("none.wdt");
        WriteFile("data/script.wsc", "partie(time(0))\n");
        WriteLoadingImage();
        std::filesystem::copy_file(module, "finalqnm.xm");
        quit = 0;
        if (escape) PostMessageA(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        {
            wDemo demo;
            EXPECT_EQ(demo.Init(TestWindow()) != 0, escape);
            EXPECT_EQ(zik.playing, !escape);
            EXPECT_EQ(quit, escape ? 1 : 0);
        }
        EXPECT_FALSE(zik.playing);
    }
    delete gestionevent;
    quit = 0;
}

// The display that did not open is fatal in one line: without a display it carries why and what
// to do; a display that failed otherwise keeps the bare text.
TEST(DemoEndDeathTest, TheDisplaysFailureIsOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        const char* videoDriver;
        const char* stderrWanted;
    } cases[] = {
        {"no display", nullptr,
         "^BaD TriiP!!: DirectX initialization failed: no display found \\(DISPLAY and WAYLAND_DISPLAY are "
         "unset\\): run it from a desktop session, or set SDL_VIDEODRIVER=dummy for a headless run\n$"},
        {"a display", "dummy", "^BaD TriiP!!: DirectX initialization failed\n$"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(
            {
                unsetenv("DISPLAY");
                unsetenv("WAYLAND_DISPLAY");
                unsetenv("CI");
                if (c.videoDriver)
                    setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
                else
                    unsetenv("SDL_VIDEODRIVER");
                InitFenetre();
                DisplayFailed();
            },
            testing::ExitedWithCode(255), c.stderrWanted)
            << c.what;
}

// The program as main runs it: its quit signals are caught from the start (a signal it was started
// ignoring stays ignored), and a fatal error in the frame loop finds the display closed and the
// music stopped by the time its message comes.
TEST(DemoEndDeathTest, TheProgramRegistersItsSignalsAndItsFatalRelease) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    WriteLoadingImage();
    // A second into the part, a layer's blur gets a negative radius: a fatal error ("nbpt=0").
    WriteFile("data/script.wsc", "partie(time(0))\n"
                                 "[time(0)|time(1000)] Surface32 img { val=taille(64;64)}\n"
                                 "[time(1)|time(1000)] Layer b { Mode=8, x=0, y=0, Source=img, NbPoint=equ(1 neg), "
                                 "SpriteColor=rgb(0;0;0)}\n");
    std::filesystem::copy_file(GeneratedModule(), "finalqnm.xm");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            std::signal(SIGHUP, SIG_IGN);
            SetFatalHandler([](const char* text, const char*) {
                struct sigaction term, hup;
                sigaction(SIGTERM, nullptr, &term);
                sigaction(SIGHUP, nullptr, &hup);
                std::fprintf(stderr, "%s: display %s, music %s, SIGTERM %s, SIGHUP %s\n", text,
                             dd.lpDD ? "open" : "closed", zik.playing ? "playing" : "stopped",
                             term.sa_handler == SIG_DFL ? "default" : "caught",
                             hup.sa_handler == SIG_IGN ? "ignored" : "caught");
                std::_Exit(7);
            });
            RunDemo();
        },
        testing::ExitedWithCode(7), "nbpt=0: display closed, music stopped, SIGTERM caught, SIGHUP ignored\n");
}
