#include <gtest/gtest.h>

#include <string>

#include "platform/video_driver.h"

using platform::BoxConditions;

// A fatal error's box: shown wherever a person can read and dismiss it, also before the window
// exists; never under CI or on a driver that shows nothing.
TEST(ErrorBox, ShownWhereSomeoneCanDismissIt) {
    struct Case {
        const char* what;
        BoxConditions c;   // CI, SDL_VIDEODRIVER, driver in use, DISPLAY, WAYLAND_DISPLAY
        bool box;
    } cases[] = {
        {"before video, X display", {nullptr, nullptr, nullptr, ":0", nullptr}, true},
        {"before video, Wayland", {nullptr, nullptr, nullptr, nullptr, "wayland-0"}, true},
        {"before video, no display", {nullptr, nullptr, nullptr, nullptr, nullptr}, false},
        {"before video, empty variables", {nullptr, "", nullptr, "", ""}, false},
        {"before video, x11 asked for", {nullptr, "x11", nullptr, ":0", nullptr}, true},
        {"before video, dummy asked for", {nullptr, "dummy", nullptr, ":0", nullptr}, false},
        {"before video, offscreen first", {nullptr, "Offscreen,x11", nullptr, ":0", nullptr}, false},
        {"x11 running", {nullptr, nullptr, "x11", ":0", nullptr}, true},
        {"kmsdrm running", {nullptr, nullptr, "KMSDRM", nullptr, nullptr}, true},
        {"dummy running", {nullptr, "dummy", "dummy", ":0", nullptr}, false},
        {"offscreen running", {nullptr, nullptr, "offscreen", ":0", nullptr}, false},
        {"CI, x11 running", {"1", nullptr, "x11", ":0", nullptr}, false},
        {"CI, before video", {"true", nullptr, nullptr, ":0", nullptr}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ErrorBoxWanted(c.c), c.box) << c.what;
}

TEST(VideoDriver, HeadlessDriversCountOnlyWhenNamed) {
    EXPECT_TRUE(platform::HeadlessVideoDriver("dummy"));
    EXPECT_TRUE(platform::HeadlessVideoDriver("OFFSCREEN"));
    EXPECT_FALSE(platform::HeadlessVideoDriver("x11"));
    EXPECT_FALSE(platform::HeadlessVideoDriver(nullptr));
    struct Case { const char* list; const char* driver; bool named; } cases[] = {
        {"offscreen", "offscreen", true}, {"Dummy", "dummy", true}, {"x11,dummy", "dummy", true},
        {"x11", "offscreen", false},       {"", "dummy", false},     {nullptr, "dummy", false},
        {"dummyx", "dummy", false},        {"x11,", "dummy", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::VideoDriverRequested(c.list, c.driver), c.named)
            << (c.list ? c.list : "(unset)") << " " << c.driver;
}

// With no display named in the environment the demo says so at once, without asking SDL (whose
// Wayland probe prints its own complaint first); any driver asked for by name is tried (kmsdrm
// on a console has neither X nor Wayland).
TEST(VideoDriver, NoDisplayNamedWithoutXOrWaylandOrADriver) {
    struct Case {
        const char *display, *wayland, *driver;
        bool none;
    } cases[] = {
        {nullptr, nullptr, nullptr, true},   {"", "", "", true},
        {":0", nullptr, nullptr, false},     {nullptr, "wayland-0", nullptr, false},
        {nullptr, nullptr, "kmsdrm", false}, {"", "", "KMSDRM", false},
        {nullptr, nullptr, "x11", false},    {nullptr, nullptr, "wayland,x11", false},
        {nullptr, nullptr, "dummy", false},  {nullptr, nullptr, "x11,Offscreen", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::NoDisplayNamed(c.display, c.wayland, c.driver), c.none)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.driver ? c.driver : "-");
}

// The one line that ends the program without a display says why and what to do: unset variables
// (empty ones are unset too), or the display they name that did not answer.
TEST(VideoDriver, NoDisplayReasonNamesWhatWasLookedFor) {
    const std::string todo = "): run it from a desktop session, or set SDL_VIDEODRIVER=dummy for a headless run";
    struct Case {
        const char *display, *wayland;
        std::string why;
    } cases[] = {
        {nullptr, nullptr, "DISPLAY and WAYLAND_DISPLAY are unset"},
        {"", "", "DISPLAY and WAYLAND_DISPLAY are unset"},
        {":99", nullptr, "nothing answers at DISPLAY=:99"},
        {":99", "", "nothing answers at DISPLAY=:99"},
        {nullptr, "wayland-9", "nothing answers at WAYLAND_DISPLAY=wayland-9"},
        {":99", "wayland-9", "neither DISPLAY=:99 nor WAYLAND_DISPLAY=wayland-9 answers"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::NoDisplayReason(c.display, c.wayland), "no display found (" + c.why + todo)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
}

// A display that never answers is named as such, and the X display is probed only where SDL tries
// it first: DISPLAY set and no driver, or x11 first, asked for.
TEST(VideoDriver, ASilentXDisplayIsProbedWhereSdlTriesItFirst) {
    EXPECT_EQ(platform::SilentDisplayReason(":7", 5),
              "no display found (the display at DISPLAY=:7 accepts a connection but does not answer within 5 s"
              "): run it from a desktop session, or set SDL_VIDEODRIVER=dummy for a headless run");
    struct Case {
        const char *display, *driver;
        bool probed;
    } cases[] = {
        {":0", nullptr, true},        {":0", "", true},         {":0", "x11", true},
        {":0", "X11,wayland", true},  {":0", "wayland,x11", false}, {":0", "dummy", false},
        {":0", "offscreen", false},   {nullptr, nullptr, false}, {"", "x11", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::XDisplayTriedFirst(c.display, c.driver), c.probed)
            << (c.display ? c.display : "-") << " " << (c.driver ? c.driver : "-");
}
