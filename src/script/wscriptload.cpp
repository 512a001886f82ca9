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
#include "script/wreaders.h"
#include "script/wreadevent.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

namespace {
// Editors may put a UTF-8 byte-order mark before the first line; it is no part of the text.
const char* const kByteOrderMark = "\xef\xbb\xbf";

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
    while (buf.GetLine(line)) nbl++;
    buf.Rewind();
    // A clean context: a part or object left there by another script is not this script's.
    glb = wGlbScript();
    glb.script = this;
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
        const char* p = line.c_str();
        if (nbl2 == 1 && line.compare(0, 3, kByteOrderMark) == 0) p += 3;
        wWhereLine where(fileName.c_str(), long(nbl2), line.c_str(), buf.LastLineCut());
        if (buf.LastLineJoined() && !warnedJoined) {
            warnedJoined = true;
            ScriptWarning("carriage returns without a line feed do not end lines: the lines they separate are read "
                          "as this one line (save the file with LF or CR LF line ends)");
        }
        SkipSpace(p);
        if (!MotCle(p, "partie(")) {
            auto* part = new wDemoPartie;
            parties.AddLast(part);
            glb.partie = part;
            p += 7;
            part->debut = ReadEvent(p).release();
            part->AddFirst(default_);
            part->AddFirst(t);
        } else if (*p != '[' && !IsBlankOrComment(p)) {
            ScriptWarning("this line is neither blank, a comment (\";\" or \"//\"), a part (\"partie(\") nor an "
                          "object (\"[\"): it is ignored: " + WhereLine());
            if (!glb.partie) ignoredBeforePart = wWherePlace::Here();
        }
        if (*p != '[') continue;
        if (!glb.partie) NoPart(p, ignoredBeforePart, nbl2);
        const char* missing = nullptr;
        if (!ReadDeclaration(p, missing)) {
            // The demo plays what was read so far, so the demo maker needs to know where it ended.
            ScriptWarning(std::string("'") + missing + "' expected, the loading stops at this line: " +
                          WhereLine());
            return false;
        }
    }
    return true;
}

bool wDemoScript::ReadDeclaration(const char*& p, const char*& missing) {
    p++;
    SkipSpace(p);
    std::unique_ptr<wDemoEvent> debut = ReadEvent(p);
    SkipSpace(p);
    missing = "|";
    if (*p != '|') return false;
    p++;
    SkipSpace(p);
    std::unique_ptr<wDemoEvent> fin = ReadEvent(p);
    SkipSpace(p);
    missing = "]";
    if (*p != ']') return false;
    p++;
    SkipSpace(p);
    std::string type = ReadWord(p);
    SkipSpace(p);
    std::string name = ReadWord(p);
    SkipSpace(p);
    missing = "{";
    if (*p != '{') return false;
    p++;
    SkipSpace(p);
    wListParam list;
    list.Init(100);
    ReadParam(p, list);
    SkipSpace(p);
    while (*p == ',') {
        p++;
        SkipSpace(p);
        ReadParam(p, list);
        SkipSpace(p);
    }
    if (*p != '}') wErreur("accolade ou virgule attendue", "BaD TriiP!!");
    wDemoObject* obj = MakeDemoObject(type.c_str(), name, list, std::move(debut), std::move(fin));
    glb.partie->AddLast(obj);
    return true;
}

bool wDemoScript::ReadParam(const char*& p, wListParam& list) {
    if (*p == '}') return true;
    std::string name = ReadWord(p);
    SkipSpace(p);
    if (*p != '=') wErreur("egale", "BaD TriiP!!");
    p++;
    SkipSpace(p);
    const char* start = p;
    while (*p && *p != ',' && *p != '}') p++;
    list.Add(name.c_str(), std::string(start, p).c_str());
    return true;
}
