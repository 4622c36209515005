// PuppetFood: a piece of food in a bubble, bobbing once a second.
#pragma once

#include "Renderable.h"

class PuppetFood : public Renderable {
public:
    PuppetFood();
    void tick(double total, double dt) override;
    void render() override;

    Vector basePosition;
    Renderable bubble;
    float phase = 0.0f;
};
