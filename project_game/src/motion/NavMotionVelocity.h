// NavMotionVelocity: flies from the start position at a constant velocity; optionally removes its
// owner once it has left the playfield unseen, moving away.
#pragma once

#include "NavMotion.h"

class NavMotionVelocity : public NavMotion {
    QEL_DECLARE_CLASS()
public:
    void step(double time, double dt) override;
    void local_begin(GameObject* anchor, Vector xy, float depth, float startAngle) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_setVelocity(bool offscreenRemoval, Vector vxy, float vz);

    // The remote call (flags 3).
    void setVelocity(bool offscreenRemoval, Vector vxy, float vz);
    void local_setVelocityCall(Vector vxy, bool offscreenRemoval) {
        local_setVelocity(offscreenRemoval, Vector(vxy.x, vxy.y, 0.0f), vxy.z);
    }

    // True when a point at `where` moving at `v` has left the rectangle and moves away from it.
    static bool isLeaving(Vector where, Vector v, float left, float top, float right, float bottom);

    uint8_t removeOffscreen = 0;
    Vector velocity;
};
