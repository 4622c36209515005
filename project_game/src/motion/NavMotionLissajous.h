// NavMotionLissajous: a 3:2 Lissajous figure around the start position whose size falls from full
// to nothing along a linear envelope, so it leaves and returns to the start without a jump.
#pragma once

#include "InterpolatedValue.h"
#include "NavMotion.h"

class NavMotionLissajous : public NavMotion {
    QEL_DECLARE_CLASS()
public:
    void step(double time, double dt) override;
    void local_begin(GameObject* anchor, Vector xy, float depth, float startAngle) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_setShape(float newRadius, float cycles, float envelopeRate, float phaseAtStart);

    // The remote call (flags 3). An envelope rate of 0 keeps the full size and never ends.
    void setShape(float newRadius, float cycles, float envelopeRate, float phaseAtStart);

    Vector centre;
    float radius = 0.0f;
    float cyclesPerSecond = 0.0f;
    InterpolatedValue envelope{1, true, false, 1.0f};
    float startPhase = 0.0f;   // cycles
    float phase = 0.0f;        // cycles
};
