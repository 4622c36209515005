// EffectCrazyBeam: the crazy gun's writhing beam: a ribbon along a three-point curve that leaves
// the muzzle straight, ends on the target and twists in between. Owns its ribbon and its path.
#pragma once

#include "BezierPath.h"
#include "EffectBeam.h"
#include "InterpolatedValue.h"

class BeamRibbon;

class EffectCrazyBeam : public EffectBeam {
public:
    EffectCrazyBeam();
    ~EffectCrazyBeam() override;

    void tick(double total, double dt) override;
    void setBeam(bool hit, float length, float wobble) override;
    // The ribbon's width follows the outlet's power.
    void setPower(float power);

    // Tangent length of a beam of length L on a screen H pixels high: half of L for a short beam,
    // an eighth of it for one as long as the screen.
    static float tangentLength(float length, float screenHeight);

    BezierPath path;
    InterpolatedValue bendAngle{1, true, true, 5.1f};
    InterpolatedValue swingAngle{1, true, true, 3.1f};
    BeamRibbon* ribbon = nullptr;   // the skin, owned through bOwnsSkin
};
