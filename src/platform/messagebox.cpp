#include "platform/messagebox.h"
#include "platform/sdl_state.h"
#include "platform/video_driver.h"
#include "platform/window.h"

namespace platform {
namespace {
void ShowBox(const char* text, const char* caption) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption ? caption : "Error", text ? text : "",
                             nullptr);
}

const ErrorBoxSteps kRealSteps = {WindowHide, ShowBox};
const ErrorBoxSteps* steps = &kRealSteps;
}

void SetErrorBoxSteps(const ErrorBoxSteps* s) { steps = s ? s : &kRealSteps; }

void ErrorBox(const char* text, const char* caption) {
    if (!ErrorBoxWanted(CurrentBoxConditions())) return;
    // The full-screen window would cover the box: the message is read on the desktop.
    steps->hideWindow();
    steps->showBox(text, caption);
}
}
