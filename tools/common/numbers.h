#pragma once
#include <cmath>
#include <cstdio>

#include "utils/decimal.h"

// A number on a tool's command line is read whole, in the C locale's way as the scripts' numbers
// are: "abc", "1,5", "2x" and an empty argument are no number, nor is one too large to hold. A
// tool refuses such an argument with one line naming itself, the argument and what it wanted
// (what: "a time: give script seconds, such as 20 or 13.5"), and ends with status 2.
inline bool ReadNumberArg(const char* tool, const char* arg, const char* what, double& value) {
    const char* end = arg;
    const double v = DecimalAtof(arg, &end);
    if (end == arg || *end || !std::isfinite(v)) {
        std::fprintf(stderr, "%s: '%s' is not %s\n", tool, arg, what);
        return false;
    }
    value = v;
    return true;
}

// The same for a whole number from low to high: "8.5" or "300" for a luma is refused too.
inline bool ReadWholeArg(const char* tool, const char* arg, const char* what, int low, int high, int& value) {
    double v = 0;
    if (!ReadNumberArg(tool, arg, what, v)) return false;
    if (v != std::floor(v) || v < low || v > high) {
        std::fprintf(stderr, "%s: '%s' is not %s\n", tool, arg, what);
        return false;
    }
    value = int(v);
    return true;
}
