// EffectVent: a puff of particles blown out from one point, wobbling and fading (a container of
// EffectVentParticle that removes itself once the last is gone). A local effect.
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "Renderable.h"

class EffectVent : public QelBase {
public:
    EffectVent(int32_t count, UColor colour, float x, float y, float z, float distanceMin, float distanceMax,
               float direction, float spread, double rate);
    void tick(double total, double dt) override;
};
