/*
 * Turns a fuzzer's bytes into a well-formed script text, the spline files it names and the times
 * to play it at. Choices hands the bytes out as bounded picks and returns 0 once they run out;
 * Builder spends them. Build writes one to four parts, each a start line followed by object lines,
 * then 24 evenly spaced times over the parts' span. Declare writes one object line, but first
 * declares, through Ensure and the value helpers, the objects its parameters refer to, so a
 * declared name's line comes before the lines using it. The names declared so far, per kind, live
 * in the current part and are reset with each part; spline files gather in the output.
 */
#include "script_builder.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "script_grammar.h"

using grammar::Kind;
using grammar::Param;

namespace {

// The fuzzer's bytes as a stream of choices; 0 once they run out.
class Choices {
public:
    Choices(const uint8_t* d, size_t n) : data(d), size(n) {}
    // Takes a byte only when k > 1: Below(6) with byte 200 gives 2, and after the last byte every
    // call gives 0, so exhausted input picks a list's first entry. OneIn(8) holds for bytes 7, 15,
    // ..., 255, which is 32 of the 256.
    unsigned Below(unsigned k) { return k <= 1 ? 0 : Byte() % k; }
    // Rare branches take the last value, so exhausted input never takes them.
    bool OneIn(unsigned k) { return Below(k) == k - 1; }
    // For the forms that end the load with a fatal error: a script holds dozens of values, and
    // most scripts must load whole for the fuzzer to reach the frames.
    bool Rarely() { return OneIn(32); }
    bool Exhausted() const { return at >= size; }
    // Returns the type of v[0], a reference into v, so a pick from a temporary list must be used
    // within the same statement, as every such call here does.
    template <class V>
    auto Pick(const V& v) -> decltype(v[0]) {
        return v[Below(unsigned(v.size()))];
    }

private:
    // at stops at size, so reading past the end costs nothing and yields 0.
    unsigned Byte() { return at < size ? data[at++] : 0; }
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// Build adds 1 to Below(kMaxParts), so a script has 1 to 4 parts.
const int kMaxParts = 4;
// Bounds that keep a script's frames well inside the fuzzer's time limit per input under the
// sanitizers: about six full-frame effects in the part that plays.
const int kMaxObjectsPerPart = 6;
const int kMaxLinesPerPart = 16;   // prerequisites included
const int kMaxDepth = 6;           // prerequisites of prerequisites
const int kMaxSplineFiles = 2;
// The number of evenly spaced play times Build returns, before the optional late one.
const int kFrames = 24;

const std::vector<const char*> kPlainNumbers = {"1", "0", "2", "3", "5", "8", "16", "64", "100", "128", "256",
                                                "512", "0.5", "1.5"};
// atof reads these too: nothing, words, signs that stop the word, exponents, overflow.
const std::vector<const char*> kOddNumbers = {"0", "", "abc", "-1", "1e9", "3e38", "1e39", "1e-30", "2.5e-3",
                                              "99999999999", "65536", "4294967296", "nan", "inf", "33", "1000"};
const std::vector<const char*> kFormulaNumbers = {"1", "0", "2", "0.5", "100", "3", "0.001",
                                                  "1000000000000000000000000000000",
                                                  "1000000000000000000000000000000000000000000"};
// Formulas that give NaN or infinity at some or every time.
const std::vector<const char*> kWildFormulas = {"0 0 /", "1 neg ln", "0 ln", "t 0 /", "1000 exp",
                                                "1000 exp 1000 exp -", "1000 exp 0 *", "t 1000 * exp",
                                                "t neg ln", "t 100 * sin 0 /"};
const std::vector<const char*> kSizes = {"256", "512", "16", "1", "0", "64", "2048", "257", "513", "24", ""};
const std::vector<const char*> kColourParts = {"0", "255", "128", "256", "300", "-1", "", " 7 "};
const std::vector<const char*> kOddColours = {"rgb(1;2", "rgb(", "RGB(1;2;3)", "red", ""};
const std::vector<const char*> kOddImages = {"|gfx\\missing.tga", "|script.wsc", "|gfx\\nothing.jpg", "|gfx",
                                             "|gfx\\tex256.tga trailing"};
const std::vector<const char*> kOddSurfaces = {"window", "taille(3)", "rien", "taille(;)", "file()"};
const std::vector<const char*> kEventTimes = {"1", "0", "2", "3", "5", "100", "-1", "2.5", "99999999999"};
// Components of a Number2d or Number3d value: decimal numbers. The odd texts are mostly no value
// of the form (they play with zeros and a line on standard output); the signed ones are read.
const std::vector<const char*> kComponents = {"0", "1", "3", "10", "256", "1e9", "0.5", "3e38"};
const std::vector<const char*> kOdd2d = {"", "1", "1;", ";2", "1;2;3", "nan;inf", "equ(t);1", "-3;4", " 3 ; 4 "};
const std::vector<const char*> kOdd3d = {"", "1;2", "1;2;", "-1;0;0", "1;2;3;4", " 1 ; 2 ; 3 "};

// Case-insensitive test that text starts with word: IsPrefix("taille", "TAILLE(3)") holds, and an
// empty word is a prefix of any text.
bool IsPrefix(const char* word, const std::string& text) {
    for (size_t i = 0; word[i]; i++)
        if (i >= text.size() || std::tolower((unsigned char)word[i]) != std::tolower((unsigned char)text[i]))
            return false;
    return true;
}

// Holds the output and the current part while Build runs; one Builder makes one script, since
// counter and the output are never reset.
class Builder {
public:
    Builder(const uint8_t* data, size_t size, const std::string& folder) : c(data, size), folder(folder) {}

