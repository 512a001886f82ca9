// The packed data file: its directory, then every entry as text and as a raw stream.
#include "readers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ThrowOnFatal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDataFile(data, size);
    return 0;
}
