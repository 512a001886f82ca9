#include "gfx/tunnel.h"

#include <cmath>
#include <cstdlib>

#include "gfx/wsurface16.h"
#include "utils/ftoi.h"
#include "utils/trace.h"

namespace {
constexpr double kPi = 3.14156;
constexpr double kRadius2 = 65536.0;   // the wall: x^2 + y^2 = 256^2
constexpr double kFadeDepth = 2000.0;  // depth at which the wall turns black
constexpr float kFovMin = 0.25f, kFovMax = 2.0f;

// 256ths of a turn to radians, rounded to a float.
float Radians(float a) { return float(2.0 * a * kPi / 256.0); }
}  // namespace

void wTunnel::Init(wSurface32* texture, char TailleGrille) {
    // Any size plays: the grid mapping reads the texture as 256x256 with rows 256 pixels apart
    // and keeps every read inside it. Only a 256x256 one tiles as the walls expect.
    if (!texture || texture->width != 256 || texture->height != 256) debug("Texture wTunnel != 256");
    Texture = texture;
    Grille = std::make_unique<wGrid>();
    Grille->Init(TailleGrille == 8 ? 8 : 16);
    Intensite.assign(size_t(Grille->Count()), 0);
    Position = vector(0.0f, 0.0f, 0.0f);
}

void wTunnel::Run(wSurface32* Dest, float /*Time*/, float fov, float ax, float ay, float az,
                  float transz) {
    if (!Dest || !Grille || !Grille->Ready() || !Texture) return;
    Position.z = transz;
    Fov = fov;
    vector a(Radians(ax), Radians(ay), Radians(az));
    matrice Mat(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    lwmatcalctun(Mat, a);
    for (int y = 0; y < Grille->ny; y++)
        for (int x = 0; x < Grille->nx; x++) CalculTunnel(x, y, Mat);
    Dest->Poser(*Texture, Grille.get(), Intensite.data());
}

void wTunnel::lwmatcalctun(matrice& m, vector& a) {
    // R = Ry(-ay) Rx(ax) Rz(az) written with the opposite sign of the y angle, which is the
    // general rotation of the 3D engine with ay as given (sin is odd, so the floats agree).
    const float angles[3] = {a.x, a.y, a.z};
    lwmatcalc(m.m, angles);
}

void wTunnel::CalculTunnel(int x, int y, const matrice& Mat) {
    if (Fov < kFovMin) Fov = kFovMin;
    if (Fov > kFovMax) Fov = kFovMax;

    const int deca = Grille->deca;
    Direction = vector(float(((x << deca) - 256.0) / Fov), float(((y << deca) - 128.0) / Fov), 128.0f);
    Rotate(&Direction, Mat);
    Norm(&Direction);

    // The ray P + t D against the wall: qa t^2 + qb t + qc = 0.
    const vector& D = Direction;
    const vector& P = Position;
    const float qa = float(double(D.x) * D.x + double(D.y) * D.y);
    const float qb = float(2.0 * (double(D.x) * P.x + double(D.y) * P.y));
    const float qc = float(double(P.x) * P.x + double(P.y) * P.y - kRadius2);
    const float delta = float(std::sqrt(double(qb) * qb - 4.0 * qa * qc));

    const int off = y * Grille->nx + x;
    // Along the axis (or a miss: the root of a negative number is NaN) the node is black.
    if (!(delta > 0.1f)) {
        Grille->u[off] = 0;
        Grille->v[off] = 0;
        Intensite[size_t(off)] = 0;
        return;
    }
    const float t1 = float((-double(qb) - delta) / (2.0 * qa + 0.001));
    const float t2 = float((-double(qb) + delta) / (2.0 * qa + 0.001));
    const float t = t1 >= 0.0f ? t1 : t2;
    Intersection = vector(float(P.x + double(t) * D.x), float(P.y + double(t) * D.y),
                          float(P.z + double(t) * D.z));

    // 0.6 texel per unit of depth; 256 texels per half turn, mirrored below the axis.
    Grille->u[off] = FtoI(std::fabs(double(Intersection.z)) * 256.0 * 0.6);
    Grille->v[off] =
        FtoI(std::fabs(std::atan2(double(Intersection.y), double(Intersection.x)) * 256.0 / kPi) * 256.0);

    // |INT32_MIN| does not fit an int: take the absolute value in 64 bits.
    const long long depth = std::llabs(static_cast<long long>(FtoI(double(Intersection.z) - P.z)));
    Intersection.z = float(double(depth) * 255.0 / kFadeDepth);
    Intensite[size_t(off)] = Intersection.z > 255.0f ? 0 : FtoI(255.0 - Intersection.z);
}

void wTunnel::Rotate(vector* v, const matrice& m) { *v = v->rot(m); }

void wTunnel::Norm(vector* v) {
    const float k = float(1.0 / v->len());
    *v = *v * k;
}
