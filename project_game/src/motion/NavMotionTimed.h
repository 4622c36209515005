// NavMotionTimed: a motion with a progress from 0 to 1 run at a rate and an easing style; the base
// of the curve and line motions, which compute the rate when they begin.
#pragma once

#include "NavMotion.h"

class NavMotionTimed : public NavMotion {
    QEL_DECLARE_CLASS()
public:
    void step(double time, double dt) override;
    void local_begin(GameObject* anchor, Vector xy, float depth, float startAngle) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_setSpeed(bool isRate, float newSpeed);

    // The eased progress, 0 to 1 (out-and-back styles return to 0).
    float easedProgress() const;
    // The rate for a motion `length` long: the speed itself when it is a rate; a length of 0 gives
    // an infinite rate, which arrives in the first tick.
    float rateFor(float length) const;

    // The remote calls (flags 3).
    void setSpeed(bool isRate, float newSpeed);
    void setEaseStyle(int32_t style);

    void local_setSpeedCall(float newSpeed, bool isRate) { local_setSpeed(isRate, newSpeed); }
    void local_setEaseStyle(int32_t style) { easeStyle = style; }

    uint8_t speedIsRate = 0;
    float speed = 0.0f;
    float rate = 0.0f;
    float progress = 0.0f;
    int32_t easeStyle = 1;
};
