// The music layer's module load and play.
#include "readers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ThrowOnFatal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzModule(data, size);
    return 0;
}
