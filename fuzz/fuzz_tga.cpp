// The TGA readers of 32-bit and 8-bit surfaces.
#include "readers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ThrowOnFatal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTga(data, size);
    FuzzTga8(data, size);
    FuzzBitmap(data, size);   // the image library reads TGA files too
    return 0;
}
