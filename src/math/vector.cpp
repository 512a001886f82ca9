#include "math/vector.h"

#include <cmath>
#include <cstdio>

#include "math/fastsqrt.h"
#include "math/matrice.h"

// Sums of products are formed in double and rounded to float once, as the x87 did.
namespace {
inline float Dot3(double a, double b, double c, double x, double y, double z) {
    return static_cast<float>(a * x + b * y + c * z);
}
}  // namespace

float vector::operator*(const vector& v) const { return Dot3(x, y, z, v.x, v.y, v.z); }

vector vector::operator^(const vector& v) const {
    return vector(static_cast<float>(double(y) * v.z - double(z) * v.y),
                  static_cast<float>(double(z) * v.x - double(x) * v.z),
                  static_cast<float>(double(x) * v.y - double(y) * v.x));
}

void vector::normalize() {
    float d = Dot3(x, y, z, x, y, z);
    if (d <= 0) d = 0.1f;
    float s = static_cast<float>(1.0 / std::sqrt(static_cast<double>(d)));
    x *= s;
    y *= s;
    z *= s;
}

float vector::len() const { return fastsqrt(Dot3(x, y, z, x, y, z)); }

vector vector::rot(const matrice& m) const {
    const float* r = m.m;
    return vector(Dot3(r[0], r[1], r[2], x, y, z), Dot3(r[4], r[5], r[6], x, y, z),
                  Dot3(r[8], r[9], r[10], x, y, z));
}

vector vector::trans(const matrice& m) const { return vector(m.m[3], m.m[7], m.m[11]); }

void vector::aff() const { std::printf("x: %f   y: %f   z:%f\n", x, y, z); }

vector vect(float _x, float _y, float _z) { return vector(_x, _y, _z); }
