// GlintParticle: one spinning glint of a GlintBurst; flies from its start to its end with a slow
// end, shrinking, and removes itself when its life is over.
#pragma once

#include "Renderable.h"

class GlintParticle : public Renderable {
public:
    GlintParticle(UColor colour, Vector start, float distance, float angle, double rate);

    void tick(double total, double dt) override;

    Vector start;
    Vector end;
    double rate = 0.0;   // lives per second
    float spin = 0.0f;   // radians
};
