#include "script/weffectbouboule.h"

#include <algorithm>
#include <optional>
#include <string>

#include "gfx/surface8.h"
#include "script/wcolorobj.h"
#include "script/wcounts.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"
#include "utils/wbudgets.h"
#include "utils/wwhere.h"

void wDemoEffectBouboule::Init(wListParam& list) {
    wDemoObject::Init(list);
    src = list.GetSurface8("src");
    x = list.GetfNumber("x");
    y = list.GetfNumber("y");
    r = list.GetNumber("r");
    r->Run();
    c1 = list.GetColor("c1");
    c2 = list.GetColor("c2");
    nbboule = list.GetNumber("nbboule");
    nbboule->Run();
    const float n = nbboule->value;
    if (std::string m = NothingCounted("nbboule", n, "no ball is drawn"); !m.empty()) ScriptWarning(m);
    // Balls past what Init takes are fatal there; each ball costs its paths and its pixels.
    const long long count = FtoI(n), side = std::clamp(FtoI(r->value), 0, 1 << 16);
    const long long asked = count <= engineBudgets.balls ? count : 0;
    std::string slow = SlowFrame({"nbboule=" + std::to_string(asked), asked, "balls", "", manyCounts.balls, "", "",
                                  "nbboule"});
    if (slow.empty())
        slow = SlowFrame({"nbboule=" + std::to_string(asked) + " and r=" + std::to_string(side), asked * side * side,
                          "ball pixels", "", manyCounts.ballPixels, "nbboule balls of r x r pixels", "",
                          "nbboule or r", true});
    if (!slow.empty()) ScriptWarning(slow);
    // Each ball is drawn from a sprite of r x r pixels: one too large to hold is fatal there,
    // where the message names a surface the script never declared.
    std::optional<wWhereParam> param;
    std::optional<wWhereNote> note;
    if (const long long radius = FtoI(r->value); radius > 0 && radius * radius > wSurface8::kMaxBytes) {
        param.emplace("r");
        note.emplace("r=" + std::to_string(radius) + ": each ball is drawn from a sprite of r x r pixels, here " +
                     std::to_string(radius * radius) + ", more than the " + std::to_string(wSurface8::kMaxBytes) +
                     " a surface holds: lower r");
    }
    balls.Init(FtoI(n), FtoI(r->value));
    initialised = true;
}

void wDemoEffectBouboule::Run() {
    balls.Run(dest->surface, src->surface, time->value, x ? FtoI(x->value) : 0, y ? FtoI(y->value) : 0, c1->colour,
              c2->colour);
}
