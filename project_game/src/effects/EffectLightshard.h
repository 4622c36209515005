// EffectLightshard: a ray thrown off the supernova planet: it shoots out to its full length over
// one run of its age, thickest half way, fading in and out.
#pragma once

#include "Renderable.h"

class EffectLightshard : public Renderable {
public:
    EffectLightshard(Vector where, float depth, float length, double rate);

    void tick(double total, double dt) override;

    float length = 1.0f;
    double rate = 1.0;
    float age = 0.0f;
};
