#include <gtest/gtest.h>

#include <cstdio>

#include "support/stderr_capture.h"

// What a captured play writes is the test's to read, but a sanitizer's report ends the process:
// it must reach the real standard error, or the run dies without saying why.
TEST(StderrOfDeathTest, CapturesTextButLetsASanitizerReportThrough) {
    EXPECT_EQ(StderrOf([] { std::fprintf(stderr, "a message\n"); }), "a message\n");
#ifdef QUENMARA_SANITIZER_REPORTS
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(StderrOf([] {
                     volatile int* past = new int[1];
                     past[1] = 0;
                 }),
                 "heap-buffer-overflow");
#endif
}
