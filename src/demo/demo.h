#pragma once
#include "script/wdemoscript.h"

class wSurface32;
class wTimer;

// Display modes of the two builds; the frame is the same in both.
#ifdef QUENMARA_640
const int kDisplayWidth = 640, kDisplayHeight = 480;
#else
const int kDisplayWidth = 512, kDisplayHeight = 384;
#endif
const int kFrameWidth = 512, kFrameHeight = 256;
const double kTimeFactor = 0.9571619812583668;   // script seconds per timer second

// Script time of a timer reading: computed in double, stored as a float.
inline float ScriptTime(float timerSeconds) { return float(double(timerSeconds) * kTimeFactor); }

// Writes the screenshot, whole or not at all. One that cannot be written (a folder of that name,
// a read-only folder, a full disk) costs the screenshot only: an earlier grab stays as it was, a
// line on standard error says so, the demo plays on, and the answer is false.
bool SaveGrab(wSurface32& frame, const char* name);

// The display did not open: fatal. Without a display the one line says so and what to do.
[[noreturn]] void DisplayFailed();

// Makes a fatal error close the display and stop the music before its message (registered once,
// first thing at start-up).
void CloseDisplayAndMusicOnFatal();

// The whole program: start-up, the load, the frame loop; the exit code (3 after a normal end).
// Quit signals are caught first thing, before anything is read, and a fatal error's release is
// registered before anything can fail.
int RunDemo();

// The application: a script that owns the frame and shows it.
class wDemo : public wDemoScript {
public:
    wDemo() {}
    ~wDemo() override;
    // Opens the display, loads the script behind its loading screen and starts the music: 0, or
    // nonzero when the user ended the demo while it loaded (nothing plays then).
    int Init(void* HandlePrincipale);
    void Run(wTimer& ttt);
    void Kill();

    wSurface32* frame = nullptr;
};
