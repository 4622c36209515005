// Corona: a soft halo drawn from one frame of a texture. This version draws the source frame as
// it is; the wobbling rim of the full glow disc is still to come.
#pragma once

#include "Renderable.h"

class Skin;

class Corona : public Renderable {
public:
    Corona(Skin* source, float turnSpeed, float rimSpeed);
    ~Corona() override;

    void tick(double total, double dt) override;

    float turnSpeed = 0.0f;
    float rimSpeed = 1.0f;
};
