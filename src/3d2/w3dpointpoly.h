#pragma once
#include "gfx/wpixel16.h"
#include "math/matrice.h"
#include "math/vector.h"

// One vertex of a mesh. Every field starts at zero so that a frame never depends on memory
// that nobody wrote (the modelling code and the per-frame stages overwrite what they use).
struct w3dPointPoly {
    int sx = 0, sy = 0;                 // projected position, 16.16 pixels, y downward
    vector pos{0, 0, 0};                // position in the mesh's own frame
    vector tpos{0, 0, 0};               // position in the camera frame; z is the depth
    float w = 0;                        // deformation weight: 1 stays put, 0 takes it in full
    wPixel32 color{0, 0, 0, 0};         // lit colour
    wPixel32 baseColor{0, 0, 0, 0};     // unlit colour
    vector normal{0, 0, 0};
    vector tnormal{0, 0, 0};

    // Camera-frame position and projection from the current node's matrix (info3d.curMatrix).
    void Transform();
    // The same after a scale about the mesh origin by def, weighted by w.
    void TransformDeformScale(float def);
    // The same after mat moves the point, weighted by w.
    void TransformDeformRotate(const matrice* mat);
};
