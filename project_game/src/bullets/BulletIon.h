// BulletIon: the ion gun's shot. A small sprite that starts slowly and accelerates in a straight
// line; on the server it hits the enemy circle that its way since the last frame, widened by its
// hit radius, meets first, and it leaves play when it leaves the view (after that way is tested).
// Clients throw a few sparks on a hit.
#pragma once

#include "Bullet.h"

class BulletIon : public Bullet {
    QEL_DECLARE_CLASS()
public:
    BulletIon();

    void tick(double total, double dt) override;
    void netSerializeChildren(Packet* packet) override;
    void local_onCollideAt(CollisionCircle* circle, Vector position, float depth) override;
    virtual void local_launch(PlayerInfo* owner, Vector position, float depth, float angle);

    void launch(PlayerInfo* owner, Vector position, float depth, float angle);
    void local_launchCall(PlayerInfo* owner, Vector position, float angle) {
        local_launch(owner, Vector(position.x, position.y, 0.0f), position.z, angle);
    }
    void local_onCollideAtCall(CollisionCircle* circle, Vector position) {
        local_onCollideAt(circle, Vector(position.x, position.y, 0.0f), 0.0f);
    }

    static constexpr float START_SPEED = 128.0f;
    float hitRadius = 6.0f;
    float acceleration = 384.0f;
    float speed = START_SPEED;
};
