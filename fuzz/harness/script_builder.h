#pragma once
// Turns a fuzzer's bytes into a well-formed script: every byte is one choice among the forms a
// demo maker may write (which keyword, which value syntax, which number, share or create), so
// nearly every input loads and the fuzzer's effort goes into the effects, the values and the
// frames. Once the bytes run out every choice is the first, plainest one, and no object or part
// is added.
//
// The script has one to four parts, each starting by a time event (now and then a position
// event) and holding up to six objects of any keyword with the parameters their classes read.
// Values come in every kind: constants (odd ones too: 0, empty, huge, "nan", "inf"), formulas
// over every token (some that give NaN or infinity), the mouse, spline files written next to the
// script, numbers that switch on an event; surfaces by size, by file (the staged images, a
// missing one, one that is not an image) and windows; colours; grids of every type; numbers of
// two and three components; movements, renderings and 3D object trees. Declared values are
// shared by later objects of the part; objects that need a movement, a rendering, a 3D object
// or a grid get one declared before them when the part has none.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct BuiltScript {
    std::string text;
    std::vector<float> times;   // frames to play, increasing, past the last part's start
    struct File {
        std::string path, text;
    };
    std::vector<File> files;    // the spline files the script names; write them before loading
};

// folder: where the spline files go (their full paths appear in the script).
BuiltScript BuildScript(const uint8_t* data, size_t size, const std::string& folder);
