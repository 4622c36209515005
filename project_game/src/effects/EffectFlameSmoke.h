// EffectFlameSmoke: a handful of flamethrower puffs thrown out in a fan from one point; holds them
// and goes with the last. Client only.
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "Vector.h"

class EffectFlameSmoke : public QelBase {
public:
    EffectFlameSmoke(int32_t count, Vector position, float z, float speedMin, float speedMax, float direction,
                     float spread, double rateMin, double rateMax, float sizeMin, float sizeMax);
    void tick(double total, double dt) override;
};
