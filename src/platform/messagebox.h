#pragma once

namespace platform {
// Boxes are the demo's: a user starts it from a desktop and may have no terminal to read. A
// command-line tool's fatal error is its line on standard error and its status, whatever the
// display: its main does nothing, so a new tool cannot forget. The demo's main asks for boxes
// once, before anything can fail.
void UseErrorBoxes();

// An error box with an OK button, shown only once UseErrorBoxes was called and where a user can
// dismiss it (ErrorBoxWanted under this process's conditions), on the desktop: an open window is
// hidden first.
void ErrorBox(const char* text, const char* caption);

// What ErrorBox does to the screen, in order. Tests put recorders in their place.
struct ErrorBoxSteps {
    void (*hideWindow)();
    void (*showBox)(const char* text, const char* caption);
};
// Null puts back the real steps.
void SetErrorBoxSteps(const ErrorBoxSteps* steps);
}
