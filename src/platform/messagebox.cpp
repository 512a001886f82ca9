#include "platform/messagebox.h"
#include "platform/window.h"
#include "platform/sdl_state.h"

#include <cstdlib>

namespace platform {
void ErrorBox(const char* text, const char* caption) {
    // Under CI or a dummy/offscreen driver nobody could click the box: it would block forever.
    if (std::getenv("CI") || !RealDisplayInUse()) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption ? caption : "Error", text ? text : "",
                             nullptr);
}
}
