#include "platform/messagebox.h"
#include "platform/sdl_state.h"
#include "platform/video_driver.h"
#include "platform/window.h"
#include "platform/x11_errors.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform {
namespace {
const int kFatalExitCode = -1;
bool boxForksWatched = false;
pid_t forker = 0;

void NoteForker() { forker = getpid(); }

// In a process forked once a box is to be shown (the box's toolkit shows it from one): it dies
// with the process that forked it, however that one ends.
void DieWithForker() {
    RestoreBrokenPipes();   // what it runs writes to pipes as programs expect to
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != forker) _exit(kFatalExitCode);   // the forker ended before the line above
}

// The box waits for a click, but never holds the demo: a quit signal ends it at once with a fatal
// error's status, and nothing it started outlives it. What the demo printed is out first.
void NothingOutlivesTheBox() {
    std::fflush(nullptr);
    if (!boxForksWatched) {
        boxForksWatched = true;
        pthread_atfork(NoteForker, nullptr, DieWithForker);
    }
    InstallQuitSignals(kFatalExitCode);
}

void ShowBox(const char* text, const char* caption) {
    NothingOutlivesTheBox();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption ? caption : "Error", text ? text : "",
                             nullptr);
}

const ErrorBoxSteps kRealSteps = {WindowHide, ShowBox};
const ErrorBoxSteps* steps = &kRealSteps;
bool boxesUsed = false;
}

void UseErrorBoxes() { boxesUsed = true; }

void SetErrorBoxSteps(const ErrorBoxSteps* s) { steps = s ? s : &kRealSteps; }

void ErrorBox(const char* text, const char* caption) {
    if (!boxesUsed || DisplayLost() || !ErrorBoxWanted(CurrentBoxConditions())) return;
    // The full-screen window would cover the box: the message is read on the desktop.
    steps->hideWindow();
    steps->showBox(text, caption);
}
}
