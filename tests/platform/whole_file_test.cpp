#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/whole_file.h"
#include "support/fifo.h"
#include "support/file_size_limit.h"
#include "support/scoped_value.h"
#include "support/temp_dir.h"

namespace {
std::string Text(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Names() {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(".")) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}
}

// Whatever stands at the first temporary name (left by a killed run with the same process id,
// or planted) is never opened: not a FIFO, which would hold the open for ever, nor a link, which
// would have its target written. Another name is taken, the file is written whole all the same,
// and what was there stays as it was. The stream blocks as any other (its descriptor was opened
// without waiting only to be safe from a FIFO), and a kept stream writes to the file that took
// the name, not to whatever has the name later.
TEST(WholeFile, NothingAtATemporaryNameIsOpened) {
    TempDir dir;
    namespace fs = std::filesystem;
    const std::string first = "out.txt." + std::to_string(getpid()) + ".tmp";
    struct Case { const char* what; std::function<void()> plant; } cases[] = {
        {"nothing", [] {}},
        {"a FIFO", [&] { ASSERT_TRUE(MakeFifo(first)); }},
        {"a link", [&] { fs::create_symlink("precious.txt", first); }},
        {"a file", [&] { std::ofstream(first) << "an earlier run's"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream("precious.txt") << "precious";
        c.plant();
        const GuardedRun run = RunWithoutWaitingOn(first.c_str(), [&] {
            platform::WholeFile file("out.txt");
            ASSERT_NE(file.Stream(), nullptr);
            EXPECT_EQ(fcntl(fileno(file.Stream()), F_GETFL) & O_NONBLOCK, 0);
            std::fputs("whole", file.Stream());
            FILE* kept = file.CommitAndKeep(true);
            ASSERT_NE(kept, nullptr);
            fs::rename("precious.txt", "out.txt.later");   // the name is taken by another file
            std::ofstream("precious.txt") << "precious";
            fs::rename("out.txt", "moved.txt");
            fs::rename("out.txt.later", "out.txt");
            std::fputs(" and more", kept);
            std::fclose(kept);
        });
        EXPECT_FALSE(run.waited);
        EXPECT_EQ(Text("moved.txt"), "whole and more");
        EXPECT_EQ(Text("out.txt"), "precious");
        EXPECT_EQ(Text("precious.txt"), "precious");
        std::vector<std::string> expected = {"moved.txt", "out.txt", "precious.txt"};
        if (std::string(c.what) != "nothing") expected.push_back(first);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names(), expected);
        for (const std::string& name : Names()) fs::remove(name);
    }
}

// Every byte is on disk before the file takes the name: flushed, then synced (the sync sees the
// temporary file whole). A disk that cannot keep the bytes, whether the flush finds it full or the
// sync fails, gives the write up, through Commit or CommitAndKeep alike: the old file under the
// name stays as it was, and nothing is left beside it.
TEST(WholeFile, EveryByteIsFlushedAndSyncedBeforeTheNameIsTaken) {
    TempDir dir;
    static std::vector<long> synced;   // the size of the file at each sync
    static int syncError;
    ScopedValue<decltype(platform::WholeFile::syncFile)> seam(platform::WholeFile::syncFile, [](int fd) {
        struct stat st;
        synced.push_back(fstat(fd, &st) == 0 ? long(st.st_size) : -1);
        errno = syncError;
        return syncError ? -1 : 0;
    });
    const std::string bytes(1000, 'b');   // fewer than the stream holds before it writes
    struct Case { const char* what; bool keep; rlim_t room; int syncError; } cases[] = {
        {"commit", false, RLIM_INFINITY, 0},
        {"commit and keep", true, RLIM_INFINITY, 0},
        {"commit, sync fails", false, RLIM_INFINITY, EIO},
        {"commit and keep, sync fails", true, RLIM_INFINITY, EIO},
        {"commit and keep, disk full", true, 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream("out.txt") << "old";
        synced.clear();
        syncError = c.syncError;
        bool done = false;
        {
            platform::WholeFile file("out.txt");
            ASSERT_NE(file.Stream(), nullptr);
            FileSizeLimit disk(c.room);
            ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file.Stream()), bytes.size());
            if (c.keep) {
                FILE* kept = file.CommitAndKeep(true);
                done = kept != nullptr;
                if (kept) std::fclose(kept);
            } else {
                done = file.Commit(true);
            }
        }
        const bool fits = c.room == RLIM_INFINITY && !c.syncError;
        EXPECT_EQ(done, fits);
        EXPECT_EQ(Text("out.txt"), fits ? bytes : "old");
        EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
        if (c.room == RLIM_INFINITY) {
            EXPECT_EQ(synced, std::vector<long>{long(bytes.size())});
        }
    }
}
