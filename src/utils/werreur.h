#pragma once

// The one way the system fails: close the display, stop the music, tell the user, exit(-1).
[[noreturn]] void wErreur(const char* c1, const char* c2);
[[noreturn]] void wErreur(const char* c1);   // caption "BaD TriiP!!"
[[noreturn]] void erreur(const char* c1);    // the system's default caption

// Tests replace the final box-and-exit step with a handler that throws, so fatal paths can be
// checked in-process. The handler must not return. Null restores the real behaviour.
using FatalHandler = void (*)(const char* text, const char* caption);
void SetFatalHandler(FatalHandler handler);
