#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "script/wevent.h"
#include "script/weventobj.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "script_fixture.h"
#include "support/fifo.h"
#include "support/file_size_limit.h"
#include "support/loading_image.h"
#include "support/stderr_capture.h"
#include "support/temp_dir.h"
#include "utils/datafile.h"

TEST(ScriptLookup, CreatedValuesGoFirstInReverseOrderWithComposedNames) {
    ScriptFixture f;
    f.Load("partie(time(0))\n"
           "[time(1)|time(7)] Surface32 win { val=window, x1=1, x2=equ, y1=3, y2=4, mere=taille(8;8)}\n");
    auto names = ScriptFixture::Names(f.Parts()[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"winmere", "winy2", "winy1", "winx2", "winx1", "t", "default",
                                               "win"}));
    // Created values carry copies of their owner's events.
    wDemoObject* x1 = f.Parts()[0]->FindParam("WINX1");
    ASSERT_NE(x1, nullptr);
    ASSERT_EQ(x1->debut->Is(), 3);
    EXPECT_EQ(static_cast<wTimeEvent*>(x1->debut)->time, 1.f);
    EXPECT_EQ(static_cast<wTimeEvent*>(x1->fin)->time, 7.f);
}

TEST(ScriptLookup, NamesAreSharedSameTextsAreNot) {
    ScriptFixture f;
    f.Load("partie(time(0))\n"
           "[time(0)|time(9)] Number speed { val=3}\n"
           "[time(0)|time(9)] Surface32 a { val=taille(4;4), time=SPEED }\n"
           "[time(0)|time(9)] Surface32 b { val=taille(4;4), time=SPEED}\n"
           "[time(0)|time(9)] Surface32 c { val=taille(4;4), time=2, dest=a}\n"
           "[time(0)|time(9)] Surface32 d { val=taille(4;4), time=2}\n"
           "[time(0)|time(9)] Surface32 e { val=taille(4;4), time=ctime}\n");
    wDemoPartie* part = f.Parts()[0];
    auto* a = static_cast<wSurface32Object*>(part->FindParam("a"));
    auto* b = static_cast<wSurface32Object*>(part->FindParam("b"));
    auto* c = static_cast<wSurface32Object*>(part->FindParam("c"));
    auto* d = static_cast<wSurface32Object*>(part->FindParam("d"));
    auto* e = static_cast<wSurface32Object*>(part->FindParam("e"));
    EXPECT_NE(a->time, part->FindParam("speed"));   // "SPEED " keeps its blank: a new value
    EXPECT_EQ(b->time, part->FindParam("speed"));
    EXPECT_NE(c->time, d->time);
    EXPECT_EQ(c->time->value, 2.f);
    EXPECT_EQ(c->dest, a);
    EXPECT_EQ(e->time, c->time);   // a created value is found by its composed name
}

TEST(ScriptLookup, Failures) {
    struct Case { const char* decl; const char* text; const char* caption; } cases[] = {
        {"[time(0)|time(9)] Surface32 w { val=window, x2=1, y1=1, y2=1, mere=m}", "x1", "Le paramètre manque"},
        {"[time(0)|time(9)] Surface32 w { val=window, x1=n, x2=1, y1=1, y2=1, mere=m}", "n",
         "L'objet n'est pas du bon type"},
        {"[time(0)|time(9)] Number w { val=1, event=time(2)}", "num", "Le paramètre manque"},
        {"[time(0)|time(9)] Number w { val=1, event=n}", "n", "L'objet n'est pas du bon type"},
        {"[time(0)|time(9)] Surface32 w { val=taille(4;4), dest=window}", "x1", "Le paramètre manque"},
    };
    for (const Case& c : cases) {
        ScriptFixture f;
        try {
            f.Load(std::string("partie(time(0))\n[time(0)|time(9)] Surface32 n { val=taille(1;1)}\n") + c.decl +
                   "\n");
            ADD_FAILURE() << c.decl;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, c.text) << c.decl;
            EXPECT_EQ(e.caption, c.caption) << c.decl;
        }
    }
    CatchFatal fatal;
    try {
        wListParam::CreateParam(kType3dMvt);
        ADD_FAILURE();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "création du parametre failed");
    }
}

namespace {
std::string FileText(const char* path) {
    const std::vector<uint8_t> bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}
}