    BuiltScript Build() {
        int parts = 1 + int(c.Below(kMaxParts));
        float start = 0;
        // The first part is always written; later ones only while bytes remain.
        for (int p = 0; p < parts && (p == 0 || !c.Exhausted()); p++) {
            // Each later part starts 2, 1, 3, 0 or 5 after the one before; with no bytes left the
            // pick is the first entry, 2.
            if (p > 0) start += float(c.Pick(std::vector<int>{2, 1, 3, 0, 5}));
            // A fresh part forgets the previous part's names, but seeds t and default so that
            // Shared and Ensure may pick them without a declaration line.
            part = Part();
            part.names[Kind::Number] = {"t"};
            part.names[Kind::Surface32] = {"default"};
            std::string startEvent = "time(" + std::to_string(int(start)) + ")";
            if (p > 0 && c.OneIn(8)) startEvent = "posrow(0;0)";
            // One closing bracket more than startEvent holds is appended, so the line word
            // supplies the opening one.
            out.text += Variant(grammar::LineWords()[0]) + startEvent + ")\n";
            int objects = 1 + int(c.Below(kMaxObjectsPerPart));
            // A 3D scene needs a movement, renderings and a tree of objects first: it gets a share
            // of its own among the 28 keywords.
            for (int o = 0; o < objects && Room() && (o == 0 || !c.Exhausted()); o++)
                Declare(c.OneIn(6) ? std::string("Scene3d") : std::string(c.Pick(grammar::Keywords())));
            // Lines are written in the order Declare pushed them, which puts prerequisites before
            // the objects naming them.
            for (const std::string& line : part.lines) out.text += line + "\n";
            if (c.OneIn(8)) out.text += "; a comment, then an empty line\n\n";
        }
        // With one part, start stays 0 and span is 4, so the times run 0.01, about 0.184, and so
        // on up to 4.01.
        const float span = start + 4.0f;
        for (int k = 0; k < kFrames; k++) out.times.push_back(0.01f + span * float(k) / float(kFrames - 1));
        // In one script of four, a 25th time past the span is added.
        if (c.OneIn(4)) out.times.push_back(1000.0f);
        return out;
    }

private:
    struct Part {
        std::vector<std::string> lines;
        std::map<Kind, std::vector<std::string>> names;
    };

    // Counts the lines pushed so far in this part; the check comes before a declaration's
    // prerequisites are pushed, so a part may end a few lines past the bound.
    bool Room() const { return int(part.lines.size()) < kMaxLinesPerPart; }

