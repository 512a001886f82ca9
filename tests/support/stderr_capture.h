#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define QUENMARA_SANITIZER_REPORTS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENMARA_SANITIZER_REPORTS 1
#endif
#endif
#ifdef QUENMARA_SANITIZER_REPORTS
#include <sanitizer/common_interface_defs.h>
#endif

// What f writes on standard error. The capture ends even when f throws, as StdoutOf's does. A
// sanitizer's report is not captured: the process ends on it, which would leave the capture
// unread, so the report goes to the real standard error.
inline std::string StderrOf(const std::function<void()>& f) {
#ifdef QUENMARA_SANITIZER_REPORTS
    const int realStderr = dup(2);
    if (realStderr >= 0) __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(realStderr)));
#endif
    testing::internal::CaptureStderr();
    const auto end = [&] {
        std::string text = testing::internal::GetCapturedStderr();
#ifdef QUENMARA_SANITIZER_REPORTS
        if (realStderr >= 0) {
            __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(2)));
            close(realStderr);
        }
#endif
        return text;
    };
    try {
        f();
    } catch (...) {
        end();
        throw;
    }
    return end();
}
