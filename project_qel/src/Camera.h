// Camera: every screen context's view of its world. Sets the projection (a 90-degree frustum and
// a look-at from its eye to its target), gives the rectangle it sees at a depth, and converts
// between screen and world coordinates. Derived cameras move it by writing position, target, roll.
#pragma once

#include "QelBase.h"
#include "Vector.h"

class Camera : public QelBase {
    QEL_DECLARE_CLASS()
public:
    Camera();

    // Copies position and target into the render copies (whole units with bSnapToPixels).
    void tick(double total, double dt) override;
    // Loads the projection; the model-view matrix stays current and unchanged.
    void render() override;
    // After the context's contents have ticked; for cameras that follow them.
    virtual void postTick(double total, double dt);

    // The rectangle of the plane at depth z seen from an eye looking straight along +z.
    void getVisibleRect(float z, float eyeX, float eyeY, float eyeZ, float& left, float& top, float& right,
                        float& bottom) const;
    // Screen (0, 0) is the bottom-left of the view at the target's depth; y grows upward.
    Vector screen2world(float screenX, float screenY, float z) const;
    Vector world2screen(float worldX, float worldY, float z) const;
    // World units per screen unit at depth z.
    float getDepthRatio(float z) const;
    // The up vector the roll gives.
    Vector getUpVector() const;

    Vector position;
    Vector target;
    float aspectRatio;
    float roll = 0.0f;
    bool bSnapToPixels = true;
    Vector renderEye;
    Vector renderTarget;
};
