// The script loader: parts, object declarations, events and parameter lists.
#include <optional>
#include <string>

#include "script/wdemoobject.h"
#include "script/wdemopartie.h"
#include "script/wdemoscript.h"
#include "script/wglbscript.h"
#include "script/wlinesource.h"
#include "script/wlistparam.h"
#include "script/wloadingscreen.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "script/wdeclarationhints.h"
#include "script/wreaders.h"
#include "script/wreadevent.h"
#include "script/wsplinefiles.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

namespace {
// Editors may put a UTF-8 byte-order mark before the first line; it is no part of the text.
const char* const kByteOrderMark = "\xef\xbb\xbf";

// The text of a line from its first character after the blanks, and after the byte-order mark
// that editors may put before the first line.
const char* LineText(const std::string& line, long long number) {
    const char* p = line.c_str();
    if (number == 1 && line.compare(0, 3, kByteOrderMark) == 0) p += 3;
    SkipSpace(p);
    return p;
}

// Blanks alone, or a comment: the lines the loader skips on purpose.
bool IsBlankOrComment(const char* p) { return !*p || *p == ';' || (p[0] == '/' && p[1] == '/'); }

// Without a part there is nowhere to put the object at p. A line ignored before it was most
// likely meant as the part (a "partie(" misspelt): the message names that line.
[[noreturn]] void NoPart(const char* p, const wWherePlace& ignored, long long object) {
    wWhereAt at(ignored);
    std::optional<wWhereNote> note;
    if (!ignored.Empty())
        note.emplace("no part starts before the object on line " + std::to_string(object) +
                     ": this line is no part line (a part line begins with \"partie(\")");
    wErreur(p, "Objet declare avant la premiere partie");
}
}

bool wDemoScript::Load(wLineSource& buf, wLoadingScreen& screen) {
    std::string line;
    long long nbl = 0;
    declarations.Clear();
    timeline.Clear();
    // What the lines make is counted every so many lines: a script of millions of objects meets
    // the memory bound with its line named, before the machine runs out.
    wHeapGrowth growth(objectsMemory, "wDemoScript");
    const long long kCountEvery = 256;
    while (buf.GetLine(line)) {
        nbl++;
        declarations.AddLine(long(nbl), LineText(line, nbl));
        if (nbl % kCountEvery == 0) growth.Count();
    }
    buf.Rewind();
    // A clean context: a part or object left there by another script is not this script's.
    glb = wGlbScript();
    glb.script = this;
    const wSplineFiles splines;   // a spline file that many numbers name is read once
    long long nbl2 = 0;
    bool warnedJoined = false;
    // The last line ignored before the first part: an object with no part to join was most
    // likely meant to follow it.
    wWherePlace ignoredBeforePart;
    while (buf.GetLine(line)) {
        nbl2++;
        screen.Progress(nbl2, nbl);
        // Escape or a closed window, read as the screen was shown: the program ends, and the
        // rest of the script is not read.
        if (screen.quit) return false;
        const char* p = LineText(line, nbl2);
        wWhereLine where(fileName.c_str(), long(nbl2), line.c_str(), buf.LastLineCut());
        if (nbl2 % kCountEvery == 0) growth.Count();
        if (buf.LastLineJoined() && !warnedJoined) {
            warnedJoined = true;
            ScriptWarning("carriage returns without a line feed do not end lines: the lines they separate are read "
                          "as this one line (save the file with LF or CR LF line ends)");
        }
        if (const long nul = buf.LastLineNul(); nul >= 0)
            ScriptWarning(nul == 0 ? std::string("this line begins with a NUL byte (\\x00): it reads as an empty line and "
                                                 "is ignored")
                                   : "a NUL byte (\\x00) ends this line after " + std::to_string(nul) +
                                         " characters: the rest of it is not read");
        if (!MotCle(p, "partie(")) {
            if (buf.LastLineCut()) ScriptWarning("what this part line holds past that point is not read");
            auto* part = new wDemoPartie;
            parties.AddLast(part);
            glb.partie = part;
            p += 7;
            part->debut = ReadEvent(p).release();
            timeline.Part(part->debut);
            part->AddFirst(default_);
            part->AddFirst(t);
        } else if (*p != '[' && !IsBlankOrComment(p)) {
            ScriptWarning("this line is neither blank, a comment (\";\" or \"//\"), a part (\"partie(\") nor an "
                          "object (\"[\"): it is ignored: " + WhereLine());
            if (!glb.partie) ignoredBeforePart = wWherePlace::Here();
        }
        if (*p != '[') continue;
        if (!glb.partie) NoPart(p, ignoredBeforePart, nbl2);
        std::string expected;
        if (!ReadDeclaration(p, expected)) {
            // The demo plays what was read so far, so the demo maker needs to know where it ended.
            ScriptWarning(expected + ", the loading stops at this line: " + WhereLine());
            timeline.PartsRead();
            return false;
        }
    }
    growth.Count();
    timeline.PartsRead();
    return true;
}

