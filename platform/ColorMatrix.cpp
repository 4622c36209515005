// Colour blending and 4x4 matrix identity and inverse.
#include "ColorMatrix.h"

#include <cfloat>
#include <cmath>
#include <utility>

// Each of the four 8-bit channels is blended on its own, starting from the low byte; for a channel
// 0x10 in a and 0x30 in b with t = 0.5, v = 32, giving 0x20.
void lerpColor(UColor& dst, UColor a, UColor b, float t) {
    UColor result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ak = static_cast<float>((a >> shift) & 0xFF);
        const float bk = static_cast<float>((b >> shift) & 0xFF);
        float v = (bk - ak) * t + ak;
        // The conversion would be undefined outside the 32-bit range.
        if (std::isnan(v)) v = 0.0f;
        // 2147483520 is the largest float below 2^31.
        if (v >= 2147483648.0f) v = 2147483520.0f;
        if (v < -2147483648.0f) v = -2147483648.0f;
        // The conversion truncates toward zero, and only the low 8 bits are kept.
        const uint32_t byte = static_cast<uint32_t>(static_cast<int32_t>(v)) & 0xFF;
        result |= byte << shift;
    }
    dst = result;
}

void setIdentityMatrix(float m[16]) {
    // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 array, and i % 5 == 0 picks out exactly
    // these.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

bool invertMatrix(float dst[16], const float src[16]) {
    // Work in double on row-major copies: a[r][c], inv[r][c].
    double a[4][4];
    double inv[4][4];
    double largest = 0.0;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const double v = src[4 * c + r];
            if (!std::isfinite(v)) return false;
            a[r][c] = v;
            inv[r][c] = r == c ? 1.0 : 0.0;
            largest = std::fmax(largest, std::fabs(v));
        }
    }
    // An all-zero matrix is rejected. The tolerance scales with the largest entry, so with a
    // largest entry of 2, any pivot of 2e-12 or less counts as singular.
    if (largest == 0.0) return false;
    const double negligible = largest * 1e-12;

    // This is Gauss-Jordan elimination with partial pivoting. For each column it takes the largest
    // remaining pivot, swaps rows in both arrays, scales the pivot row to 1, and clears that
    // column from every other row. When it finishes, a is the identity and inv is the inverse.
    for (int c = 0; c < 4; ++c) {
        int pivotRow = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivotRow][c])) pivotRow = r;
        if (std::fabs(a[pivotRow][c]) <= negligible) return false;
        if (pivotRow != c) {
            std::swap(a[pivotRow], a[c]);
            std::swap(inv[pivotRow], inv[c]);
        }
        const double scale = 1.0 / a[c][c];
        for (int k = 0; k < 4; ++k) {
            a[c][k] *= scale;
            inv[c][k] *= scale;
        }
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            const double f = a[r][c];
            if (f == 0.0) continue;
            for (int k = 0; k < 4; ++k) {
                a[r][k] -= f * a[c][k];
                inv[r][k] -= f * inv[c][k];
            }
        }
    }

    // A NaN also fails this test. dst is written only after every value passes, so when the
    // function returns false, dst is untouched.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(inv[r][c]) <= FLT_MAX)) return false;   // would not fit a float
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) dst[4 * c + r] = static_cast<float>(inv[r][c]);
    return true;
}
