#pragma once

class matrice;

// A 3D vector of floats. The default constructor leaves it undefined.
class vector {
public:
    float x, y, z;

    vector() {}
    vector(float _x, float _y, float _z) : x(_x), y(_y), z(_z) {}

    float operator*(const vector& v) const;   // dot product
    vector operator*(float f) const { return vector(x * f, y * f, z * f); }
    vector operator^(const vector& v) const;  // cross product
    vector operator+(const vector& v) const { return vector(x + v.x, y + v.y, z + v.z); }
    void operator+=(const vector& v) {
        x += v.x;
        y += v.y;
        z += v.z;
    }
    vector operator-(const vector& v) const { return vector(x - v.x, y - v.y, z - v.z); }
    vector operator-() const { return vector(-x, -y, -z); }

    // Scales to length 1; a squared length of 0 or less counts as 0.1, so zero stays zero.
    void normalize();
    float len() const;   // fastsqrt of the squared length

    vector rot(const matrice& m) const;        // R * v
    vector rottrans(const matrice& m) const;   // R * v + t (inline, in matrice.h)
    vector trans(const matrice& m) const;      // t alone
    vector trash() const { return vector(x, -z, y); }

    void aff() const;
};

vector vect(float _x, float _y, float _z);
