// EffectSparksParticle: one spark of an EffectSparks: a streak that grows to its full length at
// half its life and shrinks again while its path curves downwards.
#pragma once

#include "Renderable.h"

class EffectSparksParticle : public Renderable {
public:
    EffectSparksParticle(Skin* skin, Vector at, float angle, double rate, float thickness, float speed);
    void tick(double total, double dt) override;

    double rate = 1.0;
    float thickness = 1.0f;
    float speed = 0.0f;
    float turnFactor = 0.0f;
    float maxLength = 0.0f;
    float length = 0.0f;
};