// The record bytes: per list, its entry count once more than there are entries. Starting the
// record replaces what an earlier run left, and the lists' records follow.
TEST(ScriptLookup, ListRecordBytes) {
    TempDir dir;
    const char* path = "List_test.txt";
    std::ofstream(path, std::ios::binary) << "iii=0   CurNb=5 a record left by an earlier run";
    const char* saved = wListParam::recordPath;
    wListParam::recordPath = path;
    wListParam::StartRecord();
    { wListParam empty; }
    // On disk as soon as its list is done, not in a buffer: a load cut short by a signal, which
    // ends the process without flushing anything, keeps the records read so far.
    EXPECT_EQ(FileText(path), "iii=0   CurNb=0");
    {
        wListParam two;
        two.Init(100);
        two.Add("a", "1");
        two.Add("b", "2");
    }
    EXPECT_EQ(FileText(path), "iii=0   CurNb=0iii=0   CurNb=2iii=0   CurNb=2iii=1   CurNb=2");
    wListParam::EndRecord();
    { wListParam afterTheEnd; }   // outside a started record: no record
    wListParam::recordPath = saved;
    EXPECT_EQ(FileText(path), "iii=0   CurNb=0iii=0   CurNb=2iii=0   CurNb=2iii=1   CurNb=2");
}

