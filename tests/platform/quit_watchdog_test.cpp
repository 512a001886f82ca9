#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include "platform/window.h"

namespace {
// A frame held in a display call for as long as it takes, here up to 30 s.
[[noreturn]] void QuitSignalWhileHeld(bool actedOn) {
    platform::InstallQuitSignals(3);
    platform::QuitSignalsBecomeEvents();
    std::raise(SIGTERM);
    platform::Event e;
    if (actedOn && platform::PollEvent(e) && e.kind == platform::Event::Close) std::exit(7);
    for (int i = 0; i < 300; i++) usleep(100000);
    std::_Exit(99);
}
}

// A quit signal ends the program within a second even when the frame loop never gets to it (a
// frozen X server holds it), with the quit status; an end the program makes in time is its own.
TEST(QuitWatchdogDeathTest, AQuitSignalEndsAHeldProgramWithTheQuitStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(QuitSignalWhileHeld(false), testing::ExitedWithCode(3), "");
    EXPECT_EXIT(QuitSignalWhileHeld(true), testing::ExitedWithCode(7), "");
}
