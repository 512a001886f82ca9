#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "gfx/wsurface16.h"
#include "support/fatal.h"
#include "support/memory_limit.h"
#include "support/random_buffers.h"
#include "support/stderr_capture.h"
#include "support/temp_dir.h"
#include "utils/datafile.h"
#include "utils/datafile_writer.h"
#include "utils/lzari_encoder.h"
#include "utils/wfile.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string Text(const wFileBuf& b) { return std::string(b.data, size_t(b.len)); }

void PutInt32(Bytes& out, int32_t v) {
    for (int i = 0; i < 4; i++) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

// A directory written by hand: records {offset, name, 0} then the area and the count.
Bytes Raw(const std::vector<std::pair<int32_t, std::string>>& records, const Bytes& area,
          int32_t count) {
    Bytes out;
    for (const auto& r : records) {
        PutInt32(out, r.first);
        out.insert(out.end(), r.second.begin(), r.second.end());
        out.push_back(0);
    }
    out.insert(out.end(), area.begin(), area.end());
    PutInt32(out, count);
    return out;
}

}

TEST(DataFile, ServesEntriesByNameWithoutRegardToCase) {
    TempDir dir;
    WriteFile("data.wdt", BuildDataFile({
        {"data\\script.wsc", B("first\r\nline two\n"), false},
        {"DATA\\SCRIPT.WSC", B("shadowed"), false},
        {"data\\empty.txt", B(""), false},
        {"data\\big.bin", Bytes(100000, 'z'), false},
    }));
    WriteFile("data/onlyondisk.txt", "disk");
    WriteFile("data/script.wsc", "the plain file loses");
    wDataFile df;
    df.Init("data.wdt");
    EXPECT_EQ(df.Count(), 4);
    for (const char* name : {"|script.wsc", "|SCRIPT.WSC", "Data\\Script.wsc"}) {
        std::unique_ptr<wFileBuf> b = df.Open(name);
        ASSERT_TRUE(b);
        EXPECT_EQ(Text(*b), "first\r\nline two\n") << name;
        EXPECT_EQ(b->valid, 1);
        EXPECT_EQ(b->pos, 0);
    }
    std::unique_ptr<wFileBuf> empty = df.Open("|empty.txt");
    EXPECT_EQ(empty->len, 0);
    EXPECT_EQ(empty->valid, 1);
    EXPECT_EQ(df.Open("|big.bin")->len, 100000);
    EXPECT_EQ(Text(*df.Open("|onlyondisk.txt")), "disk");

    // Through the global, as every loader reads.
    datafile.Init("data.wdt");
    wFileBuf b("|script.wsc");
    char* line = b.GetLine();
    EXPECT_STREQ(line, "first");
    delete[] line;
    datafile.Init("none.wdt");
}

TEST(DataFile, EmptyOrMissingPackMeansPlainFiles) {
    TempDir dir;
    WriteFile("x.txt", "plain");
    wDataFile df;
    df.Init("data.wdt");
    EXPECT_EQ(df.Count(), 0);
    EXPECT_EQ(Text(*df.Open("x.txt")), "plain");
    WriteFile("data.wdt", Bytes{0, 0, 0, 0});
    df.Init("data.wdt");
    EXPECT_EQ(df.Count(), 0);
    EXPECT_EQ(Text(*df.Open("x.txt")), "plain");
}

TEST(DataFile, OpenFileGivesAStreamAtARawEntry) {
    TempDir dir;
    WriteFile("data.wdt", BuildDataFile({
        {"data\\a.txt", B("packed"), false},
        {"data\\pic.jpg", B("RAWJPEGBYTES"), true},
        {"data\\last.jpg", B("LAST"), true},
    }));
    WriteFile("data/disk.jpg", "DISK");
    wDataFile df;
    df.Init("data.wdt");
    char got[13] = {};
    long length = 0;
    FILE* f = df.OpenFile("|PIC.JPG", &length);
    ASSERT_TRUE(f);
    ASSERT_EQ(std::fread(got, 1, 12, f), 12u);
    std::fclose(f);
    EXPECT_STREQ(got, "RAWJPEGBYTES");
    EXPECT_EQ(length, 12);   // the stream goes on into the next entry; the file does not
    f = df.OpenFile("|last.jpg", &length);
    ASSERT_TRUE(f);
    std::fclose(f);
    EXPECT_EQ(length, 4);   // up to the count
    f = df.OpenFile("|disk.jpg", &length);
    ASSERT_TRUE(f);
    std::fclose(f);
    EXPECT_EQ(length, 4);
    EXPECT_EQ(df.OpenFile("|nowhere.jpg"), nullptr);
}

