// The fuzz build's engine budgets: far below the engine's own, which lie past anything a demo
// draws. A fuzzer plays thousands of scripts and must not spend seconds on one frame, so a
// turtle, a balls or a design frame stops, and a mesh is refused, much sooner here: a frame at
// these budgets takes a fraction of a second under the sanitizers, and the harness plays at most
// four frames' worth (kFrameDrawnBudget, kFrameSpriteBudget).
#include "script_play.h"

#include "3d2/w3dgeneral.h"

void SetFuzzEngineBudgets() {
    engineBudgets.turtleSprites = kFrameSpriteBudget / 4;
    engineBudgets.turtleSpritePixels = kFrameDrawnBudget / 4;
    engineBudgets.meshBytes = w3dMeshPoly::Bytes(1 << 18, 1 << 18);
    engineBudgets.balls = 1 << 22;
    engineBudgets.ballPixels = kFrameDrawnBudget / 4;
    engineBudgets.designRows = 1 << 16;
    engineBudgets.designCoverPerFrame = double(kFrameDrawnBudget / 4);
}

FuzzEngineBudgets::FuzzEngineBudgets() : saved(engineBudgets) { SetFuzzEngineBudgets(); }

FuzzEngineBudgets::~FuzzEngineBudgets() { engineBudgets = saved; }
