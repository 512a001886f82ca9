#pragma once

namespace platform {
// An error box with an OK button, shown only where a user can dismiss it (ErrorBoxWanted under
// this process's conditions), on the desktop: an open window is hidden first.
void ErrorBox(const char* text, const char* caption);

// What ErrorBox does to the screen, in order. Tests put recorders in their place.
struct ErrorBoxSteps {
    void (*hideWindow)();
    void (*showBox)(const char* text, const char* caption);
};
// Null puts back the real steps.
void SetErrorBoxSteps(const ErrorBoxSteps* steps);
}