// A pack gone since start-up sends every request to the plain file, for the images read from a
// buffer (TGA) and from a stream (JPEG) alike; where there is none, both say so in the same words.
TEST(DataFile, APackThatVanishedSendsEveryRequestToThePlainFile) {
    TempDir dir;
    WriteFile("data.wdt", BuildDataFile({{"data\\a.txt", B("packed"), false},
                                         {"data\\b.tga", B("packed"), false},
                                         {"data\\b.jpg", B("packed"), true}}));
    WriteFile("data/a.txt", "plain");
    datafile.Init("data.wdt");
    std::filesystem::remove("data.wdt");
    EXPECT_EQ(datafile.Open("|a.txt"), nullptr);
    wFileBuf b("|a.txt");
    EXPECT_EQ(Text(b), "plain");
    long length = -1;
    FILE* f = datafile.OpenFile("|a.txt", &length);
    ASSERT_TRUE(f);
    char got[8] = {};
    EXPECT_EQ(std::fread(got, 1, sizeof got, f), 5u);
    std::fclose(f);
    EXPECT_EQ(std::string(got), "plain");
    EXPECT_EQ(length, 5);

    CatchFatal guard;
    const std::string cwd = std::filesystem::current_path().string();
    for (const char* name : {"b.tga", "b.jpg"}) {
        SCOPED_TRACE(name);
        const std::string file = std::string("|") + name;
        const FatalError e = FatalOf([&] {
            wSurface32 s;
            if (std::string(name) == "b.tga") s.loadtga(file.c_str());
            else s.LoadJpg(file.c_str());
        });
        EXPECT_EQ(e.text, std::string("data\\") + name +
                              " (in data.wdt, which cannot be opened again: No such file or directory; not on disk at " +
                              cwd + "/data/" + name + ")");
        EXPECT_EQ(e.caption, "Fichier absent");
    }
    datafile.Init("none.wdt");
}

