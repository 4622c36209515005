// NavMotionCurveWave: a curve that also swings sideways in a cosine wave and tilts with it.
#pragma once

#include "NavMotionCurve.h"

class NavMotionCurveWave : public NavMotionCurve {
    QEL_DECLARE_CLASS()
public:
    void step(double time, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    virtual void local_setWaveShape(bool isRate, float newSpeed, float amplitude, double phaseSpeed, float phase,
                                    float angleFactor);

    // The remote call (flags 3).
    void setWave(bool isRate, float newSpeed, float amplitude, double phaseSpeed, float phase, float angleFactor);
    void local_setWaveCall(float newSpeed, bool isRate, float amplitude, double phaseSpeed, float phase,
                           float angleFactor) {
        local_setWaveShape(isRate, newSpeed, amplitude, phaseSpeed, phase, angleFactor);
    }

    float waveAmplitude = 0.0f;
    double wavePhaseSpeed = 0.0;
    float waveAngleFactor = 0.0f;
    float wavePhase = 0.0f;
};