    // ---- Declarations -------------------------------------------------------------------------

    // Declares one object (after the prerequisites its values need) and returns its name.
    std::string Declare(const std::string& keyword) {
        // depth counts nested Declare calls and is checked against kMaxDepth before any
        // prerequisite is declared; it is restored at the end.
        depth++;
        std::vector<std::string> params;
        Kind declares = Kind::Number;
        // Only value kinds are recorded as names that others can refer to; Scene3d, Layer and the
        // fixed classes are not.
        bool isValue = true;
        if (keyword == "Number") {
            Add(params, "val", NumberText(false));
            if (c.OneIn(3)) {
                Add(params, "event", EventValue());
                Add(params, "num", NumberValue());
            }
        } else if (keyword == "Number2d") {
            declares = Kind::Number2d;
            Add(params, "val", TwoD());
        } else if (keyword == "Number3d") {
            declares = Kind::Number3d;
            Add(params, "val", c.OneIn(8) ? std::string(c.Pick(kOdd3d)) : Joined(kComponents, 3));
        } else if (keyword == "Surface32") {
            declares = Kind::Surface32;
            Surface32(params);
        } else if (keyword == "Surface8") {
            declares = Kind::Surface8;
            Add(params, "val", Surface8Text());
        } else if (keyword == "Color") {
            declares = Kind::Color;
            Add(params, "val", ColourText());
        } else if (keyword == "Event") {
            declares = Kind::Event;
            Add(params, "val", EventText());
        } else if (keyword == "Grille") {
            declares = Kind::Grid;
            const grammar::Choice& g = c.Pick(grammar::GridTypes());
            Add(params, "val", Variant(g.word));
            AddAll(params, g.params);
        } else if (keyword == "Mvt") {
            declares = Kind::Mvt;
            AddAll(params, FixedParams(keyword));
        } else if (keyword == "rendu") {
            declares = Kind::Rendu;
            Rendu(params);
        } else if (keyword == "Object3d") {
            declares = Kind::Object3d;
            Object3d(params);
        } else if (keyword == "Scene3d") {
            isValue = false;
            // A few nodes first, so that the scene's object often has children.
            for (unsigned n = c.Below(4); n > 0 && depth < kMaxDepth && Room(); n--) Declare("Object3d");
            AddAll(params, FixedParams(keyword));
        } else if (keyword == "Layer") {
            isValue = false;
            Layer(params);
        } else {
            isValue = false;
            AddAll(params, FixedParams(keyword));
        }
        // Common parameters: numbers in one object of six, other kinds in one of four each.
        for (const Param& p : grammar::CommonParams())
            if (c.OneIn(p.kind == Kind::Number ? 6 : 4)) Add(params, p.name, Value(p));
        if (c.OneIn(12)) Add(params, "ignored", "1");   // a parameter no class reads

        // Names are o0, o1 and so on in declaration order across all parts, since counter is never
        // reset.
        std::string name = "o" + std::to_string(counter++);
        // Reuse happens only when the part already has a name of this kind.
        if (c.OneIn(24) && !part.names[declares].empty()) name = c.Pick(part.names[declares]);   // twice
        const std::string start = StartEvent();
        const std::string end = EndEvent();
        const std::string word = Variant(keyword);
        // A Number with start time(0), end time(100) and one parameter reads [time(0)|time(100)]
        // Number o3 { val=1}.
        std::string line = "[" + start + "|" + end + "] " + word + " " + name + " {";
        for (size_t i = 0; i < params.size(); i++) line += (i ? ", " : " ") + params[i];
        // One line in 16 ends with a trailing comma before the brace.
        line += c.OneIn(16) ? ",}" : "}";
        part.lines.push_back(line);
        if (isValue) part.names[declares].push_back(name);
        depth--;
        return name;
    }

    // An unknown keyword gets the static empty list, so the reference returned stays valid either
    // way.
    static const std::vector<Param>& FixedParams(const std::string& keyword) {
        for (const grammar::Fixed& f : grammar::FixedClasses())
            if (keyword == f.keyword) return f.params;
        static const std::vector<Param> none;
        return none;
    }

