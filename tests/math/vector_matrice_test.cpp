/*
 * Checks the vector operators and the 3x4 matrice that lwcalcule builds from rotation angles,
 * translation and scale, stored row by row with the translation in m[3], m[7] and m[11]. Expected
 * values are exact where the arithmetic is exact, and within a tolerance where sines and cosines
 * come in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/matrice.h"
#include "math/vector.h"
#include "support/fatal.h"

namespace {

const float kHalfPi = static_cast<float>(M_PI / 2);

// Builds the matrice with lwcalcule and returns it by value, so each case can write it as one
// expression.
matrice Lw(vector angles, vector trans, vector scale) {
    matrice m;
    m.lwcalcule(angles, trans, scale);
    return m;
}

// Each component may differ by up to 1e-6; the label names the failing case.
void ExpectNear(const vector& got, const vector& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-6f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-6f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-6f) << what;
}

}  // namespace

TEST(Vector, Arithmetic) {
    vector a(1, 2, 3), b(4, -5, 6);
    // Dot product: 1*4 + 2*(-5) + 3*6 = 12. Cross product: (2*6-3*(-5), 3*4-1*6, 1*(-5)-2*4) =
    // (27, 6, -13).
    EXPECT_EQ(a * b, 12.0f);
    vector c = a ^ b;
    EXPECT_EQ(c.x, 27.0f);
    EXPECT_EQ(c.y, 6.0f);
    EXPECT_EQ(c.z, -13.0f);
    // (5,-3,9) - (2,4,6) = (3,-7,3); adding -a then takes y to -9.
    vector d = a + b - a * 2.0f;
    EXPECT_EQ(d.x, 3.0f);
    EXPECT_EQ(d.y, -7.0f);
    EXPECT_EQ(d.z, 3.0f);
    d += -a;
    EXPECT_EQ(d.y, -9.0f);
    // trash keeps x, puts -z in y and y in z.
    vector t = a.trash();
    EXPECT_EQ(t.x, 1.0f);
    EXPECT_EQ(t.y, -3.0f);
    EXPECT_EQ(t.z, 2.0f);
    EXPECT_EQ(vector(3, 0, 4).len(), 5.0f);
}

TEST(Vector, Normalize) {
    vector v(3, 0, 4);
    v.normalize();
    EXPECT_EQ(v.x, 0.6f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.8f);
    // A zero vector stays zero when normalized.
    vector zero(0, 0, 0);
    zero.normalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
}

TEST(Matrice, IdentityScaleAndTranslation) {
    matrice m = Lw(vect(0, 0, 0), vect(1, 2, 3), vect(2, 2, 2));
    // Scale 2 on the diagonal, translation in the last column of each row.
    const float want[12] = {2, 0, 0, 1, 0, 2, 0, 2, 0, 0, 2, 3};
    for (int n = 0; n < 12; n++) EXPECT_EQ(m.m[n], want[n]) << n;
    // Scaled then moved: (1,1,1)*2 + (1,2,3) = (3,4,5).
    vector p = vect(1, 1, 1).rottrans(m);
    EXPECT_EQ(p.x, 3.0f);
    EXPECT_EQ(p.y, 4.0f);
    EXPECT_EQ(p.z, 5.0f);
    vector t = p.trans(m);
    EXPECT_EQ(t.z, 3.0f);
}

TEST(Matrice, QuarterTurns) {
    struct Case { vector angles, in, out; } cases[] = {
        {vect(0, kHalfPi, 0), vect(1, 0, 0), vect(0, 0, -1)},
        {vect(0, kHalfPi, 0), vect(0, 0, 1), vect(1, 0, 0)},
        {vect(kHalfPi, 0, 0), vect(0, 1, 0), vect(0, 0, 1)},
        {vect(0, 0, kHalfPi), vect(1, 0, 0), vect(0, 1, 0)},
    };
    for (const Case& c : cases) {
        matrice m = Lw(c.angles, vect(0, 0, 0), vect(1, 1, 1));
        ExpectNear(c.in.rot(m), c.out, "rot");
    }
    // Row scaling acts along the parent axes, after the rotation.
    matrice m = Lw(vect(0, 0, kHalfPi), vect(0, 0, 0), vect(1, 3, 1));
    // The quarter turn about z maps x to y, then row y is scaled by 3.
    ExpectNear(vect(1, 0, 0).rot(m), vect(0, 3, 0), "scaled");
}

TEST(Matrice, NormalMatrixIsTheRotationAlone) {
    matrice m, n;
    m.lwcalcule(vect(0.3f, 0.7f, 1.1f), vect(5, 6, 7), vect(2, 3, 4), n);
    matrice r;
    const float a[3] = {0.3f, 0.7f, 1.1f};
    lwmatcalc(r.m, a);
    // The normal matrix equals the plain rotation from lwmatcalc, with no scale and no
    // translation.
    for (int k : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_EQ(n.m[k], r.m[k]) << k;
    EXPECT_EQ(n.m[3], 0.0f);
    EXPECT_EQ(n.m[7], 0.0f);
    EXPECT_EQ(n.m[11], 0.0f);
    EXPECT_EQ(m.m[4], r.m[4] * 3.0f);
}

TEST(Matrice, ConcatAppliesTheRightFirst) {
    matrice move(1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0);
    matrice twice(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0);
    matrice c;
    // Concat(a, b) applies b first: twice gives (2,2,2), then move gives (3,2,2).
    c.Concat(move, twice);
    ExpectNear(vect(1, 1, 1).rottrans(c), vect(3, 2, 2), "a(b(p))");
    c.Concat(twice, move);
    ExpectNear(vect(1, 1, 1).rottrans(c), vect(4, 2, 2), "b(a(p))");
    matrice alias = move;   // this may be one of the operands
    // The result must not depend on whether the target is also an operand.
    alias.Concat(alias, twice);
    ExpectNear(vect(1, 1, 1).rottrans(alias), vect(3, 2, 2), "aliased");
}

TEST(Matrice, InverseUndoesTheMap) {
    matrice m = Lw(vect(0.3f, 0.7f, 1.1f), vect(5, 6, 7), vect(1, 1, 1));
    matrice inv = m.inverse(), both;
    both.Concat(inv, m);
    const float identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    for (int n = 0; n < 12; n++) EXPECT_NEAR(both.m[n], identity[n], 1e-5f) << n;
    matrice scaled = Lw(vect(0.1f, -0.4f, 2.0f), vect(-3, 1, 9), vect(2, 0.5f, 4));
    ExpectNear(vect(1, 2, 3).rottrans(scaled).rottrans(scaled.inverse()), vect(1, 2, 3), "scaled");
}

TEST(Matrice, SingularInverseIsFatal) {
    CatchFatal guard;
    // The third row of the 3x3 part is zero, so the matrix cannot be inverted and inverse raises
    // the fatal error.
    matrice flat(1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 0, 3);
    try {
        flat.inverse();
        FAIL() << "returned";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "matrice non inversable");
        EXPECT_EQ(e.caption, "");
    }
}
