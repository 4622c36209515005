// EffectEnergyPullParticle: a streak of light that shoots in from its start distance to the centre
// of its energy pull (or portal) and vanishes there: the head arrives after a quarter second, the
// tail after half a second.
#pragma once

#include "Renderable.h"

class EffectEnergyPullParticle : public Renderable {
public:
    EffectEnergyPullParticle(Skin* skin, Vector centre, float z, float distance, float direction);
    void tick(double total, double dt) override;

    Vector centre;   // x and y
    float z = 0.0f;
    float direction = 0.0f;
    float startDistance = 0.0f;
};
