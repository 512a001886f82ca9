#include "script/wnumberobject.h"

#include <string>

#include "script/wdemopartie.h"
#include "script/wdemoscript.h"
#include "script/wcounts.h"
#include "script/wevent.h"
#include "script/wglbscript.h"
#include "script/weventobj.h"
#include "script/wlistparam.h"
#include "script/wreaders.h"
#include "utils/decimal.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

namespace {
// A constant that does not begin as a number reads as 0: most often a name that nothing in the
// part declares (a typo), or a sign.
void WarnNotANumber(const char* val) {
    const std::string text(val);
    // A value that names an object declared before it shares that object: reaching here with
    // such a name means a Number's own val, which is read as a value text, never as a name.
    if (const wDemoParam* found = glb.partie ? glb.partie->FindParam(val) : nullptr) {
        const std::string named = EscapeText(text);
        ScriptWarning("\"" + named + "\" names the " + found->keyword + " declared before it, but a Number's val is "
                      "a formula, mousex, mousey, a spline or a constant, never a name: it reads as 0; name " + named +
                      " where the value is used (x=" + named + "), or give this Number time=" + named +
                      " and val=equ(t)");
        return;
    }
    std::string message = "\"" + EscapeText(text) + "\" is neither a number nor the name of an object declared "
                          "before it in this part: it reads as 0";
    if (text[0] == '-') {
        const std::string digits = text.substr(1, text.find_last_not_of(" \t"));
        message += " (a negative number is written as equ(" + EscapeText(digits) + " neg))";
    }
    ScriptWarning(message);
}

// The constant that val stands for: the decimal number at the start of its first word. Text
// after that number (a unit, a second number, an exponent's sign) is not read, which is
// rarely what the script meant, so it is named; the blanks before a "," or "}" are no text.
float ReadConstant(const char* val) {
    const char* p = val;
    const std::string word = ReadWord(p);
    const char* end = nullptr;
    const float value = float(DecimalAtof(word.c_str(), &end));
    if (end == word.c_str()) {
        WarnNotANumber(val);
        return value;
    }
    const char* after = val + (end - word.c_str());
    SkipSpace(after);
    if (*after) {
        ScriptWarning("\"" + EscapeText(val) + "\" is a number followed by other text: it reads as " +
                      NumberText(value) + " and \"" + EscapeText(after) + "\" is ignored");
    }
    return value;
}
}

void wNumberObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.FindParam("val");
    if (!val) wErreur("valeur du parametre non specifie");
    wWhereParam where("val", true);
    if (!MotCle(val, "equ(")) {
        const char* p = val + 4;
        source = std::make_unique<wEquNumber>(ReadUntil(p, ')').c_str());
    } else if (!MotCle(val, "mousex")) {
        source = std::make_unique<wMouseNumber>(0);
    } else if (!MotCle(val, "mousey")) {
        source = std::make_unique<wMouseNumber>(1);
    } else if (!MotCle(val, "bezierx(")) {
        const char* p = val + 8;
        source = std::make_unique<wBezierxNumber>(ReadUntil(p, ')').c_str());
    } else if (!MotCle(val, "beziery(")) {
        const char* p = val + 8;
        source = std::make_unique<wBezieryNumber>(ReadUntil(p, ')').c_str());
    } else if (!MotCle(val, "spline")) {
        // "spline" has always meant the vertical mouse position.
        source = std::make_unique<wMouseNumber>(1);
    } else {
        auto c = std::make_unique<wConstNumber>(ReadConstant(val));
        value = c->value;
        source = std::move(c);
    }
    event = list.GetfEvent("event");
    if (event) num = list.GetNumber("num");
    initialised = true;
}

bool wNumberObject::Constant() const {
    // The built-in "t" holds a constant source, and the script sets its value every frame.
    if (glb.script && glb.script->t == this) return false;
    return !event && dynamic_cast<const wConstNumber*>(source.get()) != nullptr;
}

void wNumberObject::Run() {
    if (event && !switched) {
        if (event->event->Detect()) {
            switched = true;
            value = num->value;
            return;
        }
    } else if (switched) {
        value = num->value;
        return;
    }
    value = source->Run(time ? time->value : 0.0f);
}
