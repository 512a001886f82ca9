#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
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

// What f writes on standard error. The capture ends even when f throws. The text goes to a file
// without a name (tmpfile): a process that ends inside f, as a death test's child does, leaves no
// file behind. A sanitizer's report is not captured: the process ends on it, which would leave the
// capture unread, so the report goes to the real standard error.
inline std::string StderrOf(const std::function<void()>& f) {
#ifdef QUENMARA_SANITIZER_REPORTS
    const int realStderr = dup(2);
    if (realStderr >= 0) __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(realStderr)));
#endif
    std::fflush(nullptr);
    std::FILE* const file = std::tmpfile();
    const int uncaptured = file ? dup(2) : -1;
    if (uncaptured < 0 || dup2(fileno(file), 2) < 0) ADD_FAILURE() << "standard error cannot be captured";
    const auto end = [&] {
        std::string text;
        std::fflush(nullptr);
        if (uncaptured >= 0) {
            dup2(uncaptured, 2);
            close(uncaptured);
        }
        if (file) {
            std::rewind(file);
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
            std::fclose(file);
        }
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
