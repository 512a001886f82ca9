#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "demo/wdd.h"
#include "platform/screen.h"
#include "script/wevent.h"
#include "script/wnumberobject.h"
#include "script/wreadevent.h"
#include "script/wreaders.h"
#include "effect_fixture.h"
#include "script_fixture.h"
#include "support/loading_image.h"
#include "support/scoped_value.h"
#include "support/test_window.h"
#include "support/temp_dir.h"
#include "utils/datafile.h"

namespace {
const char* kPart = "partie(time(0))\n";
// The demo's reading of the window's messages, each time the loading screen is shown.
using MessageReader = ScopedValue<bool (*)()>;
}

TEST(ScriptLoader, PartLinesInAnyCaseAfterBlanks) {
    ScriptFixture f;
    EXPECT_TRUE(f.Load("  \tPARTIE(TIME(3))\n; comment\n\n// other\nPartie(posrow(2;5))\n"));
    auto parts = f.Parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->debut->Is(), 3);
    EXPECT_EQ(static_cast<wTimeEvent*>(parts[0]->debut)->time, 3.0f);
    EXPECT_EQ(parts[1]->debut->Is(), 2);
    EXPECT_EQ(parts[0]->debtime, -1.0f);
    EXPECT_EQ(ScriptFixture::Names(parts[0]), (std::vector<std::string>{"t", "default"}));
}

TEST(ScriptLoader, Events) {
    CatchFatal fatal;
    struct Case { const char* text; int kind; int a, b; const char* rest; } cases[] = {
        {"time(2.5)x", 3, 2, 0, "x"},
        {"TIME(  7 )", 3, 7, 0, ""},
        {"posrow(3;16)", 2, 3, 16, ""},
        {"posrow(  3;  16)", 2, 3, 16, ""},
        {"zik(1f)", 1, 31, 0, ""},
        {"zik(1F  )", 1, 31, 0, ""},
        {"zik(  a)", 1, 10, 0, ""},
        {"Zik(7)|", 1, 7, 0, "|"},
    };
    for (const Case& c : cases) {
        const char* p = c.text;
        auto e = ReadEvent(p);
        ASSERT_EQ(e->Is(), c.kind) << c.text;
        if (c.kind == 3) {
            EXPECT_EQ(static_cast<wTimeEvent*>(e.get())->time, float(c.a));
        }
        if (c.kind == 2) {
            EXPECT_EQ(static_cast<wPosRowEvent*>(e.get())->pos, c.a);
            EXPECT_EQ(static_cast<wPosRowEvent*>(e.get())->row, c.b);
        }
        if (c.kind == 1) {
            EXPECT_EQ(static_cast<wZikEvent*>(e.get())->num, c.a);
        }
        EXPECT_STREQ(p, c.rest) << c.text;
    }
}

TEST(ScriptLoader, FatalTexts) {
    struct Case { std::string script; const char* text; const char* caption; } cases[] = {
        {"partie( time(0))\n", "Evenement non trouvé", "script error"},
        {"partie(zik(1 ))\n", "caractere non hexa trouvé pour un effet de zik", "Erreur script"},
        {"partie(zik(g))\n", "caractere non hexa trouvé pour un effet de zik", "Erreur script"},
        {"partie(zik(12 x\n", "attendu: ')' apres nombre hexa", "script"},
        {"partie(zik(", "caractere non hexa trouvé pour un effet de zik", "Erreur script"},
        {"partie(posrow(3)\n", "Evenement non trouvé", "script error"},
        {std::string(kPart) + "[time(0)|time(1)] Number n { val=1,, x=2}\n", "egale", "BaD TriiP!!"},
        {std::string(kPart) + "[time(0)|time(1)] Number n { val }\n", "egale", "BaD TriiP!!"},
        {std::string(kPart) + "[time(0)|time(1)] Number n { val=1\n", "accolade ou virgule attendue",
         "BaD TriiP!!"},
        {std::string(kPart) + "[time(0)|time(1)] { val=1}\n", "", "Type d'objet demo non prévu"},
        {std::string(kPart) + "[time(0)|time(1)] Unknown n { val=1}\n", "Unknown", "Type d'objet demo non prévu"},
        // Braces that hold nothing reach the object, which then misses its value.
        {std::string(kPart) + "[time(0)|time(1)] Number n {}\n", "valeur du parametre non specifie", "BaD TriiP!!"},
        {"[time(0)|time(1)] Number n { val=1}\n", "[time(0)|time(1)] Number n { val=1}",
         "Objet declare avant la premiere partie"},
    };
    for (const Case& c : cases) {
        ScriptFixture f;
        try {
            f.Load(c.script);
            ADD_FAILURE() << "no fatal error for: " << c.script;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, c.text) << c.script;
            EXPECT_EQ(e.caption, c.caption) << c.script;
        }
    }
}

