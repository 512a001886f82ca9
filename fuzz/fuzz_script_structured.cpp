// Well-formed scripts built from the bytes (fuzz/harness/script_builder.h), played against the staged data.
#include "readers.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartScripts(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzScriptStructured(data, size);
    return 0;
}
