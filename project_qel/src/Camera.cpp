// Camera: the projection of a context, and the conversions the pointer and visibility use.
#include "Camera.h"

#include <cmath>

#include "Matrix.h"
#include "Qel.h"
#include "QelGraphics.h"

QEL_IMPLEMENT_NAMED_CLASS(Camera, 0xa3626d09, QelBase::staticClass(), (qelFactory<Camera, BasicLink>))

namespace {

// The logical screen's width and shape; without a device (tools, tests) the fixed 800 x 480.
float screenWidthOfDevice() {
    return theEngine && theEngine->graphics ? static_cast<float>(theEngine->graphics->screenWidth) : 800.0f;
}

float fovAspectOfDevice() {
    return theEngine && theEngine->graphics ? theEngine->graphics->fovAspect : 480.0f / 800.0f;
}

Vector snapped(Vector v, bool snap) {
    if (snap) {
        // trunc rounds toward zero, so -2.7 becomes -2 and 2.7 becomes 2.
        v.x = std::trunc(v.x);
        v.y = std::trunc(v.y);
    }
    return v;
}

}  // namespace

Camera::Camera()
    : position(0.0f, 0.0f, -screenWidthOfDevice() * 0.5f), target(0.0f, 0.0f, 0.0f), aspectRatio(fovAspectOfDevice()) {
    // Fills renderEye and renderTarget so that a render before the first tick has valid values.
    tick(0.0, 0.0);
}

void Camera::tick(double, double) {
    renderEye = snapped(position, bSnapToPixels);
    renderTarget = snapped(target, bSnapToPixels);
}

void Camera::postTick(double, double) {}

Vector Camera::getUpVector() const { return Vector(std::sin(roll), std::cos(roll), 0.0f); }

void Camera::render() {
    QelGraphics* device = QelGraphics::live();
    if (!device) return;
    QelGL& gl = device->gl;
    gl.MatrixMode(GL_PROJECTION);
    QEL_GL_CHECK(device, "glMatrixMode( GL_PROJECTION )");
    gl.LoadIdentity();
    QEL_GL_CHECK(device, "glLoadIdentity()");
    // Left 1 and right -1 mirror x. Top and bottom of ±aspectRatio make the vertical half-extent
    // aspectRatio times the horizontal one.
    gl.Frustum(1, -1, -static_cast<double>(aspectRatio), static_cast<double>(aspectRatio), 1, 999999);
    QEL_GL_CHECK(device, "glFrustum(1,-1,-aspectRatio,aspectRatio,1,999999)");
    // The matrix mode is still the projection here, so the look-at goes into the projection matrix
    // and the model-view matrix is left as it was.
    lookAt(*device, renderEye, renderTarget, getUpVector());
    gl.MatrixMode(GL_MODELVIEW);
    QEL_GL_CHECK(device, "glMatrixMode( GL_MODELVIEW )");
}

void Camera::getVisibleRect(float z, float eyeX, float eyeY, float eyeZ, float& left, float& top, float& right,
                            float& bottom) const {
    // With the 90-degree view, the half-width equals the depth distance d. E.g. an eye at z -400
    // looking at z 0 gives d = 400, so left = eyeX - 400 and top = eyeY + 400 × 0.6 = eyeY + 240.
    const float d = z - eyeZ;
    left = eyeX - d;
    right = eyeX + d;
    top = eyeY + d * aspectRatio;
    bottom = eyeY - d * aspectRatio;
}

Vector Camera::screen2world(float screenX, float screenY, float z) const {
    const float D = target.z - position.z;
    const float cornerX = position.x - D;
    // This is the bottom-left corner of the view at the target's depth; the roll is not taken into
    // account. With the defaults (D = 400, aspect 0.6, k = 1 at z = 0), screen (0, 0) maps to
    // (-400, -240) and screen (800, 480) maps to (400, 240).
    const float cornerY = position.y - aspectRatio * D;
    const float k = getDepthRatio(z);
    return Vector(cornerX + k * screenX, cornerY + k * screenY, z);
}

Vector Camera::world2screen(float worldX, float worldY, float z) const {
    const float D = target.z - position.z;
    const float cornerX = position.x - D;
    const float cornerY = position.y - aspectRatio * D;
    const float k = getDepthRatio(z);
    // A depth at the eye has no screen position; keep the result finite.
    if (k == 0.0f) return Vector(0.0f, 0.0f, z);
    return Vector((worldX - cornerX) / k, (worldY - cornerY) / k, z);
}

// E.g. the eye at z -400 on an 800-wide screen gives 1 at z 0 and 2 at z 400.
float Camera::getDepthRatio(float z) const { return (z - position.z) / (screenWidthOfDevice() * 0.5f); }
