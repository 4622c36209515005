// SparkBurst: a big flare that vanishes in a quarter second with a spray of spark streaks (its
// children, owned) under it; removes itself once the flare is gone and the last spark has ended.
#pragma once

#include <cstdint>

#include "Renderable.h"

class SparkBurst : public Renderable {
public:
    // Colour 0: white streaks and an orange flare.
    SparkBurst(int32_t count, UColor colour, float x, float y, float z, float minDistance, float maxDistance,
               float direction, float spread, double rate, float flareSize);

    void tick(double total, double dt) override;
    // The sparks first, then the flare on top.
    void render() override;

    float flareSize = 0.0f;
};
