/*
 * Maps a key to a change of the view. pz moves by ten map units, the field of view by 0.01 within
 * fixed bounds, and vitesse, virage and montee by fixed steps. Any other key does nothing.
 */
#include <cstdint>

#include "voxel/voxel_units.h"
#include "voxel/wvoxel.h"

namespace {
const double kFovStep = 0.01;
const float kFovMin = 0.01f, kFovMax = 1.56078f;

// z moved by n map units, held within 32 bits (Run limits the camera again anyway).
int Moved(int z, int n) {
    // The sum is taken in 64 bits because a pz near INT32_MAX plus ten units would overflow an
    // int.
    const int64_t v = int64_t(z) + int64_t(n) * voxunits::kOne;
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int(v);
}
}  // namespace

void wVoxel::Commande(char touche) {
    switch (touche) {
    case '+': pz = Moved(pz, -10); break;
    case '-': pz = Moved(pz, 10); break;
    case 'O':
        fov = float(double(fov) + kFovStep);
        if (fov > kFovMax) fov = kFovMax;
        break;
    case 'o':
        fov = float(double(fov) - kFovStep);
        if (fov < kFovMin) fov = kFovMin;
        break;
    case 'a': vitesse += 1.0f; break;
    case 'r': vitesse -= 1.0f; break;
    case 'g': virage += 0.01f; break;
    case 'd': virage -= 0.01f; break;
    case 'h': montee += 1.0f; break;
    case 'b': montee -= 1.0f; break;
    default: break;
    }
}
