#pragma once
#include <functional>
#include <string>

#include "utils/wwhere.h"

// The script warnings given while f runs, apart from anything else on standard error (a fatal's
// lines). The capture ends even when f throws, so the exception reaches the test as it is.
inline std::string WarningsOf(const std::function<void()>& f) {
    std::string lines;
    const wWarningTarget before = SetWarningTarget(
        {[](const std::string& line, void* context) { *static_cast<std::string*>(context) += line; }, &lines});
    try {
        f();
    } catch (...) {
        SetWarningTarget(before);
        throw;
    }
    SetWarningTarget(before);
    return lines;
}
