// The fuzz build's engine budgets: far below the engine's own, which lie past anything a demo
// draws. A fuzzer plays thousands of scripts and must not spend seconds on one frame, so a
// turtle, a balls or a design frame stops, and a mesh is refused, much sooner here.
#include "script_play.h"

#include "3d2/w3dgeneral.h"
#include "demo/wbouboule.h"
#include "gfx/effettortue.h"
#include "script/weffectlines.h"

void SetFuzzEngineBudgets() {
    wEffetTortue::maxSprites = 1LL << 18;
    wEffetTortue::maxSpritePixels = 1LL << 25;
    w3dMeshPoly::maxBytes = w3dMeshPoly::Bytes(1 << 18, 1 << 18);
    wBouboule::maxBalls = 1 << 22;
    wBouboule::maxBallPixels = 1LL << 25;
    wDemoEffectDesign1::maxRows = 1 << 16;
    wDemoEffectDesign1::maxCoverPerFrame = 64.0 * 512 * 256;
}

FuzzEngineBudgets::FuzzEngineBudgets()
    : sprites(wEffetTortue::maxSprites), spritePixels(wEffetTortue::maxSpritePixels),
      meshBytes(w3dMeshPoly::maxBytes), ballPixels(wBouboule::maxBallPixels), balls(wBouboule::maxBalls),
      designRows(wDemoEffectDesign1::maxRows), designCover(wDemoEffectDesign1::maxCoverPerFrame) {
    SetFuzzEngineBudgets();
}

FuzzEngineBudgets::~FuzzEngineBudgets() {
    wEffetTortue::maxSprites = sprites;
    wEffetTortue::maxSpritePixels = spritePixels;
    w3dMeshPoly::maxBytes = meshBytes;
    wBouboule::maxBallPixels = ballPixels;
    wBouboule::maxBalls = balls;
    wDemoEffectDesign1::maxRows = designRows;
    wDemoEffectDesign1::maxCoverPerFrame = designCover;
}
