// EffectVentParticle: one particle of an EffectVent, eased from its start to its end with a
// circling wobble, shrinking as it goes.
#pragma once

#include "Renderable.h"

class EffectVentParticle : public Renderable {
public:
    EffectVentParticle(Vector start, Vector end, double rate, UColor colour);
    void tick(double total, double dt) override;

    Vector start;
    Vector end;
    double rate = 1.0;
    float wobbleAngle = 0.0f;
};
