// The structure-aware script fuzzer's one input: build the script, write its spline files, load
// it against the staged data and play it.
#include <cstdio>
#include <cstdlib>

#include "../readers.h"
#include "script_builder.h"
#include "script_play.h"

Played PlayBuiltScript(const BuiltScript& s) {
    for (const BuiltScript::File& f : s.files)
        FuzzWriteTemp(f.path.substr(f.path.rfind('/') + 1).c_str(), reinterpret_cast<const uint8_t*>(f.text.data()),
                      f.text.size());
    // To see what an input stands for: QUENMARA_FUZZ_PRINT=1 fuzz_script_structured FILE
    if (std::getenv("QUENMARA_FUZZ_PRINT")) std::fprintf(stderr, "%s---\n", s.text.c_str());
    return PlayScript(s.text, s.times);
}

void FuzzScriptStructured(const uint8_t* data, size_t size) { PlayBuiltScript(BuildScript(data, size, FuzzTempDir())); }
