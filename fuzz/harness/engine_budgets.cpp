// The fuzz build's engine budgets: far below the engine's own, which lie past anything a demo
// draws. A fuzzer plays thousands of scripts and must not spend seconds on one frame, so a
// turtle, a balls or a design frame stops, and a mesh is refused, much sooner here.
#include "script_play.h"

#include "3d2/w3dgeneral.h"

void SetFuzzEngineBudgets() {
    engineBudgets.turtleSprites = 1LL << 18;
    engineBudgets.turtleSpritePixels = 1LL << 25;
    engineBudgets.meshBytes = w3dMeshPoly::Bytes(1 << 18, 1 << 18);
    engineBudgets.balls = 1 << 22;
    engineBudgets.ballPixels = 1LL << 25;
    engineBudgets.designRows = 1 << 16;
    engineBudgets.designCoverPerFrame = 64.0 * 512 * 256;
}

FuzzEngineBudgets::FuzzEngineBudgets() : saved(engineBudgets) { SetFuzzEngineBudgets(); }

FuzzEngineBudgets::~FuzzEngineBudgets() { engineBudgets = saved; }
