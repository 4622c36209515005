// BossAppleCore: the eighth planet's boss, an animated apple core that hangs at the centre of its
// wave's group behind the turning rings of shield blocks. Twenty seconds in it starts firing
// volleys of three bolts aimed at a player; a hit takes at most 5000 of its hit points. Its death
// clears every enemy shot and, while any shield block still stands, leaves three satellites.
#pragma once

#include <cstdint>

#include "Enemy.h"

class Texture;

class BossAppleCore : public Enemy {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t HIT_POINTS = 50000;
    static constexpr int32_t DAMAGE_CAP = 5000;
    static constexpr int32_t POINTS = 100000;
    static constexpr int32_t SATELLITES = 3;

    BossAppleCore();

    void tick(double total, double dt) override;
    void local_construct() override;
    void local_onDeath(GameObject* killer) override;
    void local_attack(int32_t kind, Vector where, float depth) override;

    // The calls (flags 3); death and attack travel through Enemy's senders.
    void construct();
    void sendDeath(GameObject* killer);
    void sendAttack(int32_t kind, Vector where);

    // The frame of `count` shown at an animation phase (0 to 1): never past the last.
    static int32_t frameAt(float phase, int32_t count);

    Texture* frames = nullptr;
    float framePhase = 0.0f;
    bool bInPlace = false;   // its group's glide-in has ended

private:
    void dropSatellites();
    void showDeath();
};
