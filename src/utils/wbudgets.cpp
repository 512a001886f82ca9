#include "utils/wbudgets.h"

#include "3d2/w3dgeneral.h"
#include "demo/wbouboule.h"
#include "gfx/effettortue.h"
#include "gfx/pixelpool.h"
#include "script/weffectlines.h"

namespace {
constexpr wBudgets kEngine = {
    wEffetTortue::kMaxSprites,     wEffetTortue::kMaxSpritePixels, (long long)pixelpool::kMaxBytes,
    wBouboule::kMaxBalls,          wBouboule::kMaxBallPixels,      wDemoEffectDesign1::kMaxRows,
    wDemoEffectDesign1::kMaxCoverPerFrame,
};
}

wBudgets EngineBudgets() { return kEngine; }

wBudgets engineBudgets = kEngine;

wWorkDone engineWork;
