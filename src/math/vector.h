#pragma once
#include <cmath>

class matrice;

// Sums of products are formed in double and rounded to float once, as the x87 did.
inline float Dot3(double a, double b, double c, double x, double y, double z) {
    return static_cast<float>(a * x + b * y + c * z);
}

// A 3D vector of floats. The default constructor leaves it undefined.
class vector {
public:
    float x, y, z;

    vector() {}
    vector(float _x, float _y, float _z) : x(_x), y(_y), z(_z) {}

    float operator*(const vector& v) const { return Dot3(x, y, z, v.x, v.y, v.z); }   // dot product
    vector operator*(float f) const { return vector(x * f, y * f, z * f); }
    vector operator^(const vector& v) const {   // cross product
        return vector(static_cast<float>(double(y) * v.z - double(z) * v.y),
                      static_cast<float>(double(z) * v.x - double(x) * v.z),
                      static_cast<float>(double(x) * v.y - double(y) * v.x));
    }
    vector operator+(const vector& v) const { return vector(x + v.x, y + v.y, z + v.z); }
    void operator+=(const vector& v) {
        x += v.x;
        y += v.y;
        z += v.z;
    }
    vector operator-(const vector& v) const { return vector(x - v.x, y - v.y, z - v.z); }
    vector operator-() const { return vector(-x, -y, -z); }

    // Scales to length 1; a squared length of 0 or less counts as 0.1, so zero stays zero.
    // Inline, as the products above: the 3D engine normalises every normal of every frame.
    void normalize() {
        float d = Dot3(x, y, z, x, y, z);
        if (d <= 0) d = 0.1f;
        const float s = static_cast<float>(1.0 / std::sqrt(static_cast<double>(d)));
        x *= s;
        y *= s;
        z *= s;
    }
    float len() const;   // fastsqrt of the squared length

    vector rot(const matrice& m) const;        // R * v
    vector rottrans(const matrice& m) const;   // R * v + t (inline, in matrice.h)
    vector trans(const matrice& m) const;      // t alone
    vector trash() const { return vector(x, -z, y); }

    void aff() const;
};

vector vect(float _x, float _y, float _z);
