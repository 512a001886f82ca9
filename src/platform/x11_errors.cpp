#include "platform/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform {

namespace {
XErrorHandler previous = nullptr;

int FilterErrors(Display* display, XErrorEvent* e) {
    if (e->error_code == BadMatch && e->request_code == X_SetInputFocus) return 0;
    return previous ? previous(display, e) : 0;
}
}

void InstallX11ErrorFilter() {
    if (previous) return;
    previous = XSetErrorHandler(FilterErrors);
}

}
