#pragma once
#include <vector>

#include "gfx/surface8.h"
#include "gfx/wpixel16.h"
#include "utils/wmemory.h"

class wSurface32;

// Soft balls drifting on Lissajous paths: each frame their radial sprites are summed with
// saturation in an 8-bit field, which is drawn as two contour bands, so that balls that meet
// melt into one outline.
class wBouboule {
public:
    // Per ball: phases and angular speeds of the two motions, amplitudes and centres in pixels.
    std::vector<float> PhaseX, PhaseY, VitesseX, VitesseY, AmplitudeX, AmplitudeY, CentreX, CentreY;
    wMemoryShare memory;   // what those eight take of the machine's memory
    wSurface8 Reserve;   // nothing draws into it
    wSurface8 Sprite;    // the ball, r x r
    int nbboule = 0;

    // Init accepts at most engineBudgets.balls balls, more being fatal. A frame adds at most
    // engineBudgets.ballPixels ball pixels into the field (only those that land on it count, so a
    // ball off the field costs nothing): past it the rest of the balls are left out of that frame,
    // traced, so a runaway count stays a slow frame, not a frozen demo. The engine's budgets
    // (kEngineBudgets) lie far beyond any picture; a test or a fuzzer may lower them.
    int drawn = 0;   // balls added by the last Run

    wBouboule() = default;
    virtual ~wBouboule() = default;

    // nbboule random paths (eight draws of the random sequence per ball) and an r x r ball
    // sprite. A negative count gives no ball, r <= 0 an empty sprite.
    void Init(int nbboule, int r);
    // Clears src, sums the balls at time into it and draws its bands into dest with src's
    // top-left corner at (x, y): c1 where 64 < field < 90, c2 where 20 < field < 30.
    void Run(wSurface32& dest, wSurface8& src, float time, int x, int y, wPixel32 c1, wPixel32 c2);
};
