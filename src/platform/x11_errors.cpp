#include "platform/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <chrono>
#include <csignal>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <pthread.h>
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

DisplayProbe ProbeXDisplay(const char* name, int millis) {
    // Shared with the thread, which may outlive this call.
    struct Open {
        std::mutex m;
        std::condition_variable done;
        bool returned = false;
    };
    auto open = std::make_shared<Open>();
    std::thread thread([open, named = name != nullptr, display = std::string(name ? name : "")] {
        // A display that hangs up as the connection's first bytes go out gives a broken pipe: a
        // failed open here, never a signal that ends the program. Quit signals are the program's.
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, nullptr);
        if (Display* d = XOpenDisplay(named ? display.c_str() : nullptr)) XCloseDisplay(d);
        std::lock_guard<std::mutex> lock(open->m);
        open->returned = true;
        open->done.notify_all();
    });
    bool returned;
    {
        std::unique_lock<std::mutex> lock(open->m);
        returned = open->done.wait_for(lock, std::chrono::milliseconds(millis), [&] { return open->returned; });
    }
    if (returned)
        thread.join();
    else
        thread.detach();
    return returned ? DisplayProbe::Answered : DisplayProbe::Silent;
}

void DisplayNeverAnswered() { lost = true; }

}
