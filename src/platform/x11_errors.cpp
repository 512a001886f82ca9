#include "platform/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace platform {

namespace {
XErrorHandler previous = nullptr;
void (*lostHandler)(const char*) = nullptr;
bool lost = false;

int FilterErrors(Display* display, XErrorEvent* e) {
    if (e->error_code == BadMatch && e->request_code == X_SetInputFocus) return 0;
    return previous ? previous(display, e) : 0;
}

// Xlib exits when this returns; it never does.
int ConnectionLost(Display* display) {
    if (lost) _exit(255);   // lost again on the way out
    lost = true;
    const char* name = display ? DisplayString(display) : nullptr;
    const std::string text =
        std::string("the connection to the X display") + (name && *name ? std::string(" ") + name : "") + " was lost";
    if (lostHandler) lostHandler(text.c_str());
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    _exit(255);
}
}

void InstallX11ErrorFilter() {
    if (previous) return;
    previous = XSetErrorHandler(FilterErrors);
    XSetIOErrorHandler(ConnectionLost);
}

void SetDisplayLostHandler(void (*handler)(const char*)) { lostHandler = handler; }

bool DisplayLost() { return lost; }

}
