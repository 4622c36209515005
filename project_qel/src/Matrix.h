// Matrix: a 4x4 single-precision matrix in OpenGL's column order (element at row r, column c is
// m[4c + r]; the translation is m[12..14]), so it can be handed to GL unchanged. Starts as the identity.
#pragma once

struct Matrix {
    float m[16];

    Matrix();   // the identity

    void setIdentity();
    // The inverse into dst; false when elimination meets a zero pivot, and dst must then be ignored.
    bool invert(Matrix& dst) const;

    float at(int row, int column) const { return m[4 * column + row]; }
    float& at(int row, int column) { return m[4 * column + row]; }
};

class QelGraphics;
struct Vector;

// Multiplies the look-at from eye to target onto the device's current GL matrix: the rotation of
// lookAtMatrix, then the translation by -eye. Needs the device's context.
void lookAt(QelGraphics& device, Vector eye, Vector target, Vector up);
