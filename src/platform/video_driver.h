#pragma once

#include <string>

// Which video driver counts as a display a person looks at, and where a fatal error's box can be
// read. SDL falls back to its offscreen driver when no display answers; a program that a user
// started would then run unseen, so the headless drivers count only when asked for by name.
namespace platform {

// "dummy" and "offscreen": drivers that show nothing.
bool HeadlessVideoDriver(const char* driver);

// Whether SDL_VIDEODRIVER's value (one name or a comma-separated list) names driver, ignoring
// case.
bool VideoDriverRequested(const char* list, const char* driver);

// What the choice of an error box depends on; null for an unset variable.
struct BoxConditions {
    const char* ci;              // CI
    const char* videoDriverEnv;  // SDL_VIDEODRIVER
    const char* driverInUse;     // the running video driver; null while video is not started
    const char* display;         // DISPLAY
    const char* waylandDisplay;  // WAYLAND_DISPLAY
};

// A box only where someone can read it and click it away (under CI or a headless driver it
// would wait for ever): never under CI; with video running, on any driver that shows a
// picture; before video starts (or after it stopped), when no headless driver was asked for
// and there is a display to show it on.
bool ErrorBoxWanted(const BoxConditions& c);

// The conditions of this process now.
BoxConditions CurrentBoxConditions();

}

namespace platform {

// Whether the environment names no display at all: neither X (DISPLAY) nor Wayland
// (WAYLAND_DISPLAY) is set, and SDL_VIDEODRIVER names no driver (any driver named, kmsdrm on a
// console as well as a headless one, is tried). SDL is then not asked, since its Wayland probe
// complains on standard error before it gives up.
bool NoDisplayNamed(const char* display, const char* waylandDisplay, const char* videoDriverEnv);

// Why no display was found, and what to do, for the one line that ends the program: display and
// waylandDisplay are DISPLAY and WAYLAND_DISPLAY (null or empty when unset). With neither set
// there was nothing to ask; with one set, nothing answered there.
std::string NoDisplayReason(const char* display, const char* waylandDisplay);

// The same for an X display that accepts a connection and does not answer within seconds.
std::string SilentDisplayReason(const char* display, int seconds);

// Whether SDL tries the X display first: DISPLAY is set and SDL_VIDEODRIVER names no driver, or
// names x11 first.
bool XDisplayTriedFirst(const char* display, const char* videoDriverEnv);

}
