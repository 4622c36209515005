// Matrix: the engine's 4x4 matrix and the look-at that loads a view into GL. Identity and inverse
// are the platform's matrix helpers, so everything that inverts a transform shares one elimination.
#include "Matrix.h"

#include "ColorMatrix.h"
#include "QelGraphics.h"
#include "QelMath.h"

Matrix::Matrix() {
    setIdentityMatrix(m);
}

void Matrix::setIdentity() {
    setIdentityMatrix(m);
}

bool Matrix::invert(Matrix& dst) const {
    return invertMatrix(dst.m, m);   // dst may be this matrix
}

void lookAt(QelGraphics& device, Vector eye, Vector target, Vector up) {
    if (!device.gl.isLoaded()) return;
    const Matrix m = lookAtMatrix(eye, target, up);
    device.gl.MultMatrixf(m.m);
    QEL_GL_CHECK(&device, "glMultMatrixf(m.m)");
    const Vector eyes = eye;
    device.gl.Translatef(-eyes.x, -eyes.y, -eyes.z);
    QEL_GL_CHECK(&device, "glTranslatef(-eyes.x,-eyes.y,-eyes.z)");
}