TEST(ScriptLoader, DeclarationsAndSilentStop) {
    ScriptFixture f;
    // The comma before "}" is accepted; the blank between the events stops loading silently.
    EXPECT_FALSE(f.Load(std::string(kPart) +
                        "[time(0)|time(5)] Number a { val=1, }\n"
                        "  [ time(1) | time(2) ] number b{val=2}trailing\n"
                        "[time(0) time(5)] Number c { val=3}\n"
                        "partie(time(9))\n"));
    auto parts = f.Parts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(ScriptFixture::Names(parts[0]), (std::vector<std::string>{"t", "default", "a", "b"}));
}

TEST(ScriptLoader, ParametersKeepTrailingBlanks) {
    ScriptFixture f;
    wListParam list;
    const char* p = "Mode=1 , Source=img}";
    f.script.ReadParam(p, list);
    ASSERT_EQ(*p, ',');
    p++;
    SkipSpace(p);
    f.script.ReadParam(p, list);
    EXPECT_EQ(*p, '}');
    ASSERT_EQ(list.CurNb, 2);
    EXPECT_EQ(list.valeurs[0], "1 ");
    EXPECT_EQ(list.valeurs[1], "img");
    EXPECT_STREQ(list.FindParam("MODE"), "1 ");
    p = "}";
    f.script.ReadParam(p, list);
    EXPECT_EQ(list.CurNb, 2);
    // A value runs to the end of the line when nothing stops it; it may be empty.
    p = "x=";
    f.script.ReadParam(p, list);
    EXPECT_EQ(list.valeurs[2], "");
}

// Words, values and event numbers of hundreds of characters (past any small fixed buffer a reader
// might keep) are read whole, within the loader's line length.
TEST(ScriptLoader, LongWordsAndValuesAreReadWhole) {
    ScriptFixture f;
    std::string name(600, 'n'), digits = "1" + std::string(100, '0'), sum = "equ(0";
    for (int k = 0; k < 150; k++) sum += " 1 +";   // 605 characters that add up to 150
    EXPECT_TRUE(f.Load(std::string(kPart) + "[time(" + digits + ")|posrow(" + digits + ";" + digits +
                       ")] Number " + name + " { val=1}\n"
                       "[time(0)|time(1)] Number v { val=" + sum + ")}\n"));
    auto names = ScriptFixture::Names(f.Parts()[0]);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[2], name);
    auto* v = static_cast<wNumberObject*>(f.Parts()[0]->FindParam("v"));
    v->Run();
    EXPECT_EQ(v->value, 150.0f);
}

namespace {
// A declaration of exactly len characters: the value "1" padded with blanks up to the "}".
std::string DeclarationOf(const std::string& name, size_t len) {
    std::string head = "[time(0)|time(9)] Number " + name + " { val=1";
    return head + std::string(len - head.size() - 1, ' ') + "}";
}
// A comment line of 1023 characters followed by a declaration that a longer line would hold.
std::string LongCommentHiding(const std::string& name) {
    return ";" + std::string(1022, ' ') + "[time(0)|time(9)] Number " + name + " { val=1}";
}
}  // namespace

