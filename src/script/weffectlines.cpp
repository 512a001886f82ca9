#include "script/weffectlines.h"

#include <cmath>

#include "gfx/transparence.h"
#include "script/wcolorobj.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"

void wDemoEffectLine::Init(wListParam& list) {
    wDemoObject::Init(list);
    X1 = list.GetNumber("X1");
    Y1 = list.GetNumber("Y1");
    X2 = list.GetNumber("X2");
    Y2 = list.GetNumber("Y2");
    Color = list.GetColor("Color");
    Mode = list.GetNumber("Mode");
    initialised = true;
}

void wDemoEffectLine::Run() {
    wSurface32& d = dest->surface;
    const int x1 = FtoI(X1->value), y1 = FtoI(Y1->value);
    const int x2 = FtoI(X2->value), y2 = FtoI(Y2->value);
    const wPixel32 c = Color->colour;
    switch (FtoI(Mode->value)) {
    case 1: d.DrawLineTransparence(&transparence, x1, y1, x2, y2, c); break;
    case 2: d.Cadre(x1, y1, x2, y2, c); break;
    case 3: d.Rectangle(x1, y1, x2, y2, c); break;
    case 4: d.RectangleAdds(x1, y1, x2, y2, c); break;
    default: d.DrawLine(x1, y1, x2, y2, c); break;
    }
}

void wDemoEffectDesign1::Init(wListParam& list) {
    wDemoObject::Init(list);
    Dir = list.GetNumber("Dir");
    X = list.GetNumber("X");
    Y = list.GetNumber("Y");
    nb = list.GetNumber("nb");
    Taille = list.GetNumber("Taille");
    Rayon = list.GetNumber("Rayon");
    color = list.GetColor("color");
    initialised = true;
}

void wDemoEffectDesign1::Run() {
    wSurface32& d = dest->surface;
    const double T = time->value;
    const wPixel32 c = color->colour;
    int x = FtoI(X->value), y = FtoI(Y->value);
    for (int i = 0; float(i) < nb->value && i < kMaxRows; i++) {
        const double a = i / 3.0 + T;
        const float v = float(a);
        const double p = std::sin(std::sin(double(v)) + a) + 2.0;
        const double q = double(v) * 1.3 + 1.0;
        const float power = float(std::sin(std::sin(double(v) + 1.0) + q) + p);
        const float radius = float((std::sin(i + T) + 3.0) * double(Rayon->value) * 0.25);
        const float rest = float((double(power) - FtoI(power)) * double(radius));
        // power lies between 0 and 4, so each run has at most five discs.
        int j = 0;
        if (Dir->value == 0.0f) {
            for (; double(j) < power; j++) d.DrawCircleAdds(float(x + double(j) * Taille->value), float(y), radius, c);
            d.DrawCircleAdds(float(x + double(j) * Taille->value), float(y), rest, c);
            y = FtoI(y + double(Taille->value));
        } else {
            for (; double(j) < power; j++) d.DrawCircleAdds(float(x), float(y + double(j) * Taille->value), radius, c);
            d.DrawCircleAdds(float(x), float(y + double(j) * Taille->value), rest, c);
            x = FtoI(x + double(Taille->value));
        }
    }
}
