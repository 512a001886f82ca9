/*
 * Init gives each ball a path from the random sequence and builds the sprite once. Run clears the
 * 8-bit field, adds each ball's sprite where its path puts it at the given time, under a pixel
 * budget, and then has dest draw the field's bands.
 */
#include "demo/wbouboule.h"

#include <cmath>

#include "gfx/cliping.h"
#include "gfx/wsurface16.h"
#include "math/wrandom.h"
#include "utils/ftoi.h"
#include "utils/newarray.h"
#include "utils/trace.h"
#include "utils/wbudgets.h"
#include "utils/werreur.h"


void wBouboule::Init(int _nbboule, int r) {
    if (_nbboule < 0) _nbboule = 0;
    // Too many balls is fatal, and it is checked before any state changes.
    if (_nbboule > engineBudgets.balls) wErreur("wBouboule::Init(int,int)", "Trop de boules");
    nbboule = _nbboule;
    memory.Give();
    memory.Take(8 * size_t(nbboule) * sizeof(float), "wBouboule");
    // Each of the eight arrays gets nbboule zeros before the draws below fill them.
    for (auto* a : {&PhaseX, &PhaseY, &VitesseX, &VitesseY, &AmplitudeX, &AmplitudeY, &CentreX, &CentreY})
        AssignArray(*a, size_t(nbboule), 0.0f, "wBouboule");
    // Eight draws per ball, in this order: the same balls on every start of the program.
    for (int i = 0; i < nbboule; i++) {
        PhaseX[i] = float(wrandom(100) / 30.0);
        PhaseY[i] = float(wrandom(100) / 30.0);
        VitesseX[i] = float(wrandom(100) / 30.0);
        VitesseY[i] = float(wrandom(100) / 30.0);
        AmplitudeX[i] = float(wrandom(80) + 20.0);
        AmplitudeY[i] = float(wrandom(80) + 20.0);
        CentreX[i] = float(wrandom(256));
        CentreY[i] = float(wrandom(128));
    }
    Sprite.Init(r, r);
    Sprite.Boule();
}

void wBouboule::Run(wSurface32& dest, wSurface8& src, float time, int x, int y, wPixel32 c1, wPixel32 c2) {
    src.setcolor(0);
    long long pixels = 0;
    drawn = 0;
    for (int i = 0; i < nbboule; i++) {
        // The budget is checked before each ball, so the ball that crosses it is still drawn: with
        // a budget of 1000 and 400 visible pixels per ball, three balls are drawn (with 0, 400 and
        // 800 counted) and the rest are cut.
        if (pixels >= engineBudgets.ballPixels) {
            debug("wBouboule::Run : trop de pixels, boules omises", nbboule - i);
            engineWork.ballsCut++;
            break;
        }
        drawn++;
        int bx = FtoI(std::sin(double(time) * VitesseX[i] + PhaseX[i]) * AmplitudeX[i] + CentreX[i]);
        int by = FtoI(std::cos(double(time) * VitesseY[i] + PhaseY[i]) * AmplitudeY[i] + CentreY[i]);
        src.CopyAdds(Sprite, bx, by);
        pixels += VisiblePixels(src.x, src.y, Sprite.x, Sprite.y, bx, by);
    }
    engineWork.sprites += drawn;
    engineWork.pixels += pixels;
    dest.Limite(src, x, y, c1, c2);
}
