// BossSuperChick: the body of the giant chick boss, a rig of separate images (a body, two bending
// limb strips, two swinging limbs and a head) that bobs, squashes and flaps around its navigator's
// point and flinches when hit. It has no attack script: its variants drive their attacks from their
// own state machines. Every peer builds its own parts; only the bob phase is replicated. Its death
// clears every enemy shot from the playfield and drops its food and gift.
#pragma once

#include <cstdint>

#include "ChickRig.h"
#include "Enemy.h"

class BossSuperChick : public Enemy {
    QEL_DECLARE_CLASS()
public:
    BossSuperChick();
    ~BossSuperChick() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void updateVisuals() override;
    void local_construct() override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector where, float depth) override;
    void local_onDeath(GameObject* killer) override;

    // The calls (flags 3); the damage and death calls are sent through Enemy's senders.
    void construct();

    float bodyScale = 2.0f;
    int32_t baseHitPoints = 0;
    ChickRig rig{L"superchick", false};
    float hitReaction = 0.0f;
    float bobPhase = 0.0f;

protected:
    // The death's look on this peer: streaks, feathers, rings, flashes, sounds and a shake.
    void showDeath();
};
