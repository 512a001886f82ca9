#include "script/wnumber.h"

#include "demo/win/mainwnd.h"
#include "utils/decimal.h"
#include "utils/wfile.h"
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
        wFileBuf file(val);
        spline.LoadSplineBezier(file);
    }
    if (!spline.first) ScriptWarning("the spline file \"" + name + "\" holds no key: the number reads 0");
}