// The loader reads a line as a file buffer hands it out: at most 1023 characters, the rest of a
// longer line skipped, not read as a line of its own.
TEST(ScriptLoader, LinesKeepAtMost1023Characters) {
    struct Case {
        std::string text;
        std::vector<std::string> names;   // of the first part; none when fatal
        const char* fatal;
    } cases[] = {
        {std::string(kPart) + DeclarationOf("full", 1023) + "\n", {"t", "default", "full"}, nullptr},
        {std::string(kPart) + DeclarationOf("cut", 1024) + "\n", {}, "accolade ou virgule attendue"},
        {std::string(kPart) + LongCommentHiding("ghost") + "\n" + DeclarationOf("after", 40),
         {"t", "default", "after"}, nullptr},
    };
    for (const Case& c : cases) {
        ScriptFixture f;
        FatalError e = FatalOf([&] { EXPECT_TRUE(f.Load(c.text)); });
        EXPECT_EQ(e.text, c.fatal ? c.fatal : "") << c.text.substr(0, 60);
        if (!c.fatal) {
            EXPECT_EQ(ScriptFixture::Names(f.Parts()[0]), c.names) << c.text.substr(0, 60);
        }
    }
}

// The file entry point: the script file is read through the file layer (here from the data
// folder on disk) with the same lines; a missing file is fatal with its full path.
TEST(ScriptLoader, FileEntryPoint) {
    TempDir dir;
    datafile.Init("none.wdt");
    WriteLoadingImage();
    WriteFile("data/demo.wsc", std::string("partie(time(0))\r\n") + DeclarationOf("full", 1023) + "\r\n" +
                                   LongCommentHiding("ghost") + "\n" + DeclarationOf("last", 40));
    WriteFile("data/cut.wsc", std::string(kPart) + DeclarationOf("cut", 1024) + "\n");
    {
        ScriptFixture f;
        EXPECT_EQ(f.script.Load("|demo.wsc"), wDemoScript::LoadEnd::Read);
        ASSERT_EQ(f.Parts().size(), 1u);
        EXPECT_EQ(ScriptFixture::Names(f.Parts()[0]), (std::vector<std::string>{"t", "default", "full", "last"}));
    }
    struct Case { const char* file; std::string text; const char* caption; } cases[] = {
        {"|cut.wsc", "accolade ou virgule attendue", "BaD TriiP!!"},
        {"|absent.wsc", "data\\absent.wsc (no none.wdt, nor on disk at " + std::filesystem::current_path().string() +
                            "/data/absent.wsc)", "Fichier absent"},
    };
    for (const Case& c : cases) {
        ScriptFixture f;
        FatalError e = FatalOf([&] { f.script.Load(c.file); });
        EXPECT_EQ(e.text, c.text) << c.file;
        EXPECT_EQ(e.caption, c.caption) << c.file;
    }
}

TEST(ScriptLoader, ProgressBarGrowsByEachLinesShare) {
    ScriptFixture f;
    std::string text;
    for (int i = 0; i < 71; i++) text += "; line\n";
    wSurface32 img(512, 256);
    f.screen.Open(img);
    TextLines lines(text);
    // Watch the bar after every line through a source that peeks at the image.
    struct Watch : wLineSource {
        TextLines& in;
        wSurface32& img;
        std::vector<int> widths;
        Watch(TextLines& i, wSurface32& s) : in(i), img(s) {}
        bool GetLine(std::string& l) override {
            int w = 0;
            while (w < 512 && img.Row(201)[w].r == 0) w++;
            int end = w;
            while (end < 512 && img.Row(201)[end].r != 0) end++;
            widths.push_back(end - w);
            return in.GetLine(l);
        }
        void Rewind() override {
            in.Rewind();
            widths.clear();
        }
    } watch(lines, f.screen.image);
    EXPECT_TRUE(f.script.Load(watch, f.screen));
    ASSERT_EQ(watch.widths.size(), 72u);   // before each line, and at the end
    for (size_t i = 0; i < watch.widths.size(); i++) EXPECT_EQ(watch.widths[i], 2 * int(i)) << i;
    wSurface32& s = f.screen.image;
    EXPECT_EQ(s.Row(201)[182].r, 0);
    EXPECT_EQ(s.Row(201)[183].r, 73);
    EXPECT_EQ(s.Row(217)[324].g, 148);
    EXPECT_EQ(s.Row(217)[324].b, 161);
    EXPECT_EQ(s.Row(217)[325].r, 0);
    EXPECT_EQ(s.Row(218)[200].r, 0);
    EXPECT_EQ(s.Row(200)[200].r, 0);
}

