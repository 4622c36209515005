// QelMath: the free geometry functions of the engine: point transformation, rotations, cross
// product, normalisation, the sphere test, the look-at rotation, the cubic Bezier point and the
// easing function with its numbered styles. Pure functions; nothing here touches OpenGL.
#pragma once

#include "Matrix.h"
#include "Vector.h"

// Single-precision angles; the easing curves and the degree conversions are defined on these
// exact float values, not on the double ones.
inline constexpr float QEL_PI_2 = 1.5707964f;
inline constexpr float QEL_PI = 3.1415927f;
inline constexpr float QEL_3PI_2 = 4.712389f;
inline constexpr float M_2PI = 6.2831855f;

// Easing styles of `interpolate`, by number; data and saved motions store the numbers.
enum InterpolationStyle : int {
    INTERP_DEFAULT = 0,            // linear, as style 1
    INTERP_LINEAR = 1,
    INTERP_EASE_IN_QUAD = 2,
    INTERP_EASE_OUT_QUAD = 3,
    INTERP_EASE_OUT_SINE = 4,
    INTERP_EASE_IN_SINE = 5,
    INTERP_EASE_IN_OUT_SINE = 6,
    INTERP_OUT_BACK_SINE = 7,      // 0 -> 1 -> 0
    INTERP_OUT_BACK_LINEAR = 8,
    INTERP_OUT_BACK_PARABOLA = 9,
    INTERP_FAST_ENDS_25 = 10,      // linear plus a sine wobble: quick at the ends, slow mid-way
    INTERP_FAST_ENDS_50 = 11,
    INTERP_FAST_ENDS_75 = 12,
    INTERP_FAST_ENDS_100 = 13,     // speed falls to 0 at the middle
    INTERP_SLOW_ENDS_25 = 14,      // the opposite wobble: slow at the ends, quick mid-way
    INTERP_SLOW_ENDS_50 = 15,
    INTERP_SLOW_ENDS_75 = 16,
    INTERP_SLOW_ENDS_100 = 17,     // speed 0 at both ends
    INTERP_STYLE_COUNT = 18
};

// t held to [0, 1]; NaN gives 0.
float clamp01(float t);

// M x (p, 1), dropping the fourth row.
Vector transformPoint(Vector p, const Matrix& M);
// Counter-clockwise about z in a y-up frame.
Vector rotateZ(Vector v, float angle);
// About x by pitch first, then about y by yaw.
Vector rotateYawPitch(Vector v, float yaw, float pitch);
Vector cross(Vector a, Vector b);
Vector scaleBy(Vector a, Vector b);   // component-wise product
Vector normalize(Vector v);           // (0, 0, 0) stays (0, 0, 0)
// Strictly inside the sphere: a point on its surface is outside.
bool isWithin(Vector centre, Vector p, float radius);

// The rotation that lookAt multiplies onto the current GL matrix (rows s, u and -f); lookAt then
// translates by -eye. Degenerate input (eye on target, up along the view) gives zero rows.
Matrix lookAtMatrix(Vector eye, Vector target, Vector up);

// Cubic Bezier from A, leaving along tangent B, to C, arriving along tangent D; t clamped to [0, 1].
Vector bezierPoint(Vector A, Vector B, Vector C, Vector D, float t);

// The weight of an easing style at t, t used as given; false for an unknown style.
bool easingWeight(int style, float t, float& w);
// out = A + (B - A) * w(t) per component with t clamped to [0, 1]; an unknown style leaves out as it was.
void interpolate(Vector& out, Vector A, Vector B, int style, float t);
