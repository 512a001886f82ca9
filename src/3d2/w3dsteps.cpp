/*
 * Turns each triangle the mesh holds on entry into stacked bevelled steps, every later step
 * bevelling the mesh's last triangle.
 */
#include "3d2/w3dsteps.h"

#include "3d2/w3dmodelling.h"

void BevelSteps(w3dMeshPoly& m, int bevel) {
    if (bevel <= 0) return;
    const int n = m.nbpoly;
    for (int j = 0; j < n; j++) {
        Bevel(m, j, 0.3f, -0.3f);
        for (int t = 0; t < bevel - 1; t++)
            Bevel(m, m.nbpoly - 1, static_cast<float>((t + 1) * 0.4), static_cast<float>(t / 4 - 0.1));
    }
}
