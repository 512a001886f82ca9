#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

// What f writes on standard output. The capture ends even when f throws (a fatal error turned
// into an exception), so the exception reaches the test as a failure of its own.
inline std::string StdoutOf(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    try {
        f();
    } catch (...) {
        testing::internal::GetCapturedStdout();
        throw;
    }
    return testing::internal::GetCapturedStdout();
}
