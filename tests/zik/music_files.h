#pragma once
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <utility>

#include <gtest/gtest.h>

// The module the build's music generator writes, made fresh once per test process into a
// temporary folder, and a file of garbage bytes.
inline std::string TempPath(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/quenmara_zik_" + std::to_string(getpid()) + "_" + name;
}

// Removed again when the test process ends; not by a death test's forked child that ends
// through exit(), whose parent still plays the file.
struct TempFile {
    std::string path;
    pid_t owner = getpid();
    explicit TempFile(std::string name) : path(std::move(name)) {}
    ~TempFile() {
        if (getpid() == owner) std::remove(path.c_str());
    }
};

inline const std::string& GeneratedModule() {
    static const TempFile file{TempPath("song.xm")};
    static const int status = [] {
        std::string cmd = std::string(QUENMARA_BINARY_DIR) + "/musicgen '" + file.path + "'";
        return std::system(cmd.c_str());
    }();
    EXPECT_EQ(status, 0) << "musicgen failed";
    return file.path;
}

// The generator's test fixture whose song position changes many times a second.
inline const std::string& TickModule() {
    static const TempFile file{TempPath("ticks.xm")};
    static const int status = [] {
        std::string cmd = std::string(QUENMARA_BINARY_DIR) + "/musicgen --ticks '" + file.path + "'";
        return std::system(cmd.c_str());
    }();
    EXPECT_EQ(status, 0) << "musicgen --ticks failed";
    return file.path;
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