    void Surface32(std::vector<std::string>& params) {
        // Case 0 and most of the last case name an image file, case 1 a size and case 2 a window
        // with its parameters; the odd surface texts come only in the last case, and rarely.
        switch (c.Below(4)) {
        case 0: Add(params, "val", "file(" + Image() + ")"); break;
        case 1: Add(params, "val", Size()); break;
        case 2:
            Add(params, "val", "window");
            AddAll(params, grammar::WindowParams());
            break;
        default: Add(params, "val", c.Rarely() ? c.Pick(kOddSurfaces) : "file(" + Image() + ")"); break;
        }
        if (c.OneIn(3)) Add(params, "setcolor", "1");
    }

    void Rendu(std::vector<std::string>& params) {
        Add(params, "type", c.Rarely() ? "none" : Variant(grammar::RenduKinds()[0]));
        if (!c.OneIn(5)) {
            const grammar::Choice& t = c.Pick(grammar::RenderTypes());
            Add(params, "typerendu", t.word);
            // AddMatching takes the parameters of t itself and of any type whose word is a prefix
            // of t's.
            AddMatching(params, grammar::RenderTypes(), t.word);
        }
        const bool colours = c.OneIn(2);
        const bool lone = c.Rarely();
        for (const grammar::Setting& s : grammar::RenduSettings()) {
            bool colourSetting = std::string(s.name) == "TypeColor" || std::string(s.name) == "CalcColor";
            // TypeColor and CalcColor go together; one alone is an error the loader reports.
            bool take = colourSetting ? (colours || (lone && s.name[0] == 'C')) : c.OneIn(2);
            if (take) Add(params, s.name, c.Pick(s.words));
        }
        if (c.OneIn(3)) {
            const grammar::Choice& d = c.Pick(grammar::Deformations());
            Add(params, "DeformPos", d.word);
            AddAll(params, d.params);
        }
        if (c.OneIn(3)) Add(params, "color", Value({"color", Kind::Color}));
    }

    void Object3d(std::vector<std::string>& params) {
        // Ensure runs first, so a new Mvt's line is pushed before this object's.
        Add(params, "Mvt", Ensure(Kind::Mvt));
        const grammar::Choice& t = c.Pick(grammar::Object3dTypes());
        // One type in eight gets a case variant with x appended; IsPrefix ignores case, so
        // AddMatching still gives the base type's parameters.
        std::string type = c.OneIn(8) ? Variant(t.word) + "x" : std::string(t.word);
        Add(params, "type", type);
        AddMatching(params, grammar::Object3dTypes(), type);
        // This object's own name is recorded only after its line, so pere names an earlier object.
        if (!part.names[Kind::Object3d].empty() && c.OneIn(2))
            Add(params, "pere", c.Pick(part.names[Kind::Object3d]));
    }

    void Layer(std::vector<std::string>& params) {
        const grammar::Choice& m = c.Pick(grammar::LayerModes());
        std::string mode = m.word;
        // One mode in eight is altered: a suffix, a formula, or the mode inside equ(.
        if (c.OneIn(8)) mode = c.Pick(std::vector<std::string>{mode + ".7", "equ(1 neg)", "equ(" + mode + ")"});
        Add(params, "Mode", mode);
        AddAll(params, m.params);
        Add(params, "x", Value({"x", Kind::Number, false, "0"}));
        Add(params, "y", Value({"y", Kind::Number, false, "0"}));
        Add(params, "Source", Value({"Source", Kind::Surface32}));
    }

    // The parameters of every choice whose word begins the value (as the classes test them).
    void AddMatching(std::vector<std::string>& params, const std::vector<grammar::Choice>& choices,
                     const std::string& value) {
        for (const grammar::Choice& ch : choices)
            if (IsPrefix(ch.word, value)) AddAll(params, ch.params);
    }

