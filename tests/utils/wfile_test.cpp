/*
 * Tests the file buffer and path expansion, which load a name either from the packed data file set
 * by datafile.Init or from the disk. Each test works in a scratch folder from TempDir, writes
 * files there, points the global datafile at a pack (or at a name that does not exist), then
 * builds wFileBuf objects and checks their length, bytes and lines. On failure it checks the exact
 * FatalError text and caption. Tests that could open a FIFO run under RunWithoutWaitingOn, so a
 * blocking open is reported as a failure rather than hanging.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "support/fatal.h"
#include "support/fifo.h"
#include "support/stderr_capture.h"
#include "support/temp_dir.h"
#include "utils/datafile.h"
#include "utils/datafile_writer.h"
#include "utils/wfile.h"

// A bar only counts at the start, where it becomes "data\"; a bar elsewhere is kept, and null
// gives an empty string.
TEST(ToFullPath, BarStandsForTheDataFolder) {
    EXPECT_EQ(ToFullPath("|script.wsc"), "data\\script.wsc");
    EXPECT_EQ(ToFullPath("finalqnm.xm"), "finalqnm.xm");
    EXPECT_EQ(ToFullPath("|"), "data\\");
    EXPECT_EQ(ToFullPath("a|b"), "a|b");
    EXPECT_EQ(ToFullPath(nullptr), "");
}

TEST(FileBuf, GetLineSplitsOnLineFeedsAndDropsEveryCarriageReturn) {
    // Empty data gives no line, "\n" gives one empty line, and text without a final line feed is
    // still a line. A 1500-character line comes back as its first 1023 characters, and the rest up
    // to the line feed is dropped, so "w" is still the next line.
    struct Case { std::string data; std::vector<std::string> lines; } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"\n", {""}},
        {"x\ry\n", {"xy"}},
        {"", {}},
        {"\n\nz", {"", "", "z"}},
        {std::string(1023, 'q') + "\nw", {std::string(1023, 'q'), "w"}},
        {std::string(1500, 'q') + "\nw", {std::string(1023, 'q'), "w"}},   // the rest is skipped
    };
    for (const Case& c : cases) {
        // The test never frees bytes after handing them to wFileBuf, but every line GetLine
        // returns is freed here with delete[].
        char* bytes = new char[c.data.size() + 1];
        std::memcpy(bytes, c.data.data(), c.data.size());
        wFileBuf b(bytes, int(c.data.size()));
        std::vector<std::string> got;
        while (char* line = b.GetLine()) {
            got.push_back(line);
            delete[] line;
        }
        EXPECT_EQ(got, c.lines) << c.data.substr(0, 20);
    }
}

TEST(FileBuf, MovesOwnershipOfItsBytes) {
    wFileBuf a(16);
    char* bytes = a.data;
    // After the move, a holds a null pointer and a length of 0, so only b is left holding the
    // 16-byte array.
    wFileBuf b(std::move(a));
    EXPECT_EQ(b.data, bytes);
    EXPECT_EQ(b.len, 16);
    EXPECT_EQ(b.valid, 1);
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.len, 0);
}

TEST(FileBuf, LoadsPlainFilesWhateverTheirCaseAndSlashes) {
    TempDir dir;
    // No file by this name is here, so every lookup falls through to the disk.
    datafile.Init("data.wdt");   // none here: plain files only
    WriteFile("Data/GFX/Notes.TXT", "hello\n");
    WriteFile("empty.bin", "");
    // The first three names differ in case, in bar versus "data", and in slash direction, yet all
    // find the same 6-byte file, so folders and file names on disk are matched case-blind. An
    // empty file still loads as valid, with length 0.
    struct Case { const char* name; int len; } cases[] = {
        {"|gfx\\notes.txt", 6}, {"data\\GFX\\Notes.TXT", 6}, {"DATA/gfx/NOTES.txt", 6},
        {"empty.bin", 0},
    };
    for (const Case& c : cases) {
        wFileBuf b(c.name);
        EXPECT_EQ(b.valid, 1) << c.name;
        EXPECT_EQ(b.len, c.len) << c.name;
        EXPECT_EQ(b.pos, 0);
    }
    wFileBuf real;
    // LoadRealFile reads the disk directly, and the bytes match what was written.
    real.LoadRealFile("|gfx\\notes.txt");
    EXPECT_EQ(std::string(real.data, real.len), "hello\n");
}

TEST(FileBuf, AMissingFileIsFatalWithTheExpandedPath) {
    TempDir dir;
    datafile.Init("data.wdt");
    // With the guard in place, a fatal error becomes a FatalError that can be caught here.
    CatchFatal guard;
    try {
        wFileBuf b("|nope");
        FAIL();
    } catch (const FatalError& e) {
        // The text gives the expanded name with backslashes, then the disk path with forward
        // slashes under the current folder.
        EXPECT_EQ(e.text, "data\\nope (no data.wdt, nor on disk at " + std::filesystem::current_path().string() +
                              "/data/nope)");
        EXPECT_EQ(e.caption, "Fichier absent");
    }
    // The constructor throws before .valid is ever read: a missing folder and a folder standing
    // for a file are both fatal.
    EXPECT_THROW(wFileBuf("some_folder_that_is_missing\\x").valid, FatalError);
    std::filesystem::create_directory("afolder");
    EXPECT_THROW(wFileBuf("afolder").valid, FatalError);   // a folder is not a file
}

// A file that neither the packed file nor the disk gives says where it was looked for and why
// each place failed. Only a file that is nowhere is absent; something on disk that cannot be
// read (a folder, a FIFO, a device) is named for what it is, at once: a FIFO is never waited on.
TEST(FileBuf, AFileNotReadSaysWhereItWasLookedFor) {
    TempDir dir;
    const std::string cwd = std::filesystem::current_path().string();
    // The pack holds only data\other.txt. The disk has a regular file where a folder is looked
    // for, folders and FIFOs at both the pack and file names, and a dangling link.
    WriteFile("pack.wdt", BuildDataFile({{"data\\other.txt", {'x'}, false}}));
    WriteFile("data/notes.txt", "a file, not a folder");
    std::filesystem::create_directories("data/folder.txt");
    std::filesystem::create_directories("folder.wdt");
    ASSERT_TRUE(MakeFifo("data/fifo.txt"));
    ASSERT_TRUE(MakeFifo("fifo.wdt"));
    std::filesystem::create_symlink("gone.wdt", "dangling.wdt");
    const char* const kAbsent = "Fichier absent";
    const char* const kUnreadable = "Fichier illisible";
    // The caption is "Fichier absent" when nothing is at the disk path, and "Fichier illisible"
    // when something is there that is not a regular file. The text says first why the pack gave
    // nothing, then why the disk did not. For example, "DATA\Notes.txt\x" finds data/notes.txt
    // case-blind, but a file is not a folder, so x under it is absent.
    struct Case { const char* pack; const char* name; std::string text; const char* caption; } cases[] = {
        {"pack.wdt", "|nope.txt", "data\\nope.txt (not in pack.wdt, nor on disk at " + cwd + "/data/nope.txt)", kAbsent},
        {"none.wdt", "|nope.txt", "data\\nope.txt (no none.wdt, nor on disk at " + cwd + "/data/nope.txt)", kAbsent},
        // Found case-blind as far as the folders go.
        {"pack.wdt", "|NOPE\\x.txt", "data\\NOPE\\x.txt (not in pack.wdt, nor on disk at " + cwd + "/data/NOPE/x.txt)",
         kAbsent},
        {"pack.wdt", "DATA\\Notes.txt\\x", "DATA\\Notes.txt\\x (not in pack.wdt, nor on disk at " + cwd +
                                               "/data/notes.txt/x)", kAbsent},
        {"folder.wdt", "|nope.txt", "data\\nope.txt (folder.wdt is a folder, not a regular file; not on disk at " + cwd +
                                        "/data/nope.txt)", kAbsent},
        {"fifo.wdt", "|nope.txt", "data\\nope.txt (fifo.wdt is a FIFO, not a regular file; not on disk at " + cwd +
                                      "/data/nope.txt)", kAbsent},
        {"dangling.wdt", "|nope.txt", "data\\nope.txt (dangling.wdt is a link to gone.wdt, which does not exist; not on "
                                          "disk at " + cwd + "/data/nope.txt)", kAbsent},
        {"pack.wdt", "|folder.txt", "data\\folder.txt (not in pack.wdt; on disk at " + cwd +
                                        "/data/folder.txt: a folder, not a regular file)", kUnreadable},
        {"pack.wdt", "|fifo.txt", "data\\fifo.txt (not in pack.wdt; on disk at " + cwd +
                                      "/data/fifo.txt: a FIFO, not a regular file)", kUnreadable},
        {"fifo.wdt", "|fifo.txt", "data\\fifo.txt (fifo.wdt is a FIFO, not a regular file; on disk at " + cwd +
                                      "/data/fifo.txt: a FIFO, not a regular file)", kUnreadable},
        {"pack.wdt", "\\dev\\null", "\\dev\\null (not in pack.wdt; on disk at /dev/null: a character device, not a "
                                    "regular file)", kUnreadable},
    };
    CatchFatal guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // datafile.Init runs inside the guarded run too, because opening fifo.wdt as a pack is
        // itself a place that could block.
        const GuardedRun run = RunWithoutWaitingOn({"fifo.wdt", "data/fifo.txt"}, [&] {
            datafile.Init(c.pack);
            wFileBuf b(c.name);
        });
        EXPECT_FALSE(run.waited) << "waited for a writer";
        try {
            // The exception is carried out of the guarded run in run.thrown and rethrown here to
            // be checked.
            if (run.thrown) std::rethrow_exception(run.thrown);
            ADD_FAILURE() << "read";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, c.text);
            EXPECT_EQ(e.caption, c.caption);
        }
    }

    // The directory has the name, but the packed file has gone since it was read.
    datafile.Init("pack.wdt");
    // The directory was read at Init, so other.txt is still listed. Opening the removed pack again
    // fails, and the message carries the system's error text.
    std::filesystem::remove("pack.wdt");
    FatalError gone = FatalOf([] { wFileBuf b("|other.txt"); });
    EXPECT_EQ(gone.text, "data\\other.txt (in pack.wdt, which cannot be opened again: No such file or directory; not "
                         "on disk at " + cwd + "/data/other.txt)");
    EXPECT_EQ(gone.caption, kAbsent);

    // Without read permission (which root has all the same).
    if (geteuid() != 0) {
        WriteFile("locked.wdt", BuildDataFile({{"data\\other.txt", {'x'}, false}}));
        WriteFile("data/locked.txt", "x");
        // With no permissions, the pack is reported as unreadable on each lookup. The caption
        // follows the disk alone: a locked file is unreadable, while a missing one is absent.
        std::filesystem::permissions("locked.wdt", std::filesystem::perms::none);
        std::filesystem::permissions("data/locked.txt", std::filesystem::perms::none);
        datafile.Init("locked.wdt");
        FatalError locked = FatalOf([] { wFileBuf b("|locked.txt"); });
        EXPECT_EQ(locked.text, "data\\locked.txt (locked.wdt cannot be read: Permission denied; on disk at " + cwd +
                                   "/data/locked.txt: Permission denied)");
        EXPECT_EQ(locked.caption, kUnreadable);
        FatalError missing = FatalOf([] { wFileBuf b("|nope.txt"); });
        EXPECT_EQ(missing.text, "data\\nope.txt (locked.wdt cannot be read: Permission denied; not on disk at " + cwd +
                                    "/data/nope.txt)");
        EXPECT_EQ(missing.caption, kAbsent);
    }
    // Resetting to a missing pack keeps this test's packs out of the global datafile.
    datafile.Init("none.wdt");
}

// Something at the packed file's name that cannot be read as one is not passed over in silence:
// one line names it and says why, at start-up, though the plain files may give everything. A
// packed file that is there, or none at all, says nothing.
TEST(FileBuf, APackThatCannotBeReadIsNamedInOneLine) {
    TempDir dir;
    WriteFile("pack.wdt", BuildDataFile({{"data\\other.txt", {'x'}, false}}));
    std::filesystem::create_directories("folder.wdt");
    ASSERT_TRUE(MakeFifo("fifo.wdt"));
    // A link to itself makes the open fail with a looping-links error, which is named by the
    // system's text rather than by a file type.
    std::filesystem::create_symlink("loop.wdt", "loop.wdt");
    std::filesystem::create_symlink("gone.wdt", "dangling.wdt");
    // Only a pack that is there but cannot be read writes a line, ending with the fallback to
    // plain files. A good pack or a missing one leaves stderr empty.
    struct Case { const char* pack; std::string said; } cases[] = {
        {"pack.wdt", ""},
        {"none.wdt", ""},
        {"folder.wdt", "folder.wdt is a folder, not a regular file; the plain files are read instead\n"},
        {"fifo.wdt", "fifo.wdt is a FIFO, not a regular file; the plain files are read instead\n"},
        {"\\dev\\null", "\\dev\\null is a character device, not a regular file; the plain files are read instead\n"},
        {"loop.wdt", "loop.wdt cannot be read: Too many levels of symbolic links; the plain files are read instead\n"},
        {"dangling.wdt", "dangling.wdt is a link to gone.wdt, which does not exist; the plain files are read instead\n"},
    };
    for (const Case& c : cases) {
        std::string said;
        // StderrOf collects what Init writes, and the guard on fifo.wdt catches an open that would
        // wait for a writer.
        const GuardedRun run = RunWithoutWaitingOn("fifo.wdt", [&] { said = StderrOf([&] { datafile.Init(c.pack); }); });
        EXPECT_FALSE(run.waited) << c.pack;
        EXPECT_EQ(said, c.said) << c.pack;
    }
    datafile.Init("none.wdt");
}
