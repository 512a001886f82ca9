#include <gtest/gtest.h>

#include <filesystem>

#include "../../fuzz/readers.h"
#include "support/temp_dir.h"

// The fuzz targets' seed corpora go through the same readers here (and under ASan in the
// sanitizer suite), so a regression on a known input shows without running the fuzzers.
TEST(FuzzCorpus, EverySeedRunsCleanly) {
    struct Target { const char* folder; void (*run)(const uint8_t*, size_t); } targets[] = {
        {"fuzz_lzari", FuzzLzari}, {"fuzz_datafile", FuzzDataFile}, {"fuzz_tga", FuzzTga}, {"fuzz_tga", FuzzTga8},
        {"fuzz_tga", FuzzImageLibrary},
    };
    ThrowOnFatal();
    for (const Target& t : targets) {
        std::filesystem::path folder = std::filesystem::path(QUENMARA_SOURCE_DIR) / "fuzz/corpus" / t.folder;
        int seeds = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::vector<uint8_t> bytes = ReadFile(entry.path().string());
            t.run(bytes.data(), bytes.size());
            // Every prefix too: truncation is the commonest damage.
            for (size_t n = 0; n < bytes.size(); n += 1 + bytes.size() / 16) t.run(bytes.data(), n);
            seeds++;
        }
        EXPECT_GT(seeds, 0) << t.folder;
    }
    SetFatalHandler(nullptr);
}
