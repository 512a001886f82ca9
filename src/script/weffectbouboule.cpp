#include "script/weffectbouboule.h"

#include <string>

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
    if (FtoI(n) <= engineBudgets.balls)
        if (std::string m = SlowFrame({"nbboule=" + std::to_string(FtoI(n)), FtoI(n), "balls", "", manyCounts.items, "", "",
                                       "nbboule"});
            !m.empty())
            ScriptWarning(m);
    balls.Init(FtoI(n), FtoI(r->value));
    initialised = true;
}

void wDemoEffectBouboule::Run() {
    balls.Run(dest->surface, src->surface, time->value, x ? FtoI(x->value) : 0, y ? FtoI(y->value) : 0, c1->colour,
              c2->colour);
}
