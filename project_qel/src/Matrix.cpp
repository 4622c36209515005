// Matrix: the engine's 4x4 matrix. Identity and inverse are the platform's matrix helpers, so
// everything that inverts a transform shares one elimination.
#include "Matrix.h"

#include "ColorMatrix.h"

Matrix::Matrix() {
    setIdentityMatrix(m);
}

void Matrix::setIdentity() {
    setIdentityMatrix(m);
}

bool Matrix::invert(Matrix& dst) const {
    return invertMatrix(dst.m, m);   // dst may be this matrix
}
