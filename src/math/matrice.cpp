/*
 * Builds, combines and inverts 3x4 affine matrices that rotate, scale and translate points.
 * lwmatcalc fills only the rotation block from three angles. lwcalcule scales its rows and writes
 * the translation column; one version also fills a second matrix with the bare rotation for
 * normals. Concat composes two matrices and inverse undoes one, both forming sums of products in
 * double before rounding to float.
 */
#include "math/matrice.h"

#include <cmath>
#include <cstdio>

#include "utils/trace.h"
#include "utils/werreur.h"

void matrice::set(float f0, float f1, float f2, float f3, float f4, float f5, float f6, float f7,
                  float f8, float f9, float f10, float f11) {
    m[0] = f0, m[1] = f1, m[2] = f2, m[3] = f3;
    m[4] = f4, m[5] = f5, m[6] = f6, m[7] = f7;
    m[8] = f8, m[9] = f9, m[10] = f10, m[11] = f11;
}

void lwmatcalc(float* m, const float* a) {
    // Sines and cosines are rounded to float before the products, which are then rounded once.
    const double sa = static_cast<float>(std::sin(static_cast<double>(a[0])));
    const double ca = static_cast<float>(std::cos(static_cast<double>(a[0])));
    const double sb = static_cast<float>(std::sin(static_cast<double>(a[1])));
    const double cb = static_cast<float>(std::cos(static_cast<double>(a[1])));
    const double sg = static_cast<float>(std::sin(static_cast<double>(a[2])));
    const double cg = static_cast<float>(std::cos(static_cast<double>(a[2])));

    // Only indices 0-2, 4-6 and 8-10 are written.
    m[0] = static_cast<float>(cg * cb + sg * sa * sb);
    m[1] = static_cast<float>(-sg * cb + cg * sa * sb);
    m[2] = static_cast<float>(sb * ca);
    m[4] = static_cast<float>(sg * ca);
    m[5] = static_cast<float>(cg * ca);
    m[6] = static_cast<float>(-sa);
    m[8] = static_cast<float>(-cg * sb + sg * sa * cb);
    m[9] = static_cast<float>(sg * sb + cg * sa * cb);
    m[10] = static_cast<float>(cb * ca);
}

void matrice::lwcalcule(const vector& angles, const vector& trans, const vector& scale) {
    const float a[3] = {angles.x, angles.y, angles.z};
    lwmatcalc(m, a);
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int r = 0; r < 3; r++)
        for (int k = 0; k < 3; k++) m[r * 4 + k] *= s[r];
    m[3] = trans.x;
    m[7] = trans.y;
    m[11] = trans.z;
}

void matrice::lwcalcule(const vector& angles, const vector& trans, const vector& scale,
                        matrice& mnorm) {
    lwcalcule(angles, trans, scale);
    const float a[3] = {angles.x, angles.y, angles.z};
    // mnorm gets the rotation without the scale, so normals are turned but not stretched.
    lwmatcalc(mnorm.m, a);
    mnorm.m[3] = mnorm.m[7] = mnorm.m[11] = 0.0f;
}

void matrice::Concat(const matrice& a, const matrice& b) {
    float out[12];
    for (int r = 0; r < 3; r++) {
        const float* ar = a.m + r * 4;
        // For k < 3 this is a's rotation times b's. For k = 3 it is a's rotation applied to b's
        // translation, to which a's own translation is then added in float.
        for (int k = 0; k < 4; k++)
            out[r * 4 + k] = static_cast<float>(double(ar[0]) * b.m[k] + double(ar[1]) * b.m[4 + k] +
                                                double(ar[2]) * b.m[8 + k]);
        out[r * 4 + 3] += ar[3];
    }
    // Copied last because out is a temporary, which lets this be a or b.
    for (int n = 0; n < 12; n++) m[n] = out[n];
}

matrice matrice::inverse() const {
    const double A = m[0], B = m[1], C = m[2];
    const double E = m[4], F = m[5], G = m[6];
    const double H = m[8], I = m[9], J = m[10];
    const double c00 = F * J - G * I, c01 = G * H - E * J, c02 = E * I - F * H;
    // c00, c01 and c02 are the cofactors of the first row, so d is the determinant; rounding it to
    // float makes a determinant that underflows float count as 0.
    const float d = static_cast<float>(A * c00 + B * c01 + C * c02);
    if (d == 0.0f) {
        deboug();
        erreur("matrice non inversable");
    }
    const double s = 1.0 / d;
    matrice r;
    r.m[0] = static_cast<float>(c00 * s);
    r.m[1] = static_cast<float>((C * I - B * J) * s);
    r.m[2] = static_cast<float>((B * G - C * F) * s);
    r.m[4] = static_cast<float>(c01 * s);
    r.m[5] = static_cast<float>((A * J - C * H) * s);
    r.m[6] = static_cast<float>((C * E - A * G) * s);
    r.m[8] = static_cast<float>(c02 * s);
    r.m[9] = static_cast<float>((B * H - A * I) * s);
    r.m[10] = static_cast<float>((A * F - B * E) * s);
    // The new translation is -R^-1 t: for an identity rotation with t = (1, 2, 3), d is 1 and the
    // result's translation is (-1, -2, -3).
    for (int row = 0; row < 3; row++) {
        const float* q = r.m + row * 4;
        r.m[row * 4 + 3] = static_cast<float>(-(double(q[0]) * m[3] + double(q[1]) * m[7] +
                                                double(q[2]) * m[11]));
    }
    return r;
}

void matrice::aff() const {
    std::printf("%f  %f  %f    %f\n", m[0], m[1], m[2], m[3]);
    std::printf("%f  %f  %f    %f\n", m[4], m[5], m[6], m[7]);
    std::printf("%f  %f  %f    %f\n\n", m[8], m[9], m[10], m[11]);
}

void matrice::deboug() const {
    // Printed three at a time in storage order, so the groups do not follow the rows.
    debug(m[0], m[1], m[2]);
    debug(m[3], m[4], m[5]);
    debug(m[6], m[7], m[8]);
    debug(m[9], m[10], m[11]);
}
