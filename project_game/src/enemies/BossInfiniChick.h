// BossInfiniChick: the body of the infini-chick boss, the chick rig at one and a half times its
// size in its own colours, with fixed hit points, its own weaknesses, drops and death colours. It
// makes no sound while it bobs and has no attack script: the wave's pair (A) and the splitting
// group's copies (B) drive their attacks from their own state machines. Its death clears every
// enemy shot from the playfield.
#pragma once

#include <cstdint>

#include "ChickRig.h"
#include "Enemy.h"

class BossInfiniChick : public Enemy {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t HIT_POINTS = 70000;

    BossInfiniChick();
    ~BossInfiniChick() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void updateVisuals() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) override;
    void local_onDeath(GameObject* killer) override;

    // The construct call (flags 3); the damage and death calls are sent through Enemy's senders.
    void construct();

    float bodyScale = 1.5f;
    float bobPhase = 0.0f;
    ChickRig rig{L"infinichick", false};
    float hitReaction = 0.0f;
};
