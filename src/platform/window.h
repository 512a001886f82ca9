#pragma once
#include <cstdint>
#include <string>

// Window and input: one borderless window covering the desktop, and its events.
namespace platform {

enum class Key { Escape, F1, F2, F3, F4, F5, F6, F11, F12, Other };

struct Event {
    enum Kind { KeyDown, MouseMove, Close } kind;
    Key key;            // KeyDown
    int x, y;           // MouseMove, in display-mode coordinates
    unsigned buttons;   // MouseMove: 1 left, 2 right, 16 middle
};

enum class VideoStartResult { Ok, Failed, NoDisplay };
// NoDisplay: SDL found only a headless driver that nobody asked for (no X, no Wayland).
VideoStartResult VideoStart();
// After VideoStart found no display: why, and what to do (NoDisplayReason); empty otherwise.
const std::string& NoDisplayFound();
bool WindowCreate(const char* title);    // false: no window
bool WindowExists();
bool PollEvent(Event& e);                // never waits
// SIGINT, SIGTERM and SIGHUP (the terminal that started the program closed). At first (while the
// program loads, when nothing would look at an event for a long time) a signal ends the process
// at once with exitCode; after QuitSignalsBecomeEvents, it is a Close event, which ends the frame
// loop like Escape, and ends the process half a second later if it still runs (a frame held by a
// display that does not answer: see quit_watchdog.h).
// Installing them again (a fatal error's box) makes a signal end the process at once again.
// A signal ignored when the program started (nohup's SIGHUP) stays ignored.
void InstallQuitSignals(int exitCode);
void QuitSignalsBecomeEvents();
// A standard output or error whose reader has gone (`quenmara 2>&1 | head -n 1`) never ends the
// program: SIGPIPE is ignored, so a write there fails (EPIPE) and is dropped as any failed write of
// a message is. A process forked from this one gets back the disposition this one started with.
void IgnoreBrokenPipes();
void RestoreBrokenPipes();   // in a forked process
void WindowHide();                       // the desktop shows again (before an error box)
void VideoStop();

}
