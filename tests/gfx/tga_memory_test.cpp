#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "gfx/pixelpool.h"
#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/memory_limit.h"
#include "support/temp_dir.h"
#include "utils/datafile.h"
#include "utils/wmemory.h"

namespace {

// A TGA file of bytes bytes, as the disk holds it without using any: a true-colour header whose
// pixels the file claims, zeros after.
void SparseTga(const char* name, long long bytes) {
    std::FILE* f = std::fopen(name, "wb");
    ASSERT_TRUE(f);
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 16, 24, 0};
    ASSERT_EQ(std::fwrite(header, 1, sizeof header, f), sizeof header);
    ASSERT_EQ(ftruncate(fileno(f), off_t(bytes)), 0);
    ASSERT_EQ(std::fclose(f), 0);
}

}  // namespace

// A TGA file's bytes are counted before they are read: one past the room left is refused by the
// memory bound, saying what it asked and what may be held, where it got a bare "plus de memoire".
TEST(TgaMemory, AFilePastTheRoomIsRefusedWithItsSize) {
    TempDir dir;
    datafile.Init("none.wdt");
    std::filesystem::create_directories("data");
    SparseTga("data/big.tga", 8LL << 20);
    CatchFatal guard;
    pixelpool::Scope scope;
    ScopedMemoryRoom room(4 << 20);
    const long long before = MemoryHeld();
    const FatalError e = FatalOf([] {
        wSurface32 s;
        s.loadtga("|big.tga");
    });
    EXPECT_EQ(e.text.rfind("data\\big.tga : plus de memoire (8.0 MB asked with ", 0), 0u) << e.text;
    EXPECT_NE(e.text.find("that can be held in all"), std::string::npos) << e.text;
    EXPECT_EQ(MemoryHeld(), before);
}

// Where the bound lets a file through but the machine gives no memory for its bytes, the message
// says memory, with the size asked and what is held, not that the file cannot be read.
TEST(TgaMemoryDeathTest, AFileTheMachineCannotHoldSaysMemoryWithItsSize) {
#ifdef QUENMARA_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer's allocator ignores an address-space limit";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    std::filesystem::create_directories("data");
    SparseTga("data/big.tga", 256LL << 20);
    EXPECT_EXIT(
        {
            datafile.Init("none.wdt");
            LimitMemory(size_t(32) << 20);
            SetMemoryLimit(1LL << 40);   // the bound lets it through
            wSurface32 s;
            s.loadtga("|big.tga");
            std::_Exit(0);
        },
        testing::ExitedWithCode(255),
        "data.big.tga : plus de memoire \\(256.0 MB asked for the file's bytes, with [0-9.]+ (MB|bytes) already "
        "held: the machine gave no more\\)");
}