// A long script moves the bar on few of its lines, and only then is the screen shown and are the
// window's messages read: a screen update costs far more than a line, so showing it after every
// line made a long script load for minutes, with Escape and a closed window unheard.
TEST(ScriptLoader, ShowsTheScreenAndReadsMessagesWhenTheBarMoves) {
    MessageReader reader(wLoadingScreen::readMessages, DrainMessages);
    void* window = TestWindow();
    ASSERT_NE(window, nullptr);
    struct Display {
        Display(void* w) { EXPECT_EQ(dd.Init(512, 384, 32, w), 0); }
        ~Display() { dd.Close(); }
    } display(window);
    ScriptFixture f;
    f.screen.Open(wSurface32(512, 256));
    const long long kLines = 1000;
    TextLines lines(std::string(size_t(kLines), '\n'));
    // Before each line: was the screen shown since the last line (a mark on the frame's first
    // pixel is gone), and were the messages read (the mouse move posted then has arrived)?
    struct Watch : wLineSource {
        const uint32_t kMark = 0xDEADBEEF;
        TextLines& in;
        bool counted = false;
        int line = 0;
        std::vector<int> shown, read;
        explicit Watch(TextLines& i) : in(i) {}
        bool GetLine(std::string& l) override {
            if (counted) {
                uint32_t* screen = nullptr;
                EXPECT_EQ(platform::ScreenLock(&screen), platform::LockResult::Ok);
                uint32_t& first = screen[64 * 512];   // the frame's top-left pixel
                if (line > 0 && first != kMark) shown.push_back(line);
                if (line > 0 && mouse.x == line) read.push_back(line);
                first = kMark;
                PostMessageA(hWnd, WM_MOUSEMOVE, 0, line + 1);
                line++;
            }
            return in.GetLine(l);
        }
        void Rewind() override {
            in.Rewind();
            counted = true;
        }
    } watch(lines);
    EXPECT_TRUE(f.script.Load(watch, f.screen));
    std::vector<int> moves;   // the lines that change the bar's width
    for (long long n = 1; n <= kLines; n++)
        if (n * wLoadingScreen::kBarWidth / kLines != (n - 1) * wLoadingScreen::kBarWidth / kLines) moves.push_back(int(n));
    EXPECT_EQ(moves.size(), size_t(wLoadingScreen::kBarWidth));
    EXPECT_EQ(watch.shown, moves);
    EXPECT_EQ(watch.read, moves);
    DrainMessages();
}

