// The script loader on arbitrary text (dictionary: fuzz/fuzz_script.dict), played against the staged data.
#include "readers.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzStartScripts(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzScriptText(data, size);
    return 0;
}