namespace {
// A third word before the "{": a blank inside the kind ("Particules Fontaine") or the name, or the
// "{" left out before the first parameter. at is where the third word begins.
std::string ThirdWordHint(const std::string& type, const std::string& name, const char* at) {
    const char* p = at;
    const std::string third = ReadWord(p);
    SkipSpace(p);
    if (*p == '=')
        return "the \"{\" that opens the parameters is missing: write \"" + EscapeText(type + " " + name + " { " + third) +
               "=\"";
    if (std::string hint = KindHint(type, name); !hint.empty()) return hint;
    if (*p != '{') return std::string();
    return "an object line holds its kind and one name before the \"{\": a name is one word, so \"" +
           EscapeText(name + " " + third) + "\" is to be written " + EscapeText(name + "_" + third);
}

// "'c' expected", with how to mend the line when there is something to say.
std::string Expected(char c, const std::string& hint) {
    return std::string("'") + c + "' expected" + (hint.empty() ? "" : " (" + hint + ")");
}
}

bool wDemoScript::ReadDeclaration(const char*& p, std::string& expected) {
    p++;
    SkipSpace(p);
    const char* event = p;
    std::unique_ptr<wDemoEvent> debut = ReadEvent(p);
    SkipSpace(p);
    if (*p != '|') {
        expected = Expected('|', PosrowHint(event));
        return false;
    }
    p++;
    SkipSpace(p);
    event = p;
    std::unique_ptr<wDemoEvent> fin = ReadEvent(p);
    SkipSpace(p);
    if (*p != ']') {
        expected = Expected(']', PosrowHint(event));
        return false;
    }
    p++;
    SkipSpace(p);
    const char* words = p;
    std::string type = ReadWord(p);
    SkipSpace(p);
    std::string name = ReadWord(p);
    SkipSpace(p);
    if (*p != '{') {
        expected = Expected('{', IsWordChar(*p) ? ThirdWordHint(type, name, p) : NameHint(words, p, "{"));
        return false;
    }
    p++;
    SkipSpace(p);
    wListParam list;
    list.Init(100);
    {
        // A parameter the loader cannot read is the declared object's.
        wWhereObject where(type.c_str(), name.c_str());
        ReadParam(p, list, words);
        SkipSpace(p);
        while (*p == ',') {
            p++;
            SkipSpace(p);
            ReadParam(p, list, words);
            SkipSpace(p);
        }
    }
    if (*p != '}') {
        // Only the end of the line stops a parameter's value short of a "," or "}". A line cut
        // for its length says so already.
        std::optional<wWhereNote> note;
        if (!wWherePlace::Here().cut) {
            const std::string last = list.CurNb > 0 ? list.noms.back() + "=" + list.valeurs.back() : "{";
            const std::string end = last.substr(0, last.find_last_not_of(" \t") + 1);
            note.emplace("the line ends before the \"}\" that closes the parameters (an object is declared on one "
                         "line): end it with \"}\", as in \"" + EscapeText(end) + " }\"");
        }
        wErreur("accolade ou virgule attendue", "BaD TriiP!!");
    }
    // Values name the first object of a name in the part: a second one is never found.
    wDemoParam* earlier = name.empty() ? nullptr : glb.partie->FindParam(name.c_str());
    const long line = wWherePlace::Here().number;
    wDemoObject* obj = MakeDemoObject(type.c_str(), name, list, std::move(debut), std::move(fin));
    glb.partie->AddLast(obj);
    wWhereObject where(obj->keyword, obj->name.c_str());
    if (earlier && obj->IsParam()) ScriptWarning(declarations.FirstDeclared(name, earlier));
    if (obj->IsParam()) declarations.Built(obj, line);
    timeline.Object(obj->debut, obj->fin);
    return true;
}

namespace {
// A parameter with no "=" after its name, read from word to pos (from: where the line begins, or
// null). The commonest cause is a comma written inside a value, which ended the parameter before
// it: that parameter is named then.
[[noreturn]] void NoEquals(const char* from, const char* word, const char* pos, const wListParam& list) {
    const char* end = word;
    const std::string name = ReadWord(end);
    const char* before = word;
    if (from)
        while (before > from && (before[-1] == ' ' || before[-1] == '\t')) before--;
    std::string hint;
    std::optional<wWhereParam> param;
    if (from && before > from && before[-1] == ',' && list.CurNb > 0)
        hint = CommaHint(list.valeurs[list.CurNb - 1], before - 1);
    if (!hint.empty())
        param.emplace(list.noms[list.CurNb - 1].c_str());
    else if (end == pos && *pos && *pos != ',' && *pos != '}')
        hint = NameHint(word, pos, "=,}");
    else if (!name.empty())
        hint = "\"" + EscapeText(name) + "\" is not followed by \"=\": a parameter is written name=value";
    else if (*pos == ',')
        hint = "an empty parameter: a \",\" follows the \"{\" or another \",\"";
    else
        hint = "the line ends where a parameter (name=value) or the \"}\" should follow";
    wWhereNote note(hint);
    wErreur("egale", "BaD TriiP!!");
}
}

bool wDemoScript::ReadParam(const char*& p, wListParam& list, const char* from) {
    if (*p == '}') return true;
    const char* word = p;
    std::string name = ReadWord(p);
    SkipSpace(p);
    if (*p != '=') NoEquals(from, word, p, list);
    p++;
    SkipSpace(p);
    const char* start = p;
    while (*p && *p != ',' && *p != '}') p++;
    list.Add(name.c_str(), std::string(start, p).c_str());
    return true;
}
