// PuppetEggCityFrag: a drifting, spinning piece of a broken egg city.
#pragma once

#include "Renderable.h"

class PuppetEggCityFrag : public Renderable {
public:
    PuppetEggCityFrag();
    void tick(double total, double dt) override;

    float velocityX = 0.0f;
    float velocityY = 0.0f;
    float zSpeed = 0.0f;
    float spin = 0.0f;
};
