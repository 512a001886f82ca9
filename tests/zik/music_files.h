#pragma once
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>

#include <gtest/gtest.h>

// The module the build's music generator writes, made fresh once per test process into a
// temporary folder, and a file of garbage bytes.
inline std::string TempPath(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/quenmara_zik_" + std::to_string(getpid()) + "_" + name;
}

inline const std::string& GeneratedModule() {
    static const std::string path = [] {
        std::string out = TempPath("song.xm");
        std::string cmd = std::string(QUENMARA_BINARY_DIR) + "/musicgen '" + out + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return out;
    }();
    return path;
}

inline std::string GarbageModule() {
    std::string path = TempPath("garbage.xm");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // Starts like a module, then noise: the player must refuse it.
    std::fputs("Extended Module: garbage", f);
    for (unsigned i = 0, s = 7; i < 4000; i++) {
        s = s * 1103515245u + 12345u;
        std::fputc(int(s >> 24), f);
    }
    std::fclose(f);
    return path;
}
