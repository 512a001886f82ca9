#include "platform/alsa_quiet.h"

#include <dlfcn.h>

namespace platform {

namespace {
// libasound's error handler type, declared here so that no development package is needed.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetHandler = int (*)(AlsaErrorHandler);

extern "C" void SayNothing(const char*, int, const char*, int, const char*, ...) {}
}

void QuietAlsaErrors() {
    static bool done = false;
    if (done) return;
    done = true;
    // The same library SDL opens: the handler is a global of that one copy. It stays loaded
    // for the life of the process, so the handler is never lost.
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(SayNothing);
}

}
