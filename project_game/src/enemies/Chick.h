// Chick: the chicken's small, weak cousin. One fluttering sprite that moves with its navigator,
// drops droppings instead of eggs, jerks back when hit and dies in a tinted puff, now and then
// with feathers. Hit points and points grow with the planet.
#pragma once

#include <cstdint>

#include "Enemy.h"
#include "InterpolatedVector.h"

class Texture;

class Chick : public Enemy {
    QEL_DECLARE_CLASS()
public:
    Chick();
    ~Chick() override;

    void tick(double total, double dt) override;
    void netPostReplicate() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) override;
    void local_onDeath(GameObject* killer) override;
    void local_attack(int32_t kind, Vector where, float depth) override;

    // The droppings' speed on a wave with the given progress (0..1) and shared draw in [0, 10).
    static float droppingsSpeed(float waveProgress, float draw) { return 75.0f + 125.0f * waveProgress + draw; }

    // The construct call (flags 3).
    void construct();

    float size = 1.0f;
    float flapSpeed = 3.0f;
    Texture* chickTexture = nullptr;
    InterpolatedVector recoil{3, true, 4.0f};
    float flapPhase = 0.0f;
};
