// Formula text and script text as they come: every outcome is a result or a fatal message.
#include <string>

#include "../readers.h"
#include "math/equ.h"
#include "script_play.h"

// Compiles the text and evaluates it: compiling must never fail unsafely and the byte code it
// accepts must never leave its stack.
void FuzzEquation(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.c_str();   // stops at the first NUL, as a value text does
    wEquation e;
    e.Init(text.c_str());
    const float vars[] = {0.0f, -1.5f, 3.25f, 1e30f};
    for (float v : vars) e.Calcule(v);
    e.Init(text.c_str());   // recompiling releases the first code
    e.Calcule(2.0f);
}

// The script loader on arbitrary text, played at a few times.
void FuzzScriptText(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    PlayScript(text, {0.5f, 1.5f, 3.0f, 100.0f});
}
