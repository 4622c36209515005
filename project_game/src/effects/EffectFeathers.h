// EffectFeathers: one feather flying out of a hit or dying bird: it eases out towards its end
// point, sinks, sways ever wider, flips through its frames more and more slowly, and shrinks away
// at the end of its life. Makers create several at a time; client only.
#pragma once

#include <cstdint>

#include "Renderable.h"

class Texture;

class EffectFeathers : public Renderable {
public:
    EffectFeathers(int32_t type, Vector where, float depth, float direction, float distance);

    void tick(double total, double dt) override;

    Vector start;
    Vector end;
    double life = 0.0;
    double swayFrequency = 0.0;
    double swayPhase = 0.0;
    float featherScale = 1.0f;
    Texture* texture = nullptr;
    float tumbleSpeed = 0.0f;
    float tumblePhase = 0.0f;
};
