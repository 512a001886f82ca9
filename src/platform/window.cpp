#include "platform/window.h"
#include "platform/screen.h"
#include "platform/sdl_state.h"
#include "platform/quit_watchdog.h"
#include "platform/video_driver.h"
#include "platform/x11_errors.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace platform {

SdlState& Sdl() {
    static SdlState state;
    return state;
}

namespace {
std::string noDisplay;
// How long a display may take to answer a connection: a few seconds, for a loaded machine.
const int kAnswerSeconds = 5;

// No display: says why for the message that follows.
VideoStartResult NoDisplay() {
    noDisplay = NoDisplayReason(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    return VideoStartResult::NoDisplay;
}

volatile std::sig_atomic_t quitSignal = 0;
volatile std::sig_atomic_t quitAtOnce = 0;
volatile std::sig_atomic_t quitExitCode = 0;
extern "C" void OnQuitSignal(int) {
    if (quitAtOnce) _exit(quitExitCode);
    quitSignal = 1;
    QuitWatchdogSignal();   // the frame loop may be held in a display call
}

Key KeyOf(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F3: return Key::F3;
    case SDLK_F4: return Key::F4;
    case SDLK_F5: return Key::F5;
    case SDLK_F6: return Key::F6;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    default: return Key::Other;
    }
}

unsigned ButtonsOf(Uint32 state) {
    unsigned b = 0;
    if (state & SDL_BUTTON_LMASK) b |= 1;
    if (state & SDL_BUTTON_RMASK) b |= 2;
    if (state & SDL_BUTTON_MMASK) b |= 16;
    return b;
}

int Clamp(int v, int hi) { return v < 0 ? 0 : (v >= hi ? hi - 1 : v); }
}

VideoStartResult VideoStart() {
    SdlState& s = Sdl();
    if (s.videoStarted) return VideoStartResult::Ok;
    noDisplay.clear();
    if (NoDisplayNamed(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER")))
        return NoDisplay();
    // A hung X server accepts the connection and never answers, and Xlib would wait for ever.
    if (XDisplayTriedFirst(std::getenv("DISPLAY"), std::getenv("SDL_VIDEODRIVER")) &&
        ProbeXDisplay(nullptr, kAnswerSeconds * 1000) == DisplayProbe::Silent) {
        DisplayNeverAnswered();
        noDisplay = SilentDisplayReason(std::getenv("DISPLAY"), kAnswerSeconds);
        return VideoStartResult::NoDisplay;
    }
    // Our own handlers turn SIGINT/SIGTERM/SIGHUP into a close; SDL's must not replace them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return VideoStartResult::Failed;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (HeadlessVideoDriver(driver) && !VideoDriverRequested(std::getenv("SDL_VIDEODRIVER"), driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return NoDisplay();
    }
    s.videoStarted = true;
    if (driver && std::strcmp(driver, "x11") == 0) InstallX11ErrorFilter();
    return VideoStartResult::Ok;
}

const std::string& NoDisplayFound() { return noDisplay; }

bool WindowCreate(const char* title) {
    SdlState& s = Sdl();
    if (!s.videoStarted) return false;
    SDL_DisplayMode dm;
    int w = 640, h = 480;
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0 && dm.w > 0 && dm.h > 0) {
        w = dm.w;
        h = dm.h;
    }
    s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP |
                                    SDL_WINDOW_HIDDEN);
    if (!s.window) return false;
    // An accelerated renderer wants a window of its own kind (OpenGL) and replaces a window of
    // another kind with a new one, which drops the keys and the close sent to the first. Made
    // before the window shows, the window that shows is the one that stays: Escape, a close and
    // the keys act from the moment it is there. (Without a renderer now, the screen tries again.)
    s.renderer = CreateRenderer(s.window);
    SDL_ShowWindow(s.window);
    return true;
}

bool WindowExists() { return Sdl().window != nullptr; }

void InstallQuitSignals(int exitCode) {
    quitExitCode = exitCode;
    quitAtOnce = 1;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal the program was started ignoring stays ignored: nohup's SIGHUP, a
        // background job's SIGINT.
        struct sigaction was;
        if (sigaction(sig, nullptr, &was) == 0 && was.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
}

void QuitSignalsBecomeEvents() {
    ArmQuitWatchdog(quitExitCode);
    quitAtOnce = 0;
}

namespace {
struct sigaction brokenPipeAtStart;
bool brokenPipeChanged = false;
}

void IgnoreBrokenPipes() {
    if (brokenPipeChanged) return;
    struct sigaction ignore;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    brokenPipeChanged = sigaction(SIGPIPE, &ignore, &brokenPipeAtStart) == 0;
}

void RestoreBrokenPipes() {
    if (brokenPipeChanged) sigaction(SIGPIPE, &brokenPipeAtStart, nullptr);
}

bool PollEvent(Event& e) {
    if (quitSignal) {
        quitSignal = 0;
        e = Event{Event::Close, Key::Other, 0, 0, 0};
        return true;
    }
    SdlState& s = Sdl();
    if (!s.videoStarted) return false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            e = Event{Event::Close, Key::Other, 0, 0, 0};
            return true;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
                e = Event{Event::Close, Key::Other, 0, 0, 0};
                return true;
            }
            break;
        case SDL_KEYDOWN:
            e = Event{Event::KeyDown, KeyOf(ev.key.keysym.sym), 0, 0, 0};
            return true;
        case SDL_MOUSEMOTION: {
            // With a logical size set, SDL already reports display-mode coordinates.
            int mw = s.modeWidth > 0 ? s.modeWidth : 65536;
            int mh = s.modeHeight > 0 ? s.modeHeight : 65536;
            e = Event{Event::MouseMove, Key::Other, Clamp(ev.motion.x, mw), Clamp(ev.motion.y, mh),
                      ButtonsOf(ev.motion.state)};
            return true;
        }
        default:
            break;
        }
    }
    return false;
}

void WindowHide() {
    SdlState& s = Sdl();
    if (!s.window || DisplayLost()) return;
    SDL_HideWindow(s.window);
    SDL_PumpEvents();
}

void VideoStop() {
    SdlState& s = Sdl();
    if (DisplayLost()) return;   // every call would fail on the connection again
    if (s.window) {
        ScreenClose();   // the renderer made with the window goes first
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
    }
    if (s.videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        s.videoStarted = false;
    }
}

}
