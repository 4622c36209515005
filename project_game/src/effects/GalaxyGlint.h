// GalaxyGlint: a sparkle on a cutscene's galaxy picture that grows and shrinks once while turning.
#pragma once

#include "Renderable.h"

class GalaxyGlint : public Renderable {
public:
    GalaxyGlint(Vector where, float depth);

    void tick(double total, double dt) override;

    float age = 0.0f;
    float rate = 1.0f;
};
