#pragma once

#include "math/vector.h"

// A 3x4 affine matrix: rows (a b c x), (e f g y), (h i j z) stored in that order in m. It maps a
// point p to R*p + t, R being the first three columns and t = (x, y, z) the last.
// The default constructor leaves the values undefined.
class matrice {
public:
    float m[12];

    matrice() {}
    matrice(float f0, float f1, float f2, float f3, float f4, float f5, float f6, float f7,
            float f8, float f9, float f10, float f11) {
        set(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11);
    }
    void set(float f0, float f1, float f2, float f3, float f4, float f5, float f6, float f7,
             float f8, float f9, float f10, float f11);

    float a() const { return m[0]; }
    float b() const { return m[1]; }
    float c() const { return m[2]; }
    float x() const { return m[3]; }
    float e() const { return m[4]; }
    float f() const { return m[5]; }
    float g() const { return m[6]; }
    float y() const { return m[7]; }
    float h() const { return m[8]; }
    float i() const { return m[9]; }
    float j() const { return m[10]; }
    float z() const { return m[11]; }

    // this = S * R(angles) with S = diag(scale), translation = trans.
    void lwcalcule(const vector& angles, const vector& trans, const vector& scale);
    // The same, and mnorm = R(angles) with no translation (the matrix for normals).
    void lwcalcule(const vector& angles, const vector& trans, const vector& scale, matrice& mnorm);

    // this = the map that applies b first, then a. this may be a or b.
    void Concat(const matrice& a, const matrice& b);

    // The inverse map; a rotation part whose float determinant is 0 is fatal.
    matrice inverse() const;

    void aff() const;
    void deboug() const;
};

// Writes R = Ry(a[1]) * Rx(a[0]) * Rz(a[2]) into the first three columns of the twelve floats
// m; the translation column is left as it is.
void lwmatcalc(float* m, const float* a);

// Inline, after the matrix it reads: the 3D engine moves every vertex and normal through it
// each frame. Sums of products in double, rounded to float once, as the x87 did.
inline vector vector::rottrans(const matrice& m) const {
    const float* r = m.m;
    return vector(static_cast<float>(double(r[0]) * x + double(r[1]) * y + double(r[2]) * z + r[3]),
                  static_cast<float>(double(r[4]) * x + double(r[5]) * y + double(r[6]) * z + r[7]),
                  static_cast<float>(double(r[8]) * x + double(r[9]) * y + double(r[10]) * z + r[11]));
}
