// PuppetSpaceBurger: the space burger outlet, its lights cycling through three pictures sixteen
// times a second of the cutscene's clock.
#pragma once

#include "Renderable.h"

class Texture;

class PuppetSpaceBurger : public Renderable {
public:
    PuppetSpaceBurger();
    void tick(double total, double dt) override;

    Texture* texture = nullptr;   // not owned
};
