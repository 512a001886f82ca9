#pragma once
#include "3d2/w3dgeneral.h"

// bevel stacked steps on every triangle the mesh holds now: a first step inset 0.3 and
// shrunk by 0.3, then further steps on each new cap.
void BevelSteps(w3dMeshPoly& m, int bevel);
