// NavMotionLine: a straight run from the start pose to a target point, eased.
#pragma once

#include "NavMotionTimed.h"

class NavMotionLine : public NavMotionTimed {
    QEL_DECLARE_CLASS()
public:
    void step(double time, double dt) override;
    void local_begin(GameObject* anchor, Vector xy, float depth, float startAngle) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_setTarget(bool isRate, float newSpeed, Vector xy, float depth);

    // The remote call (flags 3).
    void setTarget(bool isRate, float newSpeed, Vector xy, float depth);
    void local_setTargetCall(float newSpeed, bool isRate, Vector xy) {
        local_setTarget(isRate, newSpeed, Vector(xy.x, xy.y, 0.0f), xy.z);
    }

    Vector start;
    Vector target;
};
