/*
 * Tests how script parameter values are read from text: colours, strings, events, 2d and 3d
 * numbers, and grids. Single values are built directly through wListParam::CreateParam and
 * InitVal. Whole timelines go through ScriptFixture, which loads the text and steps frames. Fatal
 * errors are caught with FatalOf, which returns their caption and text, and what a value prints is
 * caught with WarningsOf.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gfx/grid.h"
#include "script/wcolorobj.h"
#include "script/weventobj.h"
#include "script/wgridobject.h"
#include "script/wnumbernd.h"
#include "script/wnumberobject.h"
#include "script/wstringobj.h"
#include "support/warnings_capture.h"
#include "effect_fixture.h"

namespace {
// Builds the parameter object for a type and parses the text into it. The cast is static, so T
// must be the class that CreateParam makes for that type.
template <class T>
T* Value(TypeParam type, const char* val) {
    auto* obj = static_cast<T*>(wListParam::CreateParam(type));
    obj->InitVal(val);
    return obj;
}
}

TEST(ScriptColours, Parsing) {
    ScriptFixture f;
    // Each colour byte is the low byte of the integer read. For example, 300 is 256 + 44, so it
    // gives 44; -1 gives 255; and 256 gives 0. Text after the numbers is ignored, as is any amount
    // of padding before them.
    struct { std::string text; unsigned r, g, b; } cases[] = {
        {"rgb(255;0;0)", 255, 0, 0},
        {"RGB( 1 ; 2 ;\t3 )", 1, 2, 3},
        {"rgb(300;-1;256)", 44, 255, 0},   // the low byte of each integer
        {"rgb(1;2;3", 1, 2, 3},            // a missing ")" has always been accepted
        {"rgb(7x;;9) tail", 7, 0, 9},
        {"rgb(" + std::string(5000, ' ') + "4;5;6)", 4, 5, 6},
    };
    for (const auto& c : cases) {
        auto* col = Value<Colorobj>(kTypeColor, c.text.c_str());
        EXPECT_EQ(col->colour.r, c.r) << c.text;
        EXPECT_EQ(col->colour.g, c.g) << c.text;
        EXPECT_EQ(col->colour.b, c.b) << c.text;
        // Alpha is never read from the text and stays 0.
        EXPECT_EQ(col->colour.a, 0) << c.text;
    }
}

TEST(ScriptColours, Refusals) {
    ScriptFixture f;
    // Without its two ";" a colour text would be read past its end.
    for (const char* text : {"rgb(1;2)", "rgb(1)", "rgb(", "#ff0000", "rg(1;2;3)", ""}) {
        // The fatal error's text is the whole input as given, so the message shows what was
        // refused.
        FatalError e = FatalOf([&] { Value<Colorobj>(kTypeColor, text); });
        EXPECT_EQ(e.caption, "Ceci n'est pas une valeur rgb") << text;
        EXPECT_EQ(e.text, text);
    }
    wListParam empty;
    // A colour declared with no value fails with that message as its caption and an empty text.
    FatalError e = FatalOf([&] { wListParam::CreateParam(kTypeColor)->Init(empty); });
    EXPECT_EQ(e.text, "");
    EXPECT_EQ(e.caption, "valeur du parametre non specifie");
}

TEST(ScriptValues, StringsEventsAndMultiDimensionalNumbers) {
    ScriptFixture f;
    // A string value is kept verbatim, commas and spaces included.
    EXPECT_EQ(Value<stringobj>(kTypeString, "PolyFirst, x")->text, "PolyFirst, x");

    auto* ev = Value<eventobj>(kTypeEvent, "posrow( 3;16)");
    // Kind 2 is the song position/row event, the same one StartPosition checks for elsewhere.
    ASSERT_EQ(ev->event->Is(), 2);
    // Event texts cut short or unknown end with the event syntax's message.
    for (const char* text : {"posrow(3", "nothing", ""}) {
        FatalError e = FatalOf([&] { Value<eventobj>(kTypeEvent, text); });
        EXPECT_EQ(e.caption, "script error") << text;
        EXPECT_EQ(e.text, "Evenement non trouvé") << text;
    }
    std::string longNumber = "time(" + std::string(200, '1') + ")";
    // A time event whose number has 200 digits still parses, as kind 3.
    EXPECT_EQ(Value<eventobj>(kTypeEvent, longNumber.c_str())->event->Is(), 3);

    wListParam empty;
    for (TypeParam type : {kTypeString, kTypeEvent, kTypeGrid}) {
        // For these three types the same empty-value failure puts the message in the text and "BaD
        // TriiP!!" in the caption, the reverse of the colour's layout above.
        FatalError e = FatalOf([&] { wListParam::CreateParam(type)->Init(empty); });
        EXPECT_EQ(e.text, "valeur du parametre non specifie");
        EXPECT_EQ(e.caption, "BaD TriiP!!");
    }
}

TEST(ScriptValues, TwoNumbersSharingAnEventOnlyTheFirstSwitches) {
    ScriptFixture f;
    ASSERT_TRUE(f.Load("partie(time(0))\n"
                       "[time(0)|time(99)] Event ev { val=time(2)}\n"
                       "[time(0)|time(99)] Number a { val=1, event=ev, num=5}\n"
                       "[time(0)|time(99)] Number b { val=1, event=ev, num=6}\n"));
    // The frames cross the event's time of 2 s. Number a, declared first, takes its num 5 and
    // switches. Number b keeps its val 1 and never switches.
    for (float t : {0.5f, 1.f, 2.f, 3.f, 4.f}) f.Frame(t);
    auto* a = static_cast<wNumberObject*>(f.Parts()[0]->FindParam("a"));
    auto* b = static_cast<wNumberObject*>(f.Parts()[0]->FindParam("b"));
    EXPECT_TRUE(a->switched);
    EXPECT_EQ(a->value, 5.f);
    EXPECT_FALSE(b->switched);
    EXPECT_EQ(b->value, 1.f);
}

namespace {
// Compares node by node on both the u and v arrays. Grids that are not Ready, or whose counts
// differ, never match, so two unready grids compare unequal.
bool SameNodes(const wGrid& a, const wGrid& b) {
    if (!a.Ready() || !b.Ready() || a.Count() != b.Count()) return false;
    for (int k = 0; k < a.Count(); k++)
        if (a.u[k] != b.u[k] || a.v[k] != b.v[k]) return false;
    return true;
}
}

// Each keyword binds its numbers to the deformation's arguments in order, integers truncated.
TEST(ScriptGrids, KeywordsDriveTheirDeformations) {
    // Each case gives the parameter text, the type number the keyword must set, and a call that
    // replays the expected deformation. Integer arguments are truncated: in the boule case x=7.9
    // gives 7 and y=equ(2 neg) gives -2.
    struct Case {
        const char* params;
        int type;
        void (*expect)(wGrid&);
    } cases[] = {
        {"val=TWIRLy, Phase=2.5", 1, [](wGrid& g) { g.Twirl(2.5f); }},
        {"val=boule, Phase=3.5, x=7.9, y=equ(2 neg)", 2, [](wGrid& g) { g.Boule(7, -2, 3.5f); }},
        {"val=roto, Phase=1.5, Etir=0.75, tx=10.9, ty=3", 3, [](wGrid& g) { g.Rotozoom(1.5f, 0.75f, 10, 3); }},
        {"val=wobbler, Phase=4", 4, [](wGrid& g) { g.Wobbler(4.f); }},
        {"val=solxyz, Phase=0.25", 5, [](wGrid& g) { g.Sol(0.25f); }},
        {"val=Interf, Phase=1, Txx=100.5, Txy=20, Tyx=300, Tyy=40", 6,
         [](wGrid& g) { g.Interf(1.f, 100, 20, 300, 40); }},
        {"val=none", 0, [](wGrid&) {}},   // the nodes keep Init's zeros
    };
    for (const Case& c : cases) {
        ScriptFixture f;
        ASSERT_TRUE(f.Load(std::string("partie(time(0))\n[time(0)|time(99)] Grille g { ") + c.params + "}\n"));
        // The nodes are compared only after two frames, so they have been computed while the part
        // runs.
        f.Frame(0.5f);
        f.Frame(1.f);
        auto* g = static_cast<wGridObject*>(f.Parts()[0]->FindParam("g"));
        EXPECT_EQ(g->type, c.type) << c.params;
        wGrid want;
        // The reference grid has 16 nodes per side, and the script grid's nodes must equal it
        // exactly.
        want.Init(16);
        c.expect(want);
        EXPECT_TRUE(SameNodes(g->grid, want)) << c.params;
    }
}

TEST(ScriptGrids, MorphFollowsItsGridsFrameByFrame) {
    ScriptFixture f;
    // Grids a and b change each frame with t, through Phase t*3 and t*5. A morph with Coeff 0 must
    // equal a, and one with Coeff 1 must equal b.
    ASSERT_TRUE(f.Load("partie(time(0))\n"
                       "[time(0)|time(99)] Grille a { val=roto, Phase=equ(t 3 *), Etir=1, tx=0, ty=0}\n"
                       "[time(0)|time(99)] Grille b { val=twirl, Phase=equ(t 5 *)}\n"
                       "[time(0)|time(99)] Grille m0 { val=Morph, Grille1=a, Grille2=b, Coeff=0}\n"
                       "[time(0)|time(99)] Grille m1 { val=morph, Grille1=a, Grille2=b, Coeff=1}\n"));
    wDemoPartie* part = f.Parts()[0];
    auto grid = [&](const char* n) -> wGrid& { return static_cast<wGridObject*>(part->FindParam(n))->grid; };
    for (float t : {0.5f, 1.f, 1.7f}) {
        f.Frame(t);
        EXPECT_TRUE(SameNodes(grid("m0"), grid("a"))) << t;
        EXPECT_TRUE(SameNodes(grid("m1"), grid("b"))) << t;
    }
    // This check shows that a and b really differ, so the matches above are not trivial.
    EXPECT_FALSE(SameNodes(grid("a"), grid("b")));
}

TEST(ScriptGrids, Failures) {
    struct { const char* decl; const char* text; const char* caption; } cases[] = {
        {"Grille g { val=spiral}", "spiral", "Type de grille non défini"},
        {"Grille g { val=roto, Phase=1, Etir=1, tx=0}", "ty", "Le paramètre manque"},
        {"Grille g { val=morph, Grille1=a, Grille2=a, Coeff=1}", "a", "L'objet n'est pas du bon type"},
        // A created value sees only "val": any keyword but "None" misses its numbers.
        {"EffetGrille e { Texture=taille(256;256), Grille=twirl}", "Phase", "Le paramètre manque"},
        {"EffetGrille e { Texture=taille(256;256), Grille=Morph}", "Grille1", "Le paramètre manque"},
    };
    for (const auto& c : cases) {
        ScriptFixture f;
        FatalError e = FatalOf([&] {
            // Every declaration follows a Number named a. The morph case therefore names an object
            // of the wrong type, and the error text is the word that failed.
            f.Load(std::string("partie(time(0))\n[time(0)|time(9)] Number a { val=1}\n[time(0)|time(9)] ") + c.decl +
                   "\n");
        });
        EXPECT_EQ(e.text, c.text) << c.decl;
        EXPECT_EQ(e.caption, c.caption) << c.decl;
    }
    ScriptFixture f;
    // Grille=None needs no further numbers, so the grid effect loads.
    EXPECT_TRUE(f.Load("partie(time(0))\n[time(0)|time(9)] EffetGrille e { Texture=taille(256;256), Grille=None}\n"));
}

// Numbers 2d and 3d read "X;Y" and "X;Y;Z", each component a decimal number as C reads a float.
// Any other text plays with zeros, and one line on standard output names it and the form.
TEST(ScriptValues, MultiDimensionalNumbers) {
    ScriptFixture f;
    // Each case lists the text, the expected components, and whether a line is printed. When text
    // is refused, every component is 0.
    struct Case { const char* text; float x, y, z; bool complains; } twos[] = {
        {"3;4", 3, 4, 0, false},           {" 2.5 ;\t0.125 ", 2.5f, 0.125f, 0, false},
        {"-5;3", -5, 3, 0, false},         {"1e-3;2", 0.001f, 2, 0, false},
        {"+1E3;-.5", 1000, -0.5f, 0, false}, {"0.1;007", 0.1f, 7, 0, false},
        {"-0;5.", -0.0f, 5, 0, false},     {"1e39;-1e39", INFINITY, -INFINITY, 0, false},
        {"m2", 0, 0, 0, true},             {"0", 0, 0, 0, true},        {"3", 0, 0, 0, true},
        {"", 0, 0, 0, true},               {"3;", 0, 0, 0, true},       {";4", 0, 0, 0, true},
        {"3 4", 0, 0, 0, true},            {"3;4x", 0, 0, 0, true},     {"1.2.3;4", 0, 0, 0, true},
        {"equ(1);2", 0, 0, 0, true},       {"inf;nan", 0, 0, 0, true},  {"0x10;1", 0, 0, 0, true},
        {"- 3;4", 0, 0, 0, true},          {"1;2;3", 0, 0, 0, true},   // a 3d text is no 2d one
    };
    for (const Case& c : twos) {
        wNumber2dObject* n = nullptr;
        const std::string printed = WarningsOf([&] { n = Value<wNumber2dObject>(kTypeNumber2d, c.text); });
        // In these cases 1e39 overflows float to ±infinity, while "inf;nan" and hex text are
        // refused.
        EXPECT_EQ(n->x, c.x) << c.text;
        EXPECT_EQ(n->y, c.y) << c.text;
        // EXPECT_EQ sees -0 and 0 as equal, so the sign bit is compared on its own for the "-0;5."
        // case.
        EXPECT_EQ(std::signbit(n->x), std::signbit(c.x)) << c.text;
        // The printed line names the expected form and the text exactly, followed by one newline;
        // accepted text prints nothing.
        EXPECT_EQ(printed, c.complains ? "valeur X;Y attendue, composantes a 0: " + std::string(c.text) + "\n" : "")
            << c.text;
    }
    Case threes[] = {
        {"1;2.75;-3", 1, 2.75f, -3, false}, {" 1e2 ; 0 ;\t+4 ", 100, 0, 4, false},
        {"1;2", 0, 0, 0, true},             {"1;2;3;4", 0, 0, 0, true}, {"1;2;z", 0, 0, 0, true},
        {"n3", 0, 0, 0, true},
    };
    for (const Case& c : threes) {
        wNumber3dObject* n = nullptr;
        // Like the 2d reader, the 3d reader wants exactly three parts, so two or four parts are
        // refused with zeros.
        const std::string printed = WarningsOf([&] { n = Value<wNumber3dObject>(kTypeNumber3d, c.text); });
        EXPECT_EQ(n->x, c.x) << c.text;
        EXPECT_EQ(n->y, c.y) << c.text;
        EXPECT_EQ(n->z, c.z) << c.text;
        EXPECT_EQ(printed, c.complains ? "valeur X;Y;Z attendue, composantes a 0: " + std::string(c.text) + "\n" : "")
            << c.text;
    }
    // A declaration without a value holds zeros and says nothing.
    wListParam none;
    // Init with an empty list gives the value no text. It keeps its zeros and prints nothing,
    // unlike the colour, string, event and grid types, which fail.
    auto* zero = static_cast<wNumber3dObject*>(wListParam::CreateParam(kTypeNumber3d));
    EXPECT_EQ(WarningsOf([&] { zero->Init(none); }), "");
    EXPECT_EQ(zero->x, 0.f);
    EXPECT_EQ(zero->z, 0.f);
}
