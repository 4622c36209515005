// Corona: a soft, living halo: one frame of a texture on a fan whose rim wobbles with the clock
// of the context that ticks it. Owns its mesh as its skin.
#pragma once

#include "Renderable.h"

class CoronaMesh;
class Skin;

class Corona : public Renderable {
public:
    Corona(Skin* source, float turnSpeed, double rimSpeed);
    ~Corona() override;

    void tick(double total, double dt) override;
    CoronaMesh* mesh() const;

    double rimSpeed = 1.0;    // rim phase in radians per second of context time
    float turnSpeed = 0.0f;   // radians per second added to the rotation about z
};
