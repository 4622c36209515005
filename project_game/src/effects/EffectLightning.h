// EffectLightning: the lightning gun's beam: a jittering electric arc that bows with the outlet's
// wobble and takes a fresh texture position every frame. Owns its arc.
#pragma once

#include <cstdint>

#include "EffectBeam.h"

class ElectricityArcSkin;
class Quad;

class EffectLightning : public EffectBeam {
public:
    EffectLightning();
    void tick(double total, double dt) override;
    void setBeam(bool hit, float length, float wobble) override;

    // Longer arcs are drawn wider: 0.75 at length 0, 1 at 256, 1.25 at 512.
    static float widthForLength(float length);

    ElectricityArcSkin* arc = nullptr;   // the skin, owned through bOwnsSkin

protected:
    // The arc of the given mode and knot count over the frame, as both arc bodies start.
    EffectLightning(int32_t mode, int32_t knots, Quad* source);
    // Width, shape, anchor at the muzzle.
    void layArc(float length, float bow);
};
