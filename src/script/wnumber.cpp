#include "script/wnumber.h"

#include "demo/win/mainwnd.h"
#include "utils/decimal.h"
#include "utils/wfile.h"

void wConstNumber::Init(const char* val) { value = float(DecimalAtof(val)); }

float wMouseNumber::Run(float) {
    value = float(type == 0 ? mouse.x : mouse.y);
    return value;
}

void wBezierxNumber::Init(const char* val) {
    wFileBuf file(val);
    spline.LoadSplineBezier(file);
}
