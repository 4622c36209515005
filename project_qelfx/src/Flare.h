// Flare: a glowing sprite that shrinks away with a flicker and then removes itself. Small flares
// use a frame of the small flare sheet, larger ones the big flare at half the size.
#pragma once

#include <cstdint>

#include "Renderable.h"

class Flare : public Renderable {
public:
    Flare(UColor colour, int32_t frame, float x, float y, float z, float size, double rate);

    // Its own animation only; a flare has no children to tick.
    void tick(double total, double dt) override;

    float progress = 0.0f;
    float size = 0.0f;
    double rate = 0.0;   // progress per second
};
