// QelMath: the engine's free geometry and easing functions. Single precision throughout except
// where an easing curve is summed in double and rounded once at the end.
#include "QelMath.h"

#include <algorithm>
#include <cmath>

namespace {

// The wobble strengths k / 2pi for k = 0.25, 0.5, 0.75 and 1, taken with the float 2pi.
constexpr double kWobble[4] = {
    0.25 / static_cast<double>(M_2PI),
    0.5 / static_cast<double>(M_2PI),
    0.75 / static_cast<double>(M_2PI),
    1.0 / static_cast<double>(M_2PI),
};

}  // namespace

// std::max(0.0f, t) returns its first argument when comparing with NaN fails, so NaN becomes 0
// before std::min runs.
float clamp01(float t) { return std::min(1.0f, std::max(0.0f, t)); }

// M is read column-major: m[12], m[13] and m[14] are the translation. The w row (m[3], m[7],
// m[11], m[15]) is never read, so there is no perspective divide.
Vector transformPoint(Vector p, const Matrix& M) {
    const float* m = M.m;
    return Vector(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                  m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                  m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
}

Vector rotateZ(Vector v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix r;
    // x' = c·x − s·y and y' = s·x + c·y; with angle π/2, (1, 0) goes to about (0, 1).
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return transformPoint(v, r);
}

Vector rotateYawPitch(Vector v, float yaw, float pitch) {
    const float cp = std::cos(pitch);
    const float sp = std::sin(pitch);
    // The pitch about x is applied first, then the yaw about y. For example, v = (0, 0, 1) with
    // yaw π/2 and pitch 0 gives z1 = 1 and a result of about (1, 0, 0).
    const float y1 = v.y * cp - v.z * sp;
    const float z1 = v.y * sp + v.z * cp;
    const float cy = std::cos(yaw);
    const float sy = std::sin(yaw);
    return Vector(v.x * cy + z1 * sy, y1, -v.x * sy + z1 * cy);
}

Vector cross(Vector a, Vector b) {
    return Vector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

Vector scaleBy(Vector a, Vector b) {
    return Vector(a.x * b.x, a.y * b.y, a.z * b.z);
}

Vector normalize(Vector v) {
    const float len = v.length();
    // Only an exact zero length is caught. Any other length, however small, is divided through one
    // reciprocal.
    if (len == 0.0f) return Vector(0.0f, 0.0f, 0.0f);
    const float inv = 1.0f / len;
    return Vector(v.x * inv, v.y * inv, v.z * inv);
}

bool isWithin(Vector centre, Vector p, float radius) {
    // Squared distance is compared with the squared radius, so no square root is taken, and a
    // negative radius acts like its absolute value.
    const Vector d = p - centre;
    return d.x * d.x + d.y * d.y + d.z * d.z < radius * radius;
}

Matrix lookAtMatrix(Vector eye, Vector target, Vector up) {
    // u needs no normalising because s and f are unit vectors and perpendicular. Example: eye at
    // the origin, target (0, 0, −1) and up (0, 1, 0) give s = (1, 0, 0), u = (0, 1, 0) and −f =
    // (0, 0, 1), so the rows are the identity.
    const Vector f = normalize(target - eye);
    const Vector s = normalize(cross(f, up));
    const Vector u = cross(s, f);
    Matrix r;
    r.m[0] = s.x;
    r.m[4] = s.y;
    r.m[8] = s.z;
    r.m[1] = u.x;
    r.m[5] = u.y;
    r.m[9] = u.z;
    r.m[2] = -f.x;
    r.m[6] = -f.y;
    r.m[10] = -f.z;
    return r;
}

Vector bezierPoint(Vector A, Vector B, Vector C, Vector D, float t) {
    t = clamp01(t);
    // The tangents are offsets from their end points.
    const Vector p0 = A;
    const Vector p1 = A + B;
    // D is subtracted, so the curve arrives at C moving along D.
    const Vector p2 = C - D;
    const Vector p3 = C;
    // Three rounds of linear blends give the cubic point, equal to A at t = 0 and to C at t = 1.
    // Example: A = 0, B = 1, C = 3, D = 1 on x gives control points 0, 1, 2 and 3, and t = 0.5
    // yields 1.5.
    const Vector q0 = p0 + (p1 - p0) * t;
    const Vector q1 = p1 + (p2 - p1) * t;
    const Vector q2 = p2 + (p3 - p2) * t;
    const Vector r0 = q0 + (q1 - q0) * t;
    const Vector r1 = q1 + (q2 - q1) * t;
    return r0 + (r1 - r0) * t;
}

bool easingWeight(int style, float t, float& w) {
    switch (style) {
    case INTERP_DEFAULT:
    case INTERP_LINEAR:
        w = t;
        return true;
    case INTERP_EASE_IN_QUAD:
        w = t * t;
        return true;
    case INTERP_EASE_OUT_QUAD: {
        const float r = 1.0f - t;
        w = 1.0f - r * r;
        return true;
    }
    case INTERP_EASE_OUT_SINE:
        w = std::sin(t * QEL_PI_2);
        return true;
    case INTERP_EASE_IN_SINE:
        // sin(tπ/2 + 3π/2) equals −cos(tπ/2), so adding 1 runs from 0 at t = 0 to 1 at t = 1.
        w = std::sin(t * QEL_PI_2 + QEL_3PI_2) + 1.0f;
        return true;
    case INTERP_EASE_IN_OUT_SINE:
        // This equals 0.5 − 0.5·cos(tπ). The scaling and offset are done in double and rounded to
        // float once.
        w = static_cast<float>(0.5 * static_cast<double>(std::sin(t * QEL_PI + QEL_3PI_2)) + 0.5);
        return true;
    case INTERP_OUT_BACK_SINE:
        w = std::sin(t * QEL_PI);
        return true;
    case INTERP_OUT_BACK_LINEAR:
        // A triangle that peaks at 1 at t = 0.5; t = 0.25 and t = 0.75 both give 0.5.
        w = t < 0.5f ? 2.0f * t : 2.0f * (1.0f - t);
        return true;
    case INTERP_OUT_BACK_PARABOLA: {
        const float r = 2.0f * t - 1.0f;
        w = 1.0f - r * r;
        return true;
    }
    case INTERP_FAST_ENDS_25:
    case INTERP_FAST_ENDS_50:
    case INTERP_FAST_ENDS_75:
    case INTERP_FAST_ENDS_100: {
        // w = t + sin(2πt)·k/2π has slope 1 + k·cos(2πt), so speed 1 + k at the ends and 1 − k
        // mid-way. Style 12 picks kWobble[2], so k = 0.75. The sum is taken in double and rounded
        // once.
        const float s = std::sin(t * M_2PI);
        w = static_cast<float>(static_cast<double>(t) + s * kWobble[style - INTERP_FAST_ENDS_25]);
        return true;
    }
    case INTERP_SLOW_ENDS_25:
    case INTERP_SLOW_ENDS_50:
    case INTERP_SLOW_ENDS_75:
    case INTERP_SLOW_ENDS_100: {
        // Adding π flips the sine, so the slope is 1 − k·cos(2πt). Style 17 gives k = 1 and speed
        // 0 at t = 0 and t = 1.
        const float s = std::sin(t * M_2PI + QEL_PI);
        w = static_cast<float>(static_cast<double>(t) + s * kWobble[style - INTERP_SLOW_ENDS_25]);
        return true;
    }
    default:
        return false;
    }
}

void interpolate(Vector& out, Vector A, Vector B, int style, float t) {
    float w;
    if (!easingWeight(style, clamp01(t), w)) return;
    // Example: A.x = 0, B.x = 10, style 2 and t = 0.5 give w = 0.25 and x = 2.5. A t of 2 is
    // clamped to 1, giving x = 10.
    out.x = (B.x - A.x) * w + A.x;
    out.y = (B.y - A.y) * w + A.y;
    out.z = (B.z - A.z) * w + A.z;
}
