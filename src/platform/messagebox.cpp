#include "platform/messagebox.h"
#include "platform/sdl_state.h"
#include "platform/video_driver.h"
#include "platform/window.h"

namespace platform {
void ErrorBox(const char* text, const char* caption) {
    if (!ErrorBoxWanted(CurrentBoxConditions())) return;
    // The full-screen window would cover the box: the message is read on the desktop.
    WindowHide();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption ? caption : "Error", text ? text : "",
                             nullptr);
}
}