    // Optional parameters are given half the time; a name already given is not repeated.
    void AddAll(std::vector<std::string>& params, const std::vector<Param>& list) {
        for (const Param& p : list) {
            if (p.optional && !c.OneIn(2)) continue;
            if (!Has(params, p.name)) Add(params, p.name, Value(p));
        }
    }

    // Compares the text before the first = with name, so val=1 matches val but not value.
    static bool Has(const std::vector<std::string>& params, const char* name) {
        for (const std::string& p : params)
            if (p.compare(0, p.find('='), name) == 0) return true;
        return false;
    }

    static void Add(std::vector<std::string>& params, const std::string& name, const std::string& value) {
        params.push_back(name + "=" + value);
    }

    // A declared object of the kind, or a new one declared first.
    std::string Ensure(Kind kind) {
        std::vector<std::string>& names = part.names[kind];
        // An existing name is reused about two times in three, and always once depth or room runs
        // out; a new declaration is made otherwise.
        if (!names.empty() && (!c.OneIn(3) || depth >= kMaxDepth || !Room())) return c.Pick(names);
        // With nothing to reuse and no room, the value names an object that is never declared.
        if (depth >= kMaxDepth || !Room()) return "absent";
        static const std::map<Kind, const char*> kKeyword = {
            {Kind::Mvt, "Mvt"}, {Kind::Rendu, "rendu"}, {Kind::Object3d, "Object3d"}, {Kind::Grid, "Grille"},
            {Kind::Number, "Number"}, {Kind::Number2d, "Number2d"}, {Kind::Surface32, "Surface32"},
            {Kind::Surface8, "Surface8"}, {Kind::Color, "Color"}, {Kind::Event, "Event"},
        };
        return Declare(kKeyword.at(kind));
    }

    // A declared object of the kind when the part has one.
    bool Shared(Kind kind, std::string& name) {
        const std::vector<std::string>& names = part.names[kind];
        if (names.empty()) return false;
        name = c.Pick(names);
        return true;
    }

    // ---- Values -------------------------------------------------------------------------------

    std::string Value(const Param& p) {
        // Images are mostly the ones an effect is made for (the voxel maps, a 256x256 texture).
        if (p.usual && !c.OneIn(p.kind == Kind::Surface32 ? 8 : 2)) return p.usual;
        // Reached when there is no usual value or it was passed over: one time in eight for a
        // 32-bit surface, half the time for other kinds.
        switch (p.kind) {
        case Kind::Number: return NumberValue();
        // Below(3) == 1 gives a declared or new Number2d one time in three, a literal otherwise.
        case Kind::Number2d: return c.Below(3) == 1 ? Ensure(Kind::Number2d) : TwoD();
        case Kind::Number3d: return Ensure(Kind::Number3d);
        case Kind::Surface32: return Surface32Value();
        case Kind::Surface8: return Surface8Value();
        case Kind::Color: return ColourValue();
        case Kind::Grid: return GridValue();
        case Kind::Event: return EventValue();
        case Kind::Mvt:
        case Kind::Rendu:
        case Kind::Object3d: return Ensure(p.kind);
        }
        return "";
    }

    std::string NumberValue() {
        std::string shared;
        // Case 1 may give t or another declared number and case 2 a new Number line; four cases in
        // six give text.
        switch (c.Below(6)) {
        case 1: return Shared(Kind::Number, shared) ? shared : NumberText(true);
        case 2: return depth < kMaxDepth && Room() ? Declare("Number") : NumberText(true);
        default: return NumberText(true);
        }
    }

    // A number's value text. canRefer: the declared number "t" may stand for it.
    std::string NumberText(bool canRefer) {
        // canRefer is false for a Number's own val, so case 7 gives t only for other values.
        switch (c.Below(10)) {
        case 0:
        case 1: return c.Pick(kPlainNumbers);
        case 2:
        case 3: {
            // Variant is called in its own statement before Formula: the order of evaluating the
            // operands of + is unspecified, and a fixed order keeps the same bytes giving the same
            // script.
            const std::string equ = Variant("equ(");
            return equ + Formula(0) + ")";
        }
        case 4: return c.Pick(std::vector<const char*>{"mousex", "mousey", "spline", "MOUSEX", "mousey2"});
        case 5: {
            const std::string bezier = Variant(c.Below(2) ? "beziery(" : "bezierx(");
            return bezier + SplineFile() + ")";
        }
        case 6: return "equ(" + std::string(c.Pick(kWildFormulas)) + ")";
        case 7: return canRefer ? "t" : c.Pick(kPlainNumbers);
        case 8: return c.OneIn(8) ? "equ(" + Formula(0) : c.Pick(kOddNumbers);   // no closing bracket
        default: return c.Pick(kOddNumbers);
        }
    }

