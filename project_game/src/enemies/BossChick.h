// BossChick: the small chick boss, the chick rig at its own size with a second, tintable body image
// over the first. It lays nothing itself: its attack timer runs, but only the egg-laying variant
// (BossChickA) has an attack. Its death clears every enemy shot and drops a gift and drumsticks.
#pragma once

#include <cstdint>

#include "ChickRig.h"
#include "Enemy.h"

class BossChick : public Enemy {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t HIT_POINTS = 25000;
    static constexpr int32_t POINTS = 50000;

    BossChick();
    ~BossChick() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void updateVisuals() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) override;
    void local_onDeath(GameObject* killer) override;

    // The construct call (flags 3); the damage and death calls are sent through Enemy's senders.
    void construct();

    float bodyScale = 1.0f;
    ChickRig rig{L"bosschick", true};
    float hitReaction = 0.0f;
    float bobPhase = 0.0f;
};
