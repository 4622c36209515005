// ExhaustRocketParticle: one puff of a rocket's trail: flies at its velocity and fades as it ages;
// its trail sends it off again once spent.
#pragma once

#include "Renderable.h"

class ExhaustRocketParticle : public Renderable {
public:
    ExhaustRocketParticle();

    float age = 0.0f;        // 0 when emitted, spent at 1
    Vector velocity;         // units per second
    float fadeRate = 4.0f;   // age units per second
};
