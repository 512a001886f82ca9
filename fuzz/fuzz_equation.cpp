// The formula compiler and evaluator.
#include "readers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ThrowOnFatal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEquation(data, size);
    return 0;
}
