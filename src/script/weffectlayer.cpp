/*
 * Lays a source surface onto the destination with one of several blending operations, chosen by
 * Mode. Init runs Mode once and stores its value as mode. It then fetches only the parameters that
 * this mode uses. Run switches on the stored mode, so a Mode that varies in the script changes
 * nothing after load. Each case of Run reads only the pointers that the matching case of Init
 * fetched; the others stay null.
 */
#include "script/weffectlayer.h"

#include "gfx/blur.h"
#include "gfx/transparence.h"
#include <optional>
#include <string>
#include <utility>

#include "script/wcolorobj.h"
#include "script/wcounts.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"
#include "utils/wwhere.h"

namespace {
// A level is the number truncated, its low eight bits.
unsigned char Level(const wNumberObject* n) { return (unsigned char)(uint32_t(FtoI(n->value)) & 0xff); }
}

void wDemoEffectLayer::Init(wListParam& list) {
    wDemoObject::Init(list);
    Mode = list.GetNumber("Mode");
    // Init needs the value of Mode before the part has ever run it.
    Mode->Run();
    mode = FtoI(Mode->value);
    switch (mode) {
    case 2:
    case 7:
        level = list.GetNumber("level");
        break;
    case 3:
        surf8 = list.GetSurface8("surf8");
        break;
    case 4:
        surf8 = list.GetSurface8("surf8");
        SpriteLevel = list.GetNumber("SpriteLevel");
        break;
    case 5:
        SpriteColor = list.GetColor("SpriteColor");
        break;
    case 8:
        NbPoint = list.GetNumber("NbPoint");
        SpriteColor = list.GetColor("SpriteColor");
        break;
    case 10:
        Px = list.GetNumber("Px");
        Py = list.GetNumber("Py");
        // Only constant scales are judged here. A scale that varies is left to the draw.
        for (const auto& [n, param] : {std::pair{Px, "Px"}, std::pair{Py, "Py"}})
            if (n->Constant() && !(n->value > 0))
                ScriptWarning(std::string(param) + "=" + NumberText(n->value) + ": a scale of 0 or less draws nothing");
        break;
    // Modes 0, 1, 6, 9 and any other value need nothing beyond x, y and Source.
    default:
        break;
    }
    x = list.GetNumber("x");
    y = list.GetNumber("y");
    Source = list.GetSurface32("Source");
    initialised = true;
}

void wDemoEffectLayer::Run() {
    wSurface32& d = dest->surface;
    wSurface32& src = Source->surface;
    const int X = FtoI(x->value), Y = FtoI(y->value);
    switch (mode) {
    case 0: d.prod(src, X, Y); break;
    case 1: d.CopyAdds(src, X, Y); break;
    // Level keeps the low eight bits of the truncated level: 300.7 gives 44, and -1 gives 255.
    case 2: d.CopyTransparence(src, &transparence, Level(level), X, Y); break;
    case 3: d.CopyTransparenceFromSurface8(src, surf8->surface, &transparence, X, Y); break;
    case 4: d.CopySpriteFromSurface8(src, surf8->surface, &transparence, Level(SpriteLevel), X, Y); break;
    case 5: d.Copy(src, SpriteColor->colour, X, Y); break;
    case 7: d.CopyTransparenceAdss(src, &transparence, Level(level), X, Y); break;
    case 8: {
        // A negative radius is fatal in the blur, whose message names no parameter: say which.
        const int radius = BlurRadius(NbPoint->value);
        std::optional<wWhereParam> param;
        std::optional<wWhereNote> note;
        // The two stay empty when the radius is 0 or more. They live to the end of the case, so
        // they are still alive while blurh runs.
        if (radius < 0) {
            param.emplace("NbPoint");
            note.emplace("NbPoint=" + NumberText(NbPoint->value) + ": the blur reaches NbPoint pixels on each side, "
                         "a count of 0 or more: write NbPoint=0 or more");
        }
        d.blurh(&src, X, Y, radius, SpriteColor->colour);
        break;
    }
    case 10: d.CopyEtire(src, Px->value, Py->value, X, Y); break;
    // Mode 6 (the default of mode), mode 9 and any unlisted value take a plain copy.
    default: d.Copy(src, X, Y); break;
    }
}
