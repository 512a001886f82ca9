// The JPEG reader, from a file on disk and from a raw entry of the packed file.
#include "readers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ThrowOnFatal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzJpegDisk(data, size);
    FuzzJpegPacked(data, size);
    return 0;
}
