#pragma once
#include <memory>
#include <vector>

#include "gfx/grid.h"
#include "math/matrice.h"
#include "math/vector.h"

class wSurface32;

// The inside of an endless textured cylinder (radius 256 around the z axis) seen from a camera on
// its axis. One ray per node of a deformation grid gives the node's texture coordinate and a
// depth fade; the grid mapping with intensities fills the cells between the nodes.
class wTunnel {
public:
    vector Position{0.0f, 0.0f, 0.0f};       // the camera, (0, 0, z)
    vector Direction{0.0f, 0.0f, 0.0f};      // the ray of the node being computed
    vector Intersection{0.0f, 0.0f, 0.0f};   // where that ray meets the wall
    float Fov = 1.0f;                        // kept between 0.25 and 2.0
    wSurface32* Texture = nullptr;           // not owned; read as a repeating 256x256 texture
    std::unique_ptr<wGrid> Grille;
    std::vector<int> Intensite;              // one brightness (0 to 255) per grid node

    wTunnel() = default;
    wTunnel(const wTunnel&) = delete;
    wTunnel& operator=(const wTunnel&) = delete;

    // Keeps the texture (any size: the grid mapping reads inside it) and builds a grid of
    // 8-pixel cells when TailleGrille is 8, of 16-pixel cells otherwise.
    void Init(wSurface32* texture, char TailleGrille);
    // Angles in 256ths of a turn; fov is clamped into [0.25, 2]; Time is not read. Does nothing
    // before Init or without a destination.
    void Run(wSurface32* Dest, float Time, float fov, float ax, float ay, float az, float transz);

    static void lwmatcalctun(matrice& m, vector& a);   // rotation from three angles in radians
    void CalculTunnel(int x, int y, const matrice& Mat);
    static void Rotate(vector* v, const matrice& m);   // the 3x3 part only
    static void Norm(vector* v);                       // length 1 through fastsqrt
};