// Escape and a closed window, read as the loading screen is shown, end the load at that line: the
// loader returns, the rest of the script unread, and the demo ends as after Escape (it used to
// exit from inside the loader, skipping the destructors). Other keys act as they do between
// frames, and the load goes on.
TEST(ScriptLoader, EscapeOrAClosedWindowEndTheLoadWhereTheyAreRead) {
    MessageReader reader(wLoadingScreen::readMessages, DrainMessages);
    // Lines that post a message when the load reaches the middle of the script.
    struct Posting : wLineSource {
        TextLines in{std::string(1000, '\n')};
        unsigned message;
        uintptr_t key;
        bool counted = false;
        int line = 0;
        Posting(unsigned m, uintptr_t k) : message(m), key(k) {}
        bool GetLine(std::string& l) override {
            if (counted && ++line == 500) PostMessageA(hWnd, message, key, 0);
            return in.GetLine(l);
        }
        void Rewind() override {
            in.Rewind();
            counted = true;
        }
    };
    struct Case {
        const char* what;
        unsigned message;
        uintptr_t key;
        bool ends;
        int linesAsked;   // the 1000 lines and the end, or up to the line that moves the bar next
        bool grab;
    } cases[] = {
        {"Escape", WM_KEYDOWN, VK_ESCAPE, true, 500, false},
        {"a closed window", WM_DESTROY, 0, true, 500, false},
        {"F1", WM_KEYDOWN, VK_F1, false, 1001, true},
    };
    for (const Case& c : cases) {
        quit = 0;
        grab = false;
        ScriptFixture f;
        f.screen.Open(wSurface32(512, 256));
        Posting lines(c.message, c.key);
        EXPECT_EQ(f.script.Load(lines, f.screen), !c.ends) << c.what;
        EXPECT_EQ(f.screen.quit, c.ends) << c.what;
        EXPECT_EQ(quit, c.ends ? 1 : 0) << c.what;
        EXPECT_EQ(lines.line, c.linesAsked) << c.what;
        EXPECT_EQ(grab, c.grab) << c.what;
    }
    quit = 0;
    grab = false;
}

// A message that ends the demo, already waiting when the loading screen first shows, ends the
// load of the script file before its first line; the next load starts afresh.
TEST(ScriptLoader, EscapeBeforeTheFirstLineEndsTheFileLoad) {
    TempDir dir;
    datafile.Init("none.wdt");
    WriteLoadingImage();
    WriteFile("data/demo.wsc", std::string(kPart) + "[time(0)|time(1)] Number n { val=1}\n");
    MessageReader reader(wLoadingScreen::readMessages, DrainMessages);
    ScriptFixture f;
    PostMessageA(hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(f.script.Load("|demo.wsc"), wDemoScript::LoadEnd::Quit);
    EXPECT_TRUE(f.Parts().empty());
    EXPECT_EQ(quit, 1);
    quit = 0;
    EXPECT_EQ(f.script.Load("|demo.wsc"), wDemoScript::LoadEnd::Read);
    EXPECT_EQ(f.Parts().size(), 1u);
}

TEST(ScriptLoader, LoadingImageMustBeFrameSized) {
    ScriptFixture f;
    EXPECT_THROW(f.screen.Open(wSurface32(256, 256)), FatalError);
}

namespace {
bool LoadText(wDemoScript& script, const std::string& text) {
    TextLines lines(text);
    wLoadingScreen screen;
    screen.Open(wSurface32(512, 256));
    return script.Load(lines, screen);
}
}

// Two scripts alive at once: a declaration before the first part never joins the other script's
// part, each script's frames run with its own clock, and a deleted script leaves nothing of itself
// in the context.
TEST(ScriptLoader, TwoScriptsKeepTheirOwnContext) {
    CatchFatal fatal;
    const char* orphan = "[time(0)|time(1)] Number m { val=2}\n";
    auto first = std::make_unique<wDemoScript>();
    ASSERT_TRUE(LoadText(*first, std::string(kPart) + "[time(0)|time(99)] Number n { val=equ(t)}\n"));
    wDemoPartie* firstPart = first->parties.head->data;
    wDemoScript second;
    wSurface32 frame(512, 256);
    first->Run(&frame, 1.0f);   // the first part starts: clock 0
    first->Run(&frame, 3.0f);   // n starts: its t is 0
    first->Run(&frame, 4.5f);
    auto* n = static_cast<wNumberObject*>(firstPart->FindParam("n"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->value, 1.5f);

    EXPECT_THROW(LoadText(second, orphan), FatalError);
    EXPECT_EQ(ScriptFixture::Names(firstPart), (std::vector<std::string>{"t", "default", "n"}));

    // The first script's part and last object in the context while the second is current.
    glb.script = &second;
    glb.partie = firstPart;
    glb.objet = n;
    first.reset();
    EXPECT_EQ(glb.script, &second);
    EXPECT_EQ(glb.partie, nullptr);
    EXPECT_EQ(glb.objet, nullptr);
    EXPECT_THROW(LoadText(second, orphan), FatalError);
}
