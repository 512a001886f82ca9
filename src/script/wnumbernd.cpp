#include "script/wnumbernd.h"

#include <string>

#include "script/wlistparam.h"
#include "script/wreaders.h"
#include "utils/decimal.h"
#include "utils/werreur.h"

namespace {
// A value text of n constant numbers separated by ";", blanks allowed around each: "3;4" or
// "0.5 ; 2 ; 1e3". Each number is a number's constant form (a word of digits with an optional
// fraction and exponent), read the same way; anything else is refused with the expected form
// as the caption, since a component silently read as 0 would hide the mistake.
void ReadConstants(const char* val, float* out, int n, const char* expected) {
    const char* p = val;
    for (int i = 0; i < n; i++) {
        SkipSpace(p);
        std::string word = ReadWord(p);
        const char* end = nullptr;
        double v = DecimalAtof(word.c_str(), &end);
        if (word.empty() || end != word.c_str() + word.size()) wErreur(val, expected);
        out[i] = float(v);
        SkipSpace(p);
        if (i + 1 < n) {
            if (*p != ';') wErreur(val, expected);
            p++;
        }
    }
    if (*p) wErreur(val, expected);
}
}

// Without a value text the components keep their 0.
void wNumber2dObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    if (const char* val = list.FindParam("val")) {
        float v[2];
        ReadConstants(val, v, 2, "Ceci n'est pas une valeur X;Y");
        x = v[0];
        y = v[1];
    }
    initialised = true;
}

void wNumber3dObject::Init(wListParam& list) {
    wDemoObject::Init(list);
    if (const char* val = list.FindParam("val")) {
        float v[3];
        ReadConstants(val, v, 3, "Ceci n'est pas une valeur X;Y;Z");
        x = v[0];
        y = v[1];
        z = v[2];
    }
    initialised = true;
}
