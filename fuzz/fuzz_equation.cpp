// Compiles arbitrary formula text and evaluates it: compiling must never fail unsafely and the
// byte code it accepts must never leave its stack.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "math/equ.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The compiler's complaints go to stdout; keep the fuzzer's output readable.
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);   // stops at the first NUL
    wEquation e;
    e.Init(text.c_str());
    const float vars[] = {0.0f, -1.5f, 3.25f, 1e30f};
    for (float v : vars) e.Calcule(v);
    e.Init(text.c_str());   // recompiling releases the first code
    e.Calcule(2.0f);
    return 0;
}
