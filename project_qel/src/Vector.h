// Vector: the engine's three-float value type for positions, directions, angles (radians),
// scales and points. Passed by value; owns nothing.
#pragma once

// Plain aggregate of three floats passed by value. Each arithmetic operator builds a new Vector
// component by component. The compound forms change this one in place and return *this, so they
// can be chained.
struct Vector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector() = default;
    constexpr Vector(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

    constexpr Vector operator+(Vector o) const { return Vector(x + o.x, y + o.y, z + o.z); }
    constexpr Vector operator-(Vector o) const { return Vector(x - o.x, y - o.y, z - o.z); }
    constexpr Vector operator-() const { return Vector(-x, -y, -z); }
    constexpr Vector operator*(float s) const { return Vector(x * s, y * s, z * s); }
    Vector& operator+=(Vector o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector& operator-=(Vector o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Exact float comparison with no tolerance. 0.1f + 0.2f need not equal 0.3f, while -0.0f and
    // 0.0f compare equal.
    constexpr bool operator==(Vector o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(Vector o) const { return !(*this == o); }

    float dot(Vector o) const;
    float lengthSquared() const;
    float length() const;   // single precision
};

// Lets the scalar come first, so 2.0f * v and v * 2.0f give the same result.
inline Vector operator*(float s, Vector v) { return v * s; }
