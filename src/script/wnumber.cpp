#include "script/wnumber.h"

#include <string>

#include "demo/win/mainwnd.h"
#include "script/wglbscript.h"
#include "script/wreaders.h"
#include "script/wsplinefiles.h"
#include "utils/decimal.h"
#include "utils/wwhere.h"

void wConstNumber::Init(const char* val) { value = float(DecimalAtof(val)); }

float wMouseNumber::Run(float) {
    value = float(type == 0 ? mouse.x : mouse.y);
    return value;
}

void wBezierxNumber::Init(const char* val) {
    // Whatever the file layer says of a file that is no spline (a packed image reads as damaged
    // data), the demo maker needs to hear that the spline is what failed.
    const std::string name = EscapeText(val);
    {
        wWhereNote note("the spline file \"" + name + "\" cannot be read as a spline (a text of key lines)");
        spline = wSplineFiles::Load(val);
    }
    const wSplineSkipped& s = spline->skipped;
    if (s.count > 0 && glb.splinesTold.insert(LowerCase(val)).second) {
        std::string more;
        if (s.count == 2) more = "; one more line of the file is ignored too";
        if (s.count > 2) more = "; " + std::to_string(s.count - 1) + " more lines of the file are ignored too";
        ScriptWarning("the spline file \"" + name + "\" line " + std::to_string(s.firstLine) + ": ligne ignoree: " +
                      EscapeText(s.firstText) + " (a key line holds seven fields, each ended by \":\"" + more + ")");
    }
    if (!spline->first) ScriptWarning("the spline file \"" + name + "\" holds no key: the number reads 0");
}
