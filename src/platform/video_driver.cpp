/*
 * Decides from environment variables and SDL's running driver whether a visible error box makes
 * sense, and words the messages shown when no display answers. Driver names compare without regard
 * to case through StrICmp. In an SDL_VIDEODRIVER list, which is comma-separated, the first name
 * counts as the driver tried first. CurrentBoxConditions gathers those inputs into one record, so
 * ErrorBoxWanted itself reads no environment.
 */
#include "platform/video_driver.h"
#include "platform/files.h"
#include "platform/sdl_state.h"

#include <cstdlib>
#include <string>

namespace platform {

namespace {
bool Set(const char* v) { return v && *v; }

// The first name of a comma-separated list: the driver SDL tries first.
std::string FirstName(const char* list) {
    std::string s(list ? list : "");
    // With no comma, find gives npos and substr keeps the whole string. A null list gives an empty
    // name.
    return s.substr(0, s.find(','));
}
}

bool HeadlessVideoDriver(const char* driver) {
    return driver && (StrICmp(driver, "dummy") == 0 || StrICmp(driver, "offscreen") == 0);
}

bool VideoDriverRequested(const char* list, const char* driver) {
    if (!list || !driver) return false;
    std::string rest(list);
    for (size_t start = 0;;) {
        size_t end = rest.find(',', start);
        // When end is npos, end - start still reaches past the end, so the last name is compared
        // too. For example, "wayland,x11" matches "X11" at its second name.
        if (StrICmp(rest.substr(start, end - start).c_str(), driver) == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

bool ErrorBoxWanted(const BoxConditions& c) {
    // A CI variable that is set at all, whatever its value, rules out the box.
    if (c.ci) return false;
    // Once SDL runs, the driver actually in use decides, over anything the environment asked for.
    if (c.driverInUse) return !HeadlessVideoDriver(c.driverInUse);
    // Before SDL runs, a headless first choice in SDL_VIDEODRIVER rules the box out. Otherwise the
    // box needs DISPLAY or WAYLAND_DISPLAY to be set.
    if (Set(c.videoDriverEnv) && HeadlessVideoDriver(FirstName(c.videoDriverEnv).c_str())) return false;
    return Set(c.display) || Set(c.waylandDisplay);
}

BoxConditions CurrentBoxConditions() {
    return BoxConditions{std::getenv("CI"), std::getenv("SDL_VIDEODRIVER"),
                         Sdl().videoStarted ? SDL_GetCurrentVideoDriver() : nullptr,
                         std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")};
}

}

namespace platform {

bool NoDisplayNamed(const char* display, const char* waylandDisplay, const char* videoDriverEnv) {
    // Unset and empty both count as not named.
    return !Set(display) && !Set(waylandDisplay) && !Set(videoDriverEnv);
}

namespace {
std::string NoDisplayFoundBecause(const std::string& why) {
    return "no display found (" + why +
           "): run it from a desktop session, or set SDL_VIDEODRIVER=dummy for a headless run";
}
}

std::string NoDisplayReason(const char* display, const char* waylandDisplay) {
    std::string why;
    if (Set(display) && Set(waylandDisplay))
        why = std::string("neither DISPLAY=") + display + " nor WAYLAND_DISPLAY=" + waylandDisplay + " answers";
    else if (Set(display))
        why = std::string("nothing answers at DISPLAY=") + display;
    else if (Set(waylandDisplay))
        why = std::string("nothing answers at WAYLAND_DISPLAY=") + waylandDisplay;
    else
        why = "DISPLAY and WAYLAND_DISPLAY are unset";
    return NoDisplayFoundBecause(why);
}

std::string SilentDisplayReason(const char* display, int seconds) {
    return NoDisplayFoundBecause(std::string("the display at DISPLAY=") + (display ? display : "") +
                                 " accepts a connection but does not answer within " + std::to_string(seconds) +
                                 " s");
}

bool XDisplayTriedFirst(const char* display, const char* videoDriverEnv) {
    // X is tried first when DISPLAY is set and the driver list is unset, empty or starts with x11.
    // For example, "x11,wayland" gives true and "wayland,x11" gives false.
    return Set(display) && (!Set(videoDriverEnv) || StrICmp(FirstName(videoDriverEnv).c_str(), "x11") == 0);
}

}
