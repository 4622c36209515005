// NavMotionSpin: holds the start position and turns at a constant speed; the server corrects the
// clients' angle now and then.
#pragma once

#include "NavMotion.h"

class NavMotionSpin : public NavMotion {
    QEL_DECLARE_CLASS()
public:
    void step(double time, double dt) override;
    void local_begin(GameObject* anchor, Vector xy, float depth, float startAngle) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_setSpinSpeed(float speed) { spinSpeed = speed; }

    // The remote calls: the speed (flags 3) and the server's angle (flags 2, clients only; the
    // server keeps the angle as the clients read it).
    void setSpinSpeed(float speed);
    void syncAngle();
    void local_syncAngle(float newAngle) { angle = newAngle; }

    float spinSpeed = 0.0f;
};
