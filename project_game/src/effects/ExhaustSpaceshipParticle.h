// ExhaustSpaceshipParticle: one flame particle of a ship's exhaust, crossing from its start to its
// end while it fades; its exhaust re-emits it when its phase runs out.
#pragma once

#include <cstdint>

#include "Renderable.h"

class ExhaustSpaceshipParticle : public Renderable {
public:
    ExhaustSpaceshipParticle();

    float phase = 0.0f;
    uint8_t brightness = 255;
    Vector start;
    Vector end;
    float speed = 1.3f;
};