TEST(DataFile, DamagedDirectoriesAndEntriesAreFatal) {
    Bytes good = PackLzariEntry(B("some text"));
    Bytes tenSpaces = PackLzariEntry(Bytes(10, ' '));
    Bytes lyingLength = tenSpaces;
    lyingLength[0] = 5;   // the stream codes a match of ten
    Bytes negative = good;
    negative[3] = 0x80;
    Bytes huge = good;
    huge[2] = 0x10;       // a megabyte from a few bytes
    Bytes noNul = {0, 0, 0, 0, 'd', 'a', 't', 'a'};
    PutInt32(noNul, 1);
    // An entry followed by another: the first one's length word may not reach into the second,
    // whose bytes (all ones, like the end of a file) would decode to a run of anything.
    auto followed = [](Bytes first, int32_t length) {
        int32_t firstSize = int32_t(first.size());
        for (int i = 0; i < 4; i++) first[size_t(i)] = uint8_t(uint32_t(length) >> (8 * i));
        first.insert(first.end(), 100000, 0xFF);
        return Raw({{0, "data\\a"}, {firstSize, "data\\b"}}, first, 2);
    };
    const int32_t goodCoded = int32_t(good.size()) - 4;
    struct Case { const char* what; Bytes pack; bool atInit; } cases[] = {
        {"count larger than the file", Raw({{0, "data\\a"}}, good, 1000), true},
        {"negative count", Raw({}, good, -1), true},
        {"name without its zero", noNul, true},
        {"name over 255 bytes", Raw({{0, "data\\" + std::string(300, 'x')}}, good, 1), true},
        {"offset past the data", Raw({{1000, "data\\a"}}, good, 1), true},
        {"negative offset", Raw({{-4, "data\\a"}}, good, 1), true},
        {"too short for a count", Bytes{1, 0}, true},
        // a file of zeros whose count claims one five-byte record per five bytes
        {"records of empty names", [] { Bytes z(5 * 20); PutInt32(z, 20); return z; }(), true},
        {"a count of more records than the file has bytes for",
         Raw({{0, "a"}, {0, "b"}, {0, "c"}}, Bytes(5, 0), 4), true},
        {"an offset past the data, in a later record", Raw({{0, "data\\a"}, {6, "b"}}, Bytes(5, 0), 2), true},
        {"no room for the length word", Raw({{static_cast<int32_t>(good.size()) - 2, "data\\a"}},
                                             good, 1), false},
        {"negative length", Raw({{0, "data\\a"}}, negative, 1), false},
        {"length beyond what the stream can hold", Raw({{0, "data\\a"}}, huge, 1), false},
        {"match past the end", Raw({{0, "data\\a"}}, lyingLength, 1), false},
        {"length beyond what the entry's own bytes can hold", followed(good, 580 * goodCoded + 65),
         false},
        {"length longer than the entry's stream", followed(good, 2000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteFile("data.wdt", c.pack);
        CatchFatal guard;
        wDataFile df;
        const std::string err = StderrOf([&] {
            try {
                df.Init("data.wdt");
                EXPECT_FALSE(c.atInit) << "the pack was opened";
                df.Open("|a");
                ADD_FAILURE() << "the entry was opened";
            } catch (const FatalError& e) {
                EXPECT_EQ(e.text, c.atInit ? "data.wdt" : "data\\a");
                EXPECT_EQ(e.caption, "Fichier de donnees endommage");
            }
        });
        // A damaged entry's name is also a plain file's: the message says which was read.
        if (!c.atInit) {
            EXPECT_EQ(err, "Fichier de donnees endommage: data\\a\n  at the entry of data.wdt\n");
        }
    }
}

TEST(DataFile, ANameOf255BytesIsValid) {
    TempDir dir;
    std::string name = "data\\" + std::string(250, 'n');
    WriteFile("data.wdt", BuildDataFile({{name, B("ok"), false}}));
    wDataFile df;
    df.Init("data.wdt");
    EXPECT_EQ(Text(*df.Open(name.c_str())), "ok");
}

// Long runs of one byte coded as characters are the coder's densest streams (well over 64 bytes
// per coded byte): the data file serves them whole.
TEST(DataFile, TheDensestStreamsReadBackExactly) {
    TempDir dir;
    for (uint8_t fill : {uint8_t(0), uint8_t('A')}) {
        Bytes text(1 << 20, fill);
        Bytes entry;
        PutInt32(entry, int32_t(text.size()));
        Bytes stream = LzariEncodeLiterals(text.data(), text.size());
        entry.insert(entry.end(), stream.begin(), stream.end());
        ASSERT_GT(text.size(), 300 * stream.size());
        WriteFile("data.wdt", Raw({{0, "data\\run.bin"}}, entry, 1));
        CatchFatal guard;
        wDataFile df;
        df.Init("data.wdt");
        std::unique_ptr<wFileBuf> b = df.Open("|run.bin");
        ASSERT_TRUE(b);
        ASSERT_EQ(b->len, int(text.size()));
        EXPECT_TRUE(std::equal(text.begin(), text.end(), reinterpret_cast<uint8_t*>(b->data)));
    }
}

// A directory is checked against the file before it is held, and what it holds is counted with
// the engine's arrays: a file of zeros (no disk used) whose count word claims a record per five
// bytes fails at once and costs nothing, where holding its empty names took 2.98 GB for 256 MB
// and then aborted; a well-formed directory of one-letter names filling the file, all of one
// place, is held only within the room left, else the bound says so.
TEST(DataFileDeathTest, ADirectoryIsCheckedThenCountedBeforeItIsHeld) {
#ifdef QUENMARA_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer's allocator ignores an address-space limit";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        long long size;   // the file's size
        Bytes record;     // repeated from the start, the count word claiming them all (none: sparse zeros)
        const char* said;
    } cases[] = {
        {"sparse zeros", 1LL << 30, {}, "Fichier de donnees endommage: data.wdt"},
        {"one-letter names of one place", 24 << 20, {0, 0, 0, 0, 'a', 0},
         "data.wdt : plus de memoire \\([0-9.]+ MB asked with"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        {
            std::FILE* f = std::fopen("data.wdt", "wb");
            ASSERT_TRUE(f);
            long long claimed = (c.size - 4) / 5;
            if (c.record.empty()) {
                ASSERT_EQ(ftruncate(fileno(f), off_t(c.size - 4)), 0);
                ASSERT_EQ(std::fseek(f, long(c.size - 4), SEEK_SET), 0);
            } else {
                claimed = (c.size - 4) / (long long)c.record.size();
                for (long long i = 0; i < claimed; i++) std::fwrite(c.record.data(), 1, c.record.size(), f);
            }
            Bytes count;
            PutInt32(count, int32_t(claimed));
            std::fwrite(count.data(), 1, 4, f);
            ASSERT_EQ(std::fclose(f), 0);
        }
        EXPECT_EXIT(
            {
                LimitMemory(size_t(32) << 20);
                SetMemoryLimit(0);   // measured again, under the new limit
                wDataFile df;
                df.Init("data.wdt");
                std::_Exit(0);
            },
            testing::ExitedWithCode(255), c.said);
    }
}

// A packed entry's buffer grows by doubling as it decodes: a 16 MB entry is made in a few
// steps, where growing it by a fixed step took 256 (and copied about 32 GB for 64 MB).
TEST(DataFile, AnEntrysBufferGrowsByDoubling) {
    TempDir dir;
    const size_t size = size_t(16) << 20;
    WriteFile("data.wdt", Raw({{0, "data\\big.bin"}}, PackLzariEntry(Bytes(size, 'z')), 1));
    wDataFile df;
    df.Init("data.wdt");
    const long long before = MemoryTakes();
    std::unique_ptr<wFileBuf> b = df.Open("|big.bin");
    ASSERT_TRUE(b);
    ASSERT_EQ(size_t(b->len), size);
    EXPECT_LE(MemoryTakes() - before, 16) << "growths of the buffer";
}

// A damaged entry whose length word claims far more than its stream holds costs memory in
// proportion to what really decodes, not to its claim: under an address-space limit well below
// the claim it is still reported as damaged, where taking the claim at once ran out of memory.
TEST(DataFileDeathTest, AnEntryClaimingMoreThanItHoldsCostsWhatItDecodes) {
#ifdef QUENMARA_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer's allocator ignores an address-space limit";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Bytes noise(400000);
    uint32_t state = 1;
    for (uint8_t& b : noise) b = uint8_t(TestRandom(state) >> 24);
    struct Case {
        const char* what;
        Bytes text;
    } cases[] = {{"noise", noise}, {"a long run, coded as matches", Bytes(size_t(8) << 20, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        Bytes entry = PackLzariEntry(c.text);
        const int32_t claim = 580 * int32_t(entry.size() - 4);   // the most its stream may unpack to
        ASSERT_GT(claim, 80 << 20);
        for (int i = 0; i < 4; i++) entry[size_t(i)] = uint8_t(uint32_t(claim) >> (8 * i));
        WriteFile("data.wdt", Raw({{0, "data\\a"}}, entry, 1));
        EXPECT_EXIT(
            {
                wDataFile df;
                df.Init("data.wdt");
                LimitMemory(size_t(40) << 20);
                df.Open("|a");
            },
            testing::ExitedWithCode(255), "Fichier de donnees endommage");
    }
}