    // A postfix formula over every token; well formed, though its value may be anything.
    std::string Formula(int level) {
        // Every call at level 4 is a leaf, so at most four levels of operators nest; below that a
        // leaf comes one time in three.
        if (level >= 4 || c.Below(3) == 0) {
            switch (c.Below(4)) {
            case 0: return "t";
            case 1: return c.Pick(kFormulaNumbers);
            default: return c.Pick(grammar::FormulaLeaves());
            }
        }
        switch (c.Below(3)) {
        case 0: {
            const std::string left = Formula(level + 1);
            const std::string right = Formula(level + 1);
            // Postfix order: both operands, then the operator.
            return left + " " + right + " " + c.Pick(grammar::FormulaOperators());
        }
        case 1: {
            const std::string operand = Formula(level + 1);
            return operand + " " + c.Pick(grammar::FormulaFunctions());
        }
        default: return c.Pick(kWildFormulas);
        }
    }

    std::string SplineFile() {
        // A path in the folder that no file is written for.
        if (c.Rarely()) return folder + "/absent.spl";
        // Once two files exist every reference reuses one; before that, half the time.
        if (!out.files.empty() && (out.files.size() >= size_t(kMaxSplineFiles) || c.Below(2)))
            return c.Pick(out.files).path;
        BuiltScript::File f{folder + "/s" + std::to_string(out.files.size()) + ".spl", ""};
        const std::vector<const char*> coords = {"0", "10", "100", "-50", "99999", "", "256"};
        const std::vector<const char*> steps = {"1", "0.5", "0", "2", "-1", "nan"};
        float time = 0;
        // One to six keys; each time is the running sum of the steps, so steps 1 then 0.5 write
        // 1.000000: then 1.500000:, each followed by six coordinates.
        for (int k = 0, keys = 1 + int(c.Below(6)); k < keys; k++) {
            if (c.OneIn(4)) f.text += c.Pick(std::vector<const char*>{"; a comment", "SC 1 1", "", "1:2:3"}) + std::string("\n");
            const char* step = c.Pick(steps);
            time += float(std::atof(step));
            f.text += (std::string(step) == "nan" ? std::string("nan") : std::to_string(time)) + ":";
            for (int i = 0; i < 6; i++) f.text += std::string(c.Pick(coords)) + ":";
            f.text += "\n";
        }
        if (c.OneIn(2)) f.text += "Zelk\n1:2:3:4:5:6:7:\n";
        out.files.push_back(f);
        return f.path;
    }

    std::string Surface32Value() {
        std::string shared;
        switch (c.Below(6)) {
        case 0: return "file(" + Image() + ")";
        case 1: return Size();
        case 2: return Shared(Kind::Surface32, shared) ? shared : "default";
        case 3: return "default";
        case 4: return depth < kMaxDepth && Room() ? Declare("Surface32") : "default";
        default: return c.Rarely() ? c.Pick(kOddSurfaces) : "file(" + Image() + ")";
        }
    }

    std::string Surface8Value() {
        std::string shared;
        if (c.Below(3) == 2 && Shared(Kind::Surface8, shared)) return shared;
        return Surface8Text();
    }

    std::string Surface8Text() {
        switch (c.Below(4)) {
        case 0: return "taille(512;256)";
        case 1: return Size();
        case 2: return "file(" + Image() + ")";
        default: return c.Rarely() ? c.Pick(kOddSurfaces) : "taille(0;0)";
        }
    }

