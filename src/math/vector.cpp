#include "math/vector.h"

#include <cmath>
#include <cstdio>

#include "math/fastsqrt.h"
#include "math/matrice.h"

// Sums of products are formed in double and rounded to float once, as the x87 did (Dot3, in
// the header).
float vector::len() const { return fastsqrt(Dot3(x, y, z, x, y, z)); }

vector vector::rot(const matrice& m) const {
    const float* r = m.m;
    return vector(Dot3(r[0], r[1], r[2], x, y, z), Dot3(r[4], r[5], r[6], x, y, z),
                  Dot3(r[8], r[9], r[10], x, y, z));
}

vector vector::trans(const matrice& m) const { return vector(m.m[3], m.m[7], m.m[11]); }

void vector::aff() const { std::printf("x: %f   y: %f   z:%f\n", x, y, z); }

vector vect(float _x, float _y, float _z) { return vector(_x, _y, _z); }
