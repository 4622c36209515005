// MatrixOps: column-major products in single precision, the same elements glTranslatef,
// glScalef, glRotatef and glMultMatrixf produce.
#include "MatrixOps.h"

#include <cmath>

Matrix multiplyMatrix(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Row of a times column of b, so r = a x b: applied to a vector, b acts first and a
            // after.
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, c);
            r.at(row, c) = sum;
        }
    return r;
}

void translateMatrix(Matrix& m, float x, float y, float z) {
    // Only column 3 changes, to each row dotted with (x, y, z, 1). Columns 0 to 2 are read and not
    // written, so working in place is exact: from the identity, (2, 3, 4) lands in m[12..14].
    for (int row = 0; row < 4; ++row)
        m.at(row, 3) = m.at(row, 0) * x + m.at(row, 1) * y + m.at(row, 2) * z + m.at(row, 3);
}

void scaleMatrix(Matrix& m, float x, float y, float z) {
    for (int row = 0; row < 4; ++row) {
        m.at(row, 0) *= x;
        m.at(row, 1) *= y;
        m.at(row, 2) *= z;
    }
}

void rotateMatrix(Matrix& m, float degrees, float x, float y, float z) {
    const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    const float s = static_cast<float>(std::sin(radians));
    const float c = static_cast<float>(std::cos(radians));
    const float length = std::sqrt(x * x + y * y + z * z);
    // A zero axis leaves m as it was instead of dividing by zero.
    if (length == 0.0f) return;
    x /= length;
    y /= length;
    z /= length;
    // Axis-angle rotation with t = 1 - cos: 90 degrees about (0, 0, 1) gives at(0,1) = -1 and
    // at(1,0) = 1, which turns the x axis into y.
    const float t = 1.0f - c;
    Matrix r;
    r.at(0, 0) = x * x * t + c;
    r.at(0, 1) = x * y * t - z * s;
    r.at(0, 2) = x * z * t + y * s;
    r.at(1, 0) = y * x * t + z * s;
    r.at(1, 1) = y * y * t + c;
    r.at(1, 2) = y * z * t - x * s;
    r.at(2, 0) = z * x * t - y * s;
    r.at(2, 1) = z * y * t + x * s;
    r.at(2, 2) = z * z * t + c;
    m = multiplyMatrix(m, r);
}
