// EffectSparks: a spray of curving sparks from one point (a container of EffectSparksParticle
// that removes itself once its last spark is gone). A local effect.
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "Vector.h"

class Skin;

class EffectSparks : public QelBase {
public:
    EffectSparks(Skin* skin, int32_t count, float x, float y, float z, float direction, float spread, float speedA,
                 float speedB, float sizeA, float sizeB, double rate);
    void tick(double total, double dt) override;

    // The direction of a spark drawn at r: aimed within the spread; below a full turn, sparks
    // pointing down are pushed an eighth of a half turn aside.
    static float sparkDirection(float direction, float spread, float r);
};
