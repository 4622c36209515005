// Feather: a large drifting feather. Only a bomb's blast can hurt it; shots knock it away from
// where they strike and set it spinning, and the first of them shakes loose the coin it may
// carry. It drifts straight on at its own speed and spin, and the server removes it once it has
// drifted out of sight and away. The server decides every new motion and tells the clients.
#pragma once

#include <cstdint>

#include "Enemy.h"

class Feather : public Enemy {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t HITPOINTS = 10;
    // The one damage kind that hurts it: a bomb's blast.
    static constexpr uint32_t HURT_BY = 0x20;
    // How hard a shot pushes it, and the least speed a hit leaves it with.
    static constexpr float PUSH = 150.0f;
    static constexpr float MIN_SPEED = 75.0f;

    Feather();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_onZeroDamageTaken(GameObject* source, Vector where, float depth) override;
    void local_onDeath(GameObject* killer) override;
    virtual void local_construct(int32_t coinKind, Vector where, float depth, float speed, float angle, float newScale);
    using Enemy::local_construct;

    // The motion after a shot flying at angle a strikes at unit offset n from the centre (n zero
    // for a hit dead centre): pushed along n, brought up to the least speed, spin turned and capped.
    static void knock(Vector& velocity, float& spin, Vector n, float a);

    // The remote calls: construct (flags 3), the feather's motion (clients only; the server goes on
    // from the motion as they read it, its depth kept).
    void construct(int32_t coinKind, Vector where, float depth, float speed, float angle, float newScale);
    void sendMotion();
    void local_constructCall(Vector where, float speed, float angle, float newScale, int32_t coinKind) {
        local_construct(coinKind, Vector(where.x, where.y, 0.0f), where.z, speed, angle, newScale);
    }
    void local_setMotionCall(Vector where, Vector newVelocity, float newRotation, float newSpin) {
        local_setMotion(Vector(where.x, where.y, 0.0f), where.z, newVelocity, newRotation, newSpin);
    }
    void local_setMotion(Vector where, float depth, Vector newVelocity, float newRotation, float newSpin);

    Vector velocity;
    float spinSpeed = 0.0f;
    int32_t carriedCoinKind = 0;
};
