#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "utils/werreur.h"

// A fatal error caught in-process: the text and caption the user would have seen.
struct FatalError : std::runtime_error {
    std::string text, caption;
    FatalError(const char* t, const char* c)
        : std::runtime_error(std::string(c ? c : "(null)") + ": " + (t ? t : "")),
          text(t ? t : ""), caption(c ? c : "") {}
};

// While alive, fatal errors throw FatalError instead of ending the process.
struct CatchFatal {
    CatchFatal() { SetFatalHandler([](const char* t, const char* c) { throw FatalError(t, c); }); }
    ~CatchFatal() { SetFatalHandler(nullptr); }
};

// Forgets, at the end of a test, what the test registered for fatal errors to release.
struct ForgetFatalRelease {
    ~ForgetFatalRelease() { SetBeforeFatalMessage(nullptr); }
};

// The fatal error that f raises (f runs with fatal errors thrown); an empty caption when it
// returns normally.
inline FatalError FatalOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const FatalError& e) {
        return e;
    }
    return FatalError("", "");
}
