// Invader: the small blocky alien of the invader waves. Moves with its navigator but is shown on a
// grid of 10 units, flips between its two frames once a second, drops shots straight down at
// random intervals, and grows tougher and richer with the wave's place in its planet.
#pragma once

#include <cstdint>

#include "Enemy.h"

class Texture;

class Invader : public Enemy {
    QEL_DECLARE_CLASS()
public:
    static constexpr float CELL = 10.0f;

    Invader();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    void local_onDeath(GameObject* killer) override;
    void local_attack(int32_t kind, Vector position, float depth) override;
    virtual void local_construct(int32_t newVariant);
    using Enemy::local_construct;

    // Each of x and y to the nearest multiple of the cell, halves away from zero; depth kept.
    static Vector snapToGrid(float cell, Vector point);
    static float snapValue(float cell, float v);
    // An invader shot dropped straight down from just under the point, with its zap at the shooter.
    static void dropShot(GameObject& shooter, Vector where, float depth);
    // Hit points and points on the wave `waveInPlanet` of a planet.
    static int32_t hitPointsFor(int32_t waveInPlanet) { return 500 + 60 * waveInPlanet; }
    static int32_t pointsFor(int32_t waveInPlanet) { return 1000 + 100 * waveInPlanet; }
    // The skin of the variant at a clock time: its pair flips every whole second.
    static int32_t frameAt(int32_t variant, double time) {
        return 2 * variant + static_cast<int32_t>(static_cast<int64_t>(time) % 2);
    }

    void construct(int32_t newVariant);
    void local_constructCall(int32_t newVariant) { local_construct(newVariant); }

    Texture* aliensTexture = nullptr;
    int32_t variant = 0;
};
