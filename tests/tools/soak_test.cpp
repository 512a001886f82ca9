// The headless soak judges growth only after every part of the bundled demo has run: its parts
// start on song positions, so it follows the song as the player does. A soak too short for a
// sample after the first pass, or whose last part never starts (no music), cannot judge and fails
// with one line that says why.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {
struct SoakRun {
    int status = -1;
    std::string out;
};

SoakRun Soak(const std::string& folder, const std::string& args) {
    const std::string command =
        "cd '" + folder + "' && " + std::string(QUENMARA_BINARY_DIR) + "/soak " + args + " 2>&1";
    SoakRun run;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return run;
    char line[512];
    while (std::fgets(line, sizeof line, p)) run.out += line;
    const int status = pclose(p);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
}

TEST(Soak, JudgesAfterEveryPartHasRunOrFailsSayingWhy) {
    const std::string stage = std::string(QUENMARA_BINARY_DIR) + "/stage";
    TempDir silent;   // the data without the music
    std::filesystem::copy_file(stage + "/data.wdt", "data.wdt");
    struct Case { std::string folder, args; int status; const char* says; } cases[] = {
        {stage, "--seconds 250", 0, "RSS after the first pass: [0-9]+ kB \\(script time 187.4 s; the last part "
                                    "started at 157.4 s\\).*ok: no growth"},
        {stage, "--first-pass --seconds 200", 0, "^first pass: 187.43 script s \\(the last part, 13, started at "
                                                 "157.43 s\\)\n$"},
        // Fewer frames a second where only the part starts matter: they come on the grid after them.
        {stage, "--seconds 200 --fps 10", 1, "FAIL: cannot judge growth: the first pass ends at 187.5 s \\(the last "
                                             "part started at 157.5 s.* give --seconds 248 or more"},
        {stage, "--seconds 20", 1, "FAIL: cannot judge growth: the last part \\(13\\) had not started after 20.0 "
                                   "script s \\(part 2 was playing\\)"},
        {silent.path.string(), "--seconds 60", 1, "FAIL: cannot judge growth: the last part \\(13\\) had not "
                                                  "started .*without the music"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const SoakRun run = Soak(c.folder, c.args);
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_THAT(run.out, testing::ContainsRegex(c.says));
    }
}
