// BurstParticle: one particle of a ParticleBurst: flies from its start to its end with a slow end
// while stepping through the frames of its texture (not owned), then removes itself.
#pragma once

#include "Renderable.h"

class Texture;

class BurstParticle : public Renderable {
public:
    BurstParticle(bool orientToDirection, UColor colour, Texture* frames, Vector start, float distance, float angle,
                  double rate, float scale);

    void tick(double total, double dt) override;

    Texture* frames = nullptr;   // not owned
    Vector start;
    Vector end;
    double rate = 0.0;           // lives per second
};
