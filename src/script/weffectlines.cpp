/*
 * Two drawing effects. Line draws between two points each frame, and Mode picks a line, a Cadre, a
 * rectangle or an additive rectangle. Design1 draws nb rows of additive discs whose count and size
 * follow sines of the object's time, and the start point steps along one axis for each row. Run
 * stops a frame early at the row cap or when the cover budget would be passed. It records the rows
 * completed, the cover spent and what the circles returned in rowsDrawn, cover and discRows.
 */
#include "script/weffectlines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gfx/transparence.h"
#include "script/wcolorobj.h"
#include "script/wcounts.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"
#include "utils/trace.h"
#include "utils/wbudgets.h"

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
    // Mode is read every frame: 1 to 4 pick the operations below, and any other value a plain
    // line.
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
    // Only a constant nb is warned about at load. A large nb that varies is reported in Run.
    if (nb->Constant())
        if (std::string m = NothingCounted("nb", nb->value, "no row is drawn", false); !m.empty()) ScriptWarning(m);
    tooMany.Keep();
    initialised = true;
}

namespace {
// The pixels of the destination that a disc's square can touch, clipped to the surface.
double DiscCover(const wSurface32& d, float x, float y, float r) {
    // A radius of 0 or less, or NaN, costs nothing. Example: a disc at 10,10 of radius 5 on
    // 640x480 covers 11 x 11 = 121; the same disc at x=-20 covers 0.
    if (!(r > 0.0f)) return 0.0;
    const double w = std::min(double(d.width), double(x) + r) - std::max(0.0, double(x) - r);
    const double h = std::min(double(d.height), double(y) + r) - std::max(0.0, double(y) - r);
    return w > 0.0 && h > 0.0 ? (w + 1.0) * (h + 1.0) : 0.0;
}
}  // namespace


void wDemoEffectDesign1::Run() {
    wSurface32& d = dest->surface;
    const double T = time->value;
    const wPixel32 c = color->colour;
    // The counters start again each frame, and the budget applies to a single frame.
    rowsDrawn = 0;
    cover = 0.0;
    discRows = 0;
    // Draws one disc unless the frame's budget is spent; false once it is.
    auto disc = [&](float cx, float cy, float r) {
        // The cost is checked before drawing, so a disc that would pass the budget is not drawn.
        // Nothing after it is drawn in that frame.
        const double after = cover + DiscCover(d, cx, cy, r);
        if (after > engineBudgets.designCoverPerFrame) return false;
        engineWork.sprites++;
        engineWork.pixels += (long long)(after - cover);
        cover = after;
        discRows += d.DrawCircleAdds(cx, cy, r, c);
        return true;
    };
    if (nb->value > float(manyCounts.rows)) {
        // The rows the loop below walks, in digits while they fit.
        const double rows = std::min(std::ceil(double(nb->value)), 1e15);
        tooMany.Warn(SlowFrame({"nb=" + NumberText(nb->value), (long long)rows, "rows",
                                rows < 1e15 ? "" : NumberText(nb->value), manyCounts.rows, "",
                                std::to_string(engineBudgets.designRows) + " rows", "nb"}));
    }
    int x = FtoI(X->value), y = FtoI(Y->value);
    // Comparing float(i) with nb runs ceil(nb) rows: nb=2.5 gives rows 0, 1 and 2, and nb of 0 or
    // less gives none.
    for (int i = 0; float(i) < nb->value; i++) {
        if (i >= engineBudgets.designRows) {
            debug("wDemoEffectDesign1::Run : trop de rangees, dessin arrete", engineBudgets.designRows);
            return;
        }
        // a grows by a third per row, so neighbouring rows are shifted copies of the same wave.
        const double a = i / 3.0 + T;
        const float v = float(a);
        const double p = std::sin(std::sin(double(v)) + a) + 2.0;
        const double q = double(v) * 1.3 + 1.0;
        const float power = float(std::sin(std::sin(double(v) + 1.0) + q) + p);
        // (sin+3)/4 lies between 0.5 and 1, so Rayon=40 gives radii from 20 to 40.
        const float radius = float((std::sin(i + T) + 3.0) * double(Rayon->value) * 0.25);
        // rest is the fractional part of power times radius: power 2.6 and radius 20 give about
        // 12.
        const float rest = float((double(power) - FtoI(power)) * double(radius));
        // power lies between 0 and 4, so each run has at most five discs.
        int j = 0;
        bool drawn = true;
        if (Dir->value == 0.0f) {
            // Full discs go at j below power, Taille apart, and j ends at the first slot left,
            // where the partial disc goes. Power 2.6 gives full discs at j 0, 1 and 2 and the
            // partial disc at 3.
            for (; drawn && double(j) < power; j++)
                drawn = disc(float(x + double(j) * Taille->value), float(y), radius);
            drawn = drawn && disc(float(x + double(j) * Taille->value), float(y), rest);
            // With Dir 0 a row runs along x and the next row is Taille lower. Any other Dir runs
            // the row along y and steps x.
            y = FtoI(y + double(Taille->value));
        } else {
            for (; drawn && double(j) < power; j++)
                drawn = disc(float(x), float(y + double(j) * Taille->value), radius);
            drawn = drawn && disc(float(x), float(y + double(j) * Taille->value), rest);
            x = FtoI(x + double(Taille->value));
        }
        if (!drawn) {
            debug("wDemoEffectDesign1::Run : trop de disques, dessin arrete", float(engineBudgets.designCoverPerFrame));
            return;
        }
        // A row cut short by the budget is not counted.
        rowsDrawn = i + 1;
    }
}
