#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

// A process that ends inside the capture, as a death test's child or a sanitizer's report ends
// it, leaves no file of the capture behind: the child notes where its standard error goes, and
// that is a file without a name, or none at all once it has ended.
TEST(StderrOfDeathTest, AProcessEndingInTheCaptureLeavesNoFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string note = (std::filesystem::temp_directory_path() / "stderr-capture-target").string();
    EXPECT_EXIT(StderrOf([&] {
                    char target[4096] = {};
                    if (readlink("/proc/self/fd/2", target, sizeof target - 1) <= 0) std::_Exit(1);
                    std::ofstream(note) << target;
                    std::_Exit(0);
                }),
                testing::ExitedWithCode(0), "");
    std::string target;
    std::getline(std::ifstream(note), target);
    std::remove(note.c_str());
    ASSERT_FALSE(target.empty()) << "the child noted nothing";
    const std::string unnamed = " (deleted)";
    if (target.size() > unnamed.size() && target.compare(target.size() - unnamed.size(), unnamed.size(), unnamed) == 0)
        return;
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::exists(target, ec)) << target << " is left behind";
    std::filesystem::remove(target, ec);
}
