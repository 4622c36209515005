// PuppetEggCannon: one of the egg cannon's two pictures (0 the back, 1 the front), of the
// cutscene art (kind 0) or the boss art (kind 1).
#pragma once

#include <cstdint>

#include "Renderable.h"

class Texture;

class PuppetEggCannon : public Renderable {
public:
    PuppetEggCannon(int32_t frame, int32_t kind);
    void tick(double total, double dt) override;

    Texture* texture = nullptr;   // not owned
    int32_t frameIndex = 0;
};
