#include "readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (ThrowOnFatal(), true);
    (void)ready;
    FuzzTga(data, size);
    FuzzTga8(data, size);
    FuzzImageLibrary(data, size);
    return 0;
}
