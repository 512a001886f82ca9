#include "script/wnumbernd.h"

#include <string>

#include "script/wlistparam.h"
#include "script/wreaders.h"
#include "utils/decimal.h"
#include "utils/wwhere.h"

namespace {
// A value text of exactly n decimal numbers separated by ";", blanks allowed around each, each
// read as a C float is read (a sign and an exponent allowed): "3;4", "-5 ; 1e-3 ; 2". Any other
// text (a name, a formula, another count of numbers) leaves every component at 0: a script may
// write anything there and still plays, and the complaint names the text and the form expected.
void ReadComponents(const char* val, float* out, int n, const char* form) {
    float v[3] = {};
    const char* p = val;
    bool ok = true;
    for (int i = 0; i < n && ok; i++) {
        if (i > 0) {
            ok = *p == ';';
            if (!ok) break;
            p++;
        }
        const char* end = nullptr;
        v[i] = float(DecimalAtof(p, &end));
        ok = end != p;
        p = end;
        SkipSpace(p);
    }
    if (!ok || *p) {
        ScriptWarning(std::string("valeur ") + form + " attendue, composantes a 0: " + EscapeText(val));
        for (float& c : v) c = 0.0f;
    }
    for (int i = 0; i < n; i++) out[i] = v[i];
}
}  // namespace

// Without a value text the components keep their 0, silently.
void wNumber2dObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    if (const char* val = list.FindParam("val")) {
        float v[2];
        ReadComponents(val, v, 2, "X;Y");
        x = v[0];
        y = v[1];
    }
    initialised = true;
}

void wNumber3dObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    if (const char* val = list.FindParam("val")) {
        float v[3];
        ReadComponents(val, v, 3, "X;Y;Z");
        x = v[0];
        y = v[1];
        z = v[2];
    }
    initialised = true;
}