    std::string Size() {
        // Rarely consumes a byte and OneIn(4) another only if it held, so this comes about once in
        // 128 sizes.
        if (c.Rarely() && c.OneIn(4)) return "taille(100000;100000)";   // past the surfaces' limit
        // Separate statements fix the order in which the bytes are read.
        const std::string taille = Variant("taille(");
        const std::string width = c.Pick(kSizes);
        return taille + width + ";" + c.Pick(kSizes) + ")";
    }

    std::string Image() {
        if (c.Rarely()) return c.Pick(kOddImages);
        return c.Pick(grammar::StagedImages());
    }

    std::string ColourValue() {
        std::string shared;
        if (c.Below(3) == 1 && Shared(Kind::Color, shared)) return shared;
        return ColourText();
    }

    std::string ColourText() {
        switch (c.Below(4)) {
        case 0:
        case 1: {
            const std::string rgb = Variant(grammar::ColourWords()[0]);
            return rgb + Joined(kPlainNumbers, 3) + ")";
        }
        case 2: return grammar::ColourWords()[0] + Joined(kColourParts, 3) + ")";
        default: return c.Rarely() ? c.Pick(kOddColours) : "rgb(0;0;0)";
        }
    }

    std::string GridValue() {
        if (c.Rarely()) return "twirl";   // made from its text alone: its Phase is missing
        if (c.Below(3) == 2) return Variant("None");
        return Ensure(Kind::Grid);
    }

    std::string EventValue() {
        std::string shared;
        if (c.Below(4) == 3 && Shared(Kind::Event, shared)) return shared;
        return EventText();
    }

    std::string EventText() {
        switch (c.Below(5)) {
        case 0: return "time(" + std::string(c.Pick(kEventTimes)) + ")";
        case 1: return "posrow(0;0)";
        case 2: return "posrow(" + Joined(kEventTimes, 2) + ")";
        case 3: return std::string("zik(") + c.Pick(std::vector<const char*>{"1", "1f", "FF", "0", "a"}) + ")";
        default: return Variant("time(") + "0)";
        }
    }

    std::string TwoD() {
        if (c.OneIn(8)) return c.Pick(kOdd2d);
        return Joined(kComponents, 2);
    }

    // count picks from the list, taken in order, between semicolons.
    std::string Joined(const std::vector<const char*>& list, int count) {
        // With picks of index 0 and 1, Joined(kComponents, 2) gives 0;1.
        std::string text = c.Pick(list);
        for (int i = 1; i < count; i++) text += std::string(";") + c.Pick(list);
        return text;
    }

    // Events of an object line: mostly from the part's start to past its end.
    std::string StartEvent() {
        // time(0) in two cases of six.
        switch (c.Below(6)) {
        case 0:
        case 1: return "time(0)";
        case 2: return "time(1)";
        case 3: return "time(" + std::string(c.Pick(kEventTimes)) + ")";
        case 4: return "posrow(0;0)";
        default: return EventText();
        }
    }

    std::string EndEvent() {
        switch (c.Below(5)) {
        case 0:
        case 1: return "time(100)";
        case 2: return "time(" + std::string(c.Pick(kEventTimes)) + ")";
        case 3: return "time(1000)";
        default: return EventText();
        }
    }

    // Keywords are matched without regard to case, as prefixes.
    std::string Variant(const std::string& word) {
        std::string w = word;
        // Upper case one time in 16, lower case one in 16, the word as given otherwise, and always
        // as given with no bytes left.
        switch (c.Below(16)) {
        case 15:
            for (char& ch : w) ch = char(std::toupper((unsigned char)ch));
            break;
        case 14:
            for (char& ch : w) ch = char(std::tolower((unsigned char)ch));
            break;
        default: break;
        }
        return w;
    }

    Choices c;
    std::string folder;
    BuiltScript out;
    Part part;
    int counter = 0;
    int depth = 0;
};

}

// A temporary Builder reads the bytes once; the same bytes and folder give the same script.
BuiltScript BuildScript(const uint8_t* data, size_t size, const std::string& folder) {
    return Builder(data, size, folder).Build();
}
