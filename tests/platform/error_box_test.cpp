#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/messagebox.h"
#include "platform/window.h"
#include "utils/werreur.h"

namespace {
// What the fatal path did to the screen, written out when the process exits.
std::string steps;

void RecordHide() { steps += "[hide]"; }
void RecordBox(const char* text, const char* caption) {
    steps += std::string("[box ") + caption + "|" + text + "]";
}
const platform::ErrorBoxSteps kRecorder = {RecordHide, RecordBox};

struct Environment {
    const char* ci;
    const char* videoDriver;
    const char* display;
    bool window;   // a window open on the driver asked for
    bool boxes = true;   // the program asked for boxes, as the demo's main does
};

[[noreturn]] void FailWith(const Environment& e) {
    for (auto [name, value] : {std::pair{"CI", e.ci}, {"SDL_VIDEODRIVER", e.videoDriver},
                               {"DISPLAY", e.display}, {"WAYLAND_DISPLAY", nullptr}}) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    if (e.window &&
        (platform::VideoStart() != platform::VideoStartResult::Ok || !platform::WindowCreate("t")))
        std::_Exit(1);
    if (e.boxes) platform::UseErrorBoxes();
    platform::SetErrorBoxSteps(&kRecorder);
    std::atexit([] { std::fprintf(stderr, "steps: %s\n", steps.c_str()); });
    wErreur("le texte", "la legende");
}
}

// A fatal error decides on its box where it ends the program: a box wherever someone can read
// and dismiss it, also before any window exists, and the window is hidden before the box shows;
// a program that never asked for boxes (every tool) gets its line and its status only.
TEST(ErrorBoxDeathTest, TheFatalPathHidesTheWindowThenShowsTheBoxWhereItCanBeRead) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string box = "\\[hide\\]\\[box la legende\\|le texte\\]";
    struct Case {
        const char* what;
        Environment e;
        std::string steps;
    } cases[] = {
        {"a display, no window yet", {nullptr, nullptr, ":0", false}, box},
        {"a display, x11 asked for, no window yet", {nullptr, "x11", ":0", false}, box},
        {"no display", {nullptr, nullptr, nullptr, false}, ""},
        {"under CI", {"true", nullptr, ":0", false}, ""},
        {"a window on a driver that shows nothing", {nullptr, "dummy", ":0", true}, ""},
        {"a display, a program that never asked for boxes (a tool)", {nullptr, nullptr, ":0", false, false}, ""},
        {"a display, x11 asked for, a program that never asked for boxes", {nullptr, "x11", ":0", false, false}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(FailWith(c.e), testing::ExitedWithCode(255),
                    "la legende: le texte\nsteps: " + c.steps + "\n$")
            << c.what;
}
