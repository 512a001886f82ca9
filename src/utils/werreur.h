#pragma once

// The one way the system fails: release what the program registered (the demo: its display and
// its music), tell the user, exit(-1).
[[noreturn]] void wErreur(const char* c1, const char* c2);
[[noreturn]] void wErreur(const char* c1);   // caption "BaD TriiP!!"
[[noreturn]] void erreur(const char* c1);    // the system's default caption

// Tests replace the final box-and-exit step with a handler that throws, so fatal paths can be
// checked in-process. The handler must not return. Null restores the real behaviour.
using FatalHandler = void (*)(const char* text, const char* caption);
void SetFatalHandler(FatalHandler handler);

// What the program releases before a fatal error's message: the demo closes its display and stops
// its music, so the message is read on the desktop with nothing playing behind it. Registered at
// start-up; null releases nothing. A fatal error raised by the release itself skips it.
using FatalRelease = void (*)();
void SetBeforeFatalMessage(FatalRelease release);
