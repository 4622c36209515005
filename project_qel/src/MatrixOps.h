// MatrixOps: the matrix products that fixed-function OpenGL applies to its current matrix
// (translate, scale, rotate, multiply), done on a Matrix so that transforms compose without a
// GL context. Each operation multiplies onto the right, as its GL namesake does.
#pragma once

#include "Matrix.h"
#include "Vector.h"

// a x b.
Matrix multiplyMatrix(const Matrix& a, const Matrix& b);
// m = m x translation.
void translateMatrix(Matrix& m, float x, float y, float z);
// m = m x scale.
void scaleMatrix(Matrix& m, float x, float y, float z);
// m = m x rotation by degrees about the axis (x, y, z), counter-clockwise looking down the axis.
void rotateMatrix(Matrix& m, float degrees, float x, float y, float z);