// Every script load starts List.txt afresh, also one that ends before its first list: the file
// never shows an earlier run's records as this one's.
TEST(ScriptLookup, EveryLoadStartsTheRecordAfresh) {
    TempDir dir;
    datafile.Init("none.wdt");
    WriteLoadingImage();
    WriteFile("data/empty.wsc", "");
    WriteFile("data/early.wsc", "[time(0)|time(1)] Number n { val=1 }\n");
    WriteFile("data/nolist.wsc", "partie(time(0))\n; no declaration\n");
    WriteFile("data/one.wsc", "partie(time(0))\n[time(0)|time(1)] Number n { val=1 }\n");
    WriteFile("data/late.wsc", "partie(time(0))\n[time(0)|time(1)] Number n { val=1 }\npartie(zik(g))\n");
    struct Case { const char* script; bool fatal; const char* record; } cases[] = {
        {"|empty.wsc", true, ""},            // a 0-byte script
        {"|missing.wsc", true, ""},          // no script at all
        {"|early.wsc", true, ""},            // a fatal before the first list
        {"|nolist.wsc", false, ""},
        {"|one.wsc", false, "iii=0   CurNb=1iii=0   CurNb=1"},
        // A load ended halfway leaves the records of the lists read so far.
        {"|late.wsc", true, "iii=0   CurNb=1iii=0   CurNb=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::ofstream("List.txt", std::ios::binary) << "iii=0   CurNb=9 an earlier run's record";
        ScriptFixture f;
        wListParam::recordPath = "List.txt";
        bool fatal = false;
        try {
            f.script.Load(c.script);
        } catch (const FatalError&) {
            fatal = true;
        }
        EXPECT_EQ(fatal, c.fatal);
        EXPECT_EQ(FileText("List.txt"), c.record);
    }
}

// The record is a file of its own, whatever had its name: a link to another file is replaced, not
// written through (the other file stays as it was), a FIFO is replaced without being waited on,
// and a folder of that name is left alone, with no record written and one line saying so. What
// stands at the record's temporary name (a FIFO, a link) is never opened either: another name is
// taken. No temporary file is left.
TEST(ScriptLookup, TheRecordIsAFileOfItsOwn) {
    TempDir dir;
    datafile.Init("none.wdt");
    WriteLoadingImage();
    WriteFile("data/one.wsc", "partie(time(0))\n[time(0)|time(1)] Number n { val=1 }\n");
    const std::string record = "iii=0   CurNb=1iii=0   CurNb=1";
    const std::string temporary = "List.txt." + std::to_string(getpid()) + ".tmp";
    namespace fs = std::filesystem;
    struct Case { const char* what; std::function<void()> make; bool recorded; std::string planted, said; } cases[] = {
        {"a link to another file", [] { fs::create_symlink("precious.txt", "List.txt"); }, true, "", ""},
        {"a link to nothing", [] { fs::create_symlink("nowhere/List.txt", "List.txt"); }, true, "", ""},
        {"a FIFO", [] { ASSERT_TRUE(MakeFifo("List.txt")); }, true, "", ""},
        {"a folder", [] { fs::create_directory("List.txt"); }, false, "", "List.txt not written: Is a directory\n"},
        {"a FIFO at the temporary name", [&] { ASSERT_TRUE(MakeFifo(temporary)); }, true, temporary, ""},
        {"a link at the temporary name", [&] { fs::create_symlink("precious.txt", temporary); }, true, temporary, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("precious.txt", "not a record");
        c.make();
        std::string said;
        const GuardedRun run = RunWithoutWaitingOn({"List.txt", temporary}, [&] {
            said = StderrOf([] {
                ScriptFixture f;
                wListParam::recordPath = "List.txt";
                f.script.Load("|one.wsc");
            });
        });
        EXPECT_FALSE(run.waited) << "waited on a FIFO";
        EXPECT_FALSE(run.thrown);
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(FileText("precious.txt"), "not a record");
        EXPECT_FALSE(fs::is_symlink("List.txt"));
        if (c.recorded) {
            EXPECT_TRUE(fs::is_regular_file("List.txt"));
            EXPECT_EQ(FileText("List.txt"), record);
        } else {
            EXPECT_TRUE(fs::is_directory("List.txt"));
        }
        std::vector<std::string> left;
        for (const fs::directory_entry& e : fs::directory_iterator(".")) left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        std::vector<std::string> expected = {"List.txt", "data", "precious.txt"};
        if (!c.planted.empty()) expected.push_back(c.planted);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(left, expected);
        fs::remove_all("List.txt");
        fs::remove(temporary);
    }
}

// A record that cannot be written (a read-only folder, a full disk) costs the record only: one
// line says so and why, and the load goes on.
TEST(ScriptLookup, ARecordNotWrittenSaysWhyInOneLine) {
    TempDir dir;
    const char* saved = wListParam::recordPath;
    wListParam::recordPath = "List.txt";
    const auto aList = [] {
        wListParam many;
        for (int i = 0; i < 100; i++) many.Add("a", "1");
    };
    {
        // The disk fills up after 200 bytes: the first list's record of about 1.6 KB does not fit.
        std::string said;
        {
            FileSizeLimit full(200);
            said = StderrOf([&] {
                wListParam::StartRecord();
                aList();
                aList();   // nothing more is tried, nor said
                wListParam::EndRecord();
            });
        }
        EXPECT_EQ(said, "List.txt not written: File too large\n");
    }
    {
        wListParam::recordPath = "no/such/folder/List.txt";
        const std::string said = StderrOf([&] {
            wListParam::StartRecord();
            aList();
            wListParam::EndRecord();
        });
        EXPECT_EQ(said, "no/such/folder/List.txt not written: No such file or directory\n");
    }
    if (geteuid() != 0) {   // root writes anywhere
        std::filesystem::create_directory("ro");
        std::filesystem::permissions("ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        wListParam::recordPath = "ro/List.txt";
        const std::string said = StderrOf([&] {
            wListParam::StartRecord();
            aList();
            wListParam::EndRecord();
        });
        EXPECT_EQ(said, "ro/List.txt not written: Permission denied\n");
        EXPECT_FALSE(std::filesystem::exists("ro/List.txt"));
        std::filesystem::permissions("ro", std::filesystem::perms::owner_all);
    }
    wListParam::recordPath = saved;
}

namespace {
long isParamAsked = 0;
// A value that counts how often it is asked whether it is one.
struct CountedValue : wDemoParam {
    bool IsParam() override {
        isParamAsked++;
        return true;
    }
    TypeParam Is() override { return kTypeNumber; }
    void Run() override {}
};

CountedValue* Value(const std::string& name) {
    auto* v = new CountedValue;   // belongs to the current script
    v->name = name;
    return v;
}
}

// Every value of a declaration looks a name up in its part, and a part may hold many thousands
// of objects: a lookup asks none of them, and still finds the first of the name in the part's
// order, ignoring case.
TEST(ScriptLookup, ALookupAsksNoObjectOfThePart) {
    ScriptFixture f;
    f.Load("partie(time(0))\n");
    wDemoPartie* part = f.Parts()[0];
    std::vector<CountedValue*> values;
    for (int i = 0; i < 10000; i++) {
        values.push_back(Value("v" + std::to_string(i)));
        part->AddLast(values.back());
    }
    CountedValue* front = Value("V5");
    part->AddFirst(front);           // now the first of its name
    part->AddLast(Value("v7"));      // behind the first v7
    isParamAsked = 0;
    for (int i = 0; i < 10000; i++) {
        std::string name = "V" + std::to_string(i);
        ASSERT_EQ(part->FindParam(name.c_str()), i == 5 ? front : values[size_t(i)]) << name;
    }
    EXPECT_EQ(part->FindParam("v10000"), nullptr);
    EXPECT_EQ(isParamAsked, 0);
}
