#include "script/wcolorobj.h"

#include <string>

#include "script/wlistparam.h"
#include "script/wreaders.h"
#include "utils/decimal.h"
#include "utils/werreur.h"

namespace {
const char* const kNotRgb = "Ceci n'est pas une valeur rgb";

// One component up to stop, stepping over stop and the blanks after it. A missing ";" would
// leave nothing to read the next component from, so it is refused; the closing ")" may be
// left out.
unsigned char ReadComponent(const char*& p, char stop, const char* val) {
    std::string text = ReadUntil(p, stop);
    if (*p == stop)
        p++;
    else if (stop != ')')
        wErreur(val, kNotRgb);
    SkipSpace(p);
    return (unsigned char)(unsigned(DecimalAtoi(text.c_str())) & 0xff);
}
}

void Colorobj::Init(wListParam& list) {
    wDemoObject::Init(list);
    const char* val = list.FindParam("val");
    if (!val) wErreur("", "valeur du parametre non specifie");
    if (MotCle(val, "rgb(")) wErreur(val, kNotRgb);
    const char* p = val + 4;
    unsigned char r = ReadComponent(p, ';', val);
    unsigned char g = ReadComponent(p, ';', val);
    unsigned char b = ReadComponent(p, ')', val);
    colour = wRGB(r, g, b, 0);
    initialised = true;
}
