// EffectLaser: the flash of one laser shot: a straight beam of the shot's length with a flare at
// each end, the pattern running away from the muzzle; it fades within 0.2 s and removes itself.
// A local effect, made on each machine that shows the game from the outlet's message.
#pragma once

#include <cstdint>

#include "Renderable.h"

class EffectLaser : public Renderable {
public:
    static constexpr double LIFE = 0.2;

    EffectLaser(int32_t level, float muzzleX, float muzzleY, float muzzleZ, float length, float angle);
    void tick(double total, double dt) override;
    void render() override;

    // The alpha at an age: 255 - 255 f^2 with f the share of the life gone.
    static int32_t alphaAt(double age);

    float intensity = 0.5f;
    Renderable* muzzleFlare = nullptr;   // children, owned
    Renderable* endFlare = nullptr;
};
