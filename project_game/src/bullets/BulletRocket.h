// BulletRocket: the rocket satellite's shot. Flies straight with an animated sprite and a trail,
// hits the enemy circle that its way since the last frame, widened by 20, meets first and explodes:
// every enemy shot goes, a large shockwave sweeps out (only for a player's rocket), and clients see
// rings, a shake, a bang.
#pragma once

#include "Bullet.h"
#include "ExhaustRocket.h"

class Texture;

class BulletRocket : public Bullet {
    QEL_DECLARE_CLASS()
public:
    BulletRocket();
    ~BulletRocket() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void local_onCollideAt(CollisionCircle* circle, Vector position, float depth) override;
    virtual void local_launch(PlayerInfo* owner, Vector position, float depth, float angle, float speed);

    // The remote call (flags 3).
    void launch(PlayerInfo* owner, Vector position, float depth, float angle, float speed);
    void local_launchCall(PlayerInfo* owner, Vector position, float angle, float newSpeed) {
        local_launch(owner, Vector(position.x, position.y, 0.0f), position.z, angle, newSpeed);
    }
    void local_onCollideAtCall(CollisionCircle* circle, Vector position) {
        local_onCollideAt(circle, Vector(position.x, position.y, 0.0f), position.z);
    }

    Texture* texture = nullptr;
    ExhaustRocket exhaust;
    float speed = 0.0f;
    float phase = 0.0f;
};
