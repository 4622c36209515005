// UfoSaucerWreck: the empty body of a downed saucer. Flies on along the saucer's heading, falls,
// spins and smokes until it leaves the screen (the server then removes it); it can still be shot
// down or crashed into, and holds the wave open while it is on screen.
#pragma once

#include "Enemy.h"

class Texture;

class UfoSaucerWreck : public Enemy {
    QEL_DECLARE_CLASS()
public:
    static constexpr float GRAVITY = 256.0f;
    static constexpr float SPIN = 6.0f;

    UfoSaucerWreck();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_onDamageTaken(GameObject* source, bool bKilled, Vector position, float depth) override;
    void local_onDeath(GameObject* killer) override;
    using Enemy::local_construct;
    virtual void local_construct(Vector where, float depth, float angle, Vector newVelocity, float newDepthSpeed);

    // The construct call (flags 3); it carries neither the depth nor the depth speed.
    void construct(Vector where, float depth, float angle, Vector newVelocity, float newDepthSpeed);
    void local_constructCall(Vector where, float angle, Vector newVelocity) {
        local_construct(Vector(where.x, where.y, 0.0f), where.z, angle, Vector(newVelocity.x, newVelocity.y, 0.0f),
                        newVelocity.z);
    }

    // The spin after a step: away from 0 in the direction of its sign (0 turns negative).
    static float spunRotation(float r, double dt) {
        return r > 0.0f ? static_cast<float>(r + SPIN * dt) : static_cast<float>(r - SPIN * dt);
    }

    double smokeTimer = 0.0;
    double smokeInterval = 0.05;
    Texture* bodyTexture = nullptr;
    float bodyPhase = 0.0f;
    Vector velocity;   // x and y
    float depthSpeed = 0.0f;
};
